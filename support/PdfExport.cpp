#include "support/PdfExport.h"

#include "app/AppState.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

QFont PdfExport::textFont(int pointSize) {
    QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    // Any letter spacing at all turns ligatures off; this much cannot be seen.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    return font;
}

bool PdfExport::write(const QTextDocument& document, const QString& path, const QString& title) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer finishes the file when the printing ends; it must be gone before the commit.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmora ") + AppState::current().ProgramVersion);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 18, 15),
                                         QPageLayout::Millimeter));
        // The document has no page size of its own, so printing numbers the pages.
        document.print(&writer);
    }
    return file.commit();
}
