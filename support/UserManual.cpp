#include "support/UserManual.h"

#include "app/AppState.h"
#include "app/Platform.h"
#include "app/SettingsKeys.h"
#include "support/PdfExport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace {

const QString kSource = QStringLiteral(":/manual/resources/manual/Manual.html");

QByteArray source() {
    QFile file(kSource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::unique_ptr<QTextDocument> UserManual::document() {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(PdfExport::textFont(10));
    // The source links its pictures relative to itself, as they lie in the repository; the
    // document finds them under those same names.
    QDirIterator pictures(QStringLiteral(":/manual/docs/screens"));
    while (pictures.hasNext()) {
        const QString file = pictures.next();
        doc->addResource(QTextDocument::ImageResource,
                         QUrl(QStringLiteral("../../docs/screens/") + QFileInfo(file).fileName()), QImage(file));
    }
    doc->setHtml(QString::fromUtf8(source()));
    return doc;
}

bool UserManual::build(const QString& path) {
    if (!QFile::exists(kSource))
        return false;
    const auto doc = document();
    return PdfExport::write(*doc, path, QStringLiteral("Manual de utilizare"));
}

QString UserManual::stamp() {
    const QByteArray hash = QCryptographicHash::hash(source(), QCryptographicHash::Sha1).toHex().left(12);
    return AppState::current().ProgramVersion + '-' + QString::fromLatin1(hash);
}

CommandOutcome UserManual::OpenManual(bool open) {
    const QString current = stamp();
    QString file;
    for (const QString& dir : {AppState::current().ProgramDir, Platform::UserDataDir()}) {
        const QString path = dir + QStringLiteral("/Manual.pdf");
        // The mark names the file it was written to, so a stale copy elsewhere is never taken.
        const QString mark = current + '|' + path;
        if (QFileInfo::exists(path) && SettingsKeys::ManualVer.read() == mark) {
            file = path;
            break;
        }
        if (build(path)) {
            SettingsKeys::ManualVer.write(mark);
            file = path;
            break;
        }
    }
    if (file.isEmpty()) {
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, QStringLiteral("Manual de utilizare"),
            QStringLiteral("Nu am putut scrie manualul in dosarul programului si nici in\r%1\rVerificati daca "
                           "discul nu este plin si daca aveti drept de scriere acolo, apoi incercati din nou.")
                .arg(QDir::toNativeSeparators(Platform::UserDataDir()))));
    }
    if (open)
        Platform::ShellOpen(file);
    return CommandOutcome::success({}, file);
}
