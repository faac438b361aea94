// Packs the unpacked parts of a built-in template (resources/templates/<Stem>/) into the
// .xlsx the program carries. Run by the build; the parts stay the source that is reviewed.
//
//   xlsxpack FOLDER OUT.xlsx

#include "reports/XlsxPack.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: xlsxpack FOLDER OUT.xlsx\n", stderr);
        return 2;
    }
    QString error;
    XlsxPack::Parts parts;
    QByteArray zip;
    if (XlsxPack::readFolder(args[1], parts, error))
        zip = XlsxPack::pack(parts, error);
    if (zip.isEmpty()) {
        std::fprintf(stderr, "xlsxpack: %s\n", qPrintable(error));
        return 1;
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(zip) != zip.size() || !out.commit()) {
        std::fprintf(stderr, "xlsxpack: %s: %s\n", qPrintable(args[2]), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
