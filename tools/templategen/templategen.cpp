// Writes the built-in templates that are made from the chapter layouts, so a row label is typed
// once: the totals workbook "ModelTotal.xlsx" and the statistical form "RAgr.rtf". Run by the build.
//
//   templategen OUT_DIR

#include "documents/RAgrTemplate.h"
#include "reports/ModelTotalTemplate.h"
#include "reports/PopulationTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

namespace {

bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "templategen: %s: %s\n", qPrintable(path), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: templategen OUT_DIR\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QString error;
    const QByteArray book = XlsxPack::pack(ModelTotalTemplate::parts(), error);
    if (book.isEmpty()) {
        std::fprintf(stderr, "templategen: ModelTotal.xlsx: %s\n", qPrintable(error));
        return 1;
    }
    for (const QString& stem : PopulationTemplates::stems()) {
        const QByteArray list = XlsxPack::pack(PopulationTemplates::parts(stem), error);
        if (list.isEmpty() || !write(out.filePath(stem + QStringLiteral(".xlsx")), list)) {
            std::fprintf(stderr, "templategen: %s.xlsx: %s\n", qPrintable(stem), qPrintable(error));
            return 1;
        }
    }
    return write(out.filePath(QStringLiteral("ModelTotal.xlsx")), book) &&
                   write(out.filePath(QStringLiteral("RAgr.rtf")), RAgrTemplate::rtf())
               ? 0
               : 1;
}
