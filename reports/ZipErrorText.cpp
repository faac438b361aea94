#include "reports/ZipErrorText.h"

#include <zip.h>

QString ZipErrorText::text(int code) {
    switch (code) {
    case ZIP_ER_OK:
        return QStringLiteral("arhiva zip nu a putut fi citita");
    case ZIP_ER_NOZIP:
        return QStringLiteral("fisierul nu este o arhiva zip (nu este un registru .xlsx)");
    case ZIP_ER_INCONS:
        return QStringLiteral("arhiva zip este deteriorata (continut inconsistent)");
    case ZIP_ER_CRC:
        return QStringLiteral("arhiva zip este deteriorata (suma de control gresita)");
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return QStringLiteral("fisierul este incomplet sau nu poate fi citit");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("datele comprimate din arhiva zip sunt deteriorate");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("arhiva zip foloseste o metoda de comprimare necunoscuta");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("arhiva zip este criptata");
    case ZIP_ER_MEMORY:
        return QStringLiteral("memorie insuficienta pentru a citi arhiva zip");
    case ZIP_ER_EXISTS:
        return QStringLiteral("arhiva zip are doua parti cu acelasi nume");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("arhiva zip este impartita pe mai multe fisiere");
    case ZIP_ER_OPEN:
    case ZIP_ER_NOENT:
        return QStringLiteral("fisierul nu poate fi deschis");
    default:
        return QStringLiteral("arhiva zip este deteriorata (eroarea %1)").arg(code);
    }
}
