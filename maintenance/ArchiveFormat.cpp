#include "maintenance/ArchiveFormat.h"

#include "store/Cp1250.h"

#include <QStringList>

namespace {

bool isReservedDeviceName(const QString& name) {
    // Windows opens a device for these whatever the extension: "NUL.dbf" is the null device.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                   QStringLiteral("NUL")};
    if (fixed.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
}

} // namespace

QString ArchiveFormat::nameProblem(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("numele este gol");
    const QByteArray bytes = Cp1250::encode(name);
    if (bytes.size() > MaxNameBytes)
        return QStringLiteral("numele are peste %1 de octeti").arg(MaxNameBytes);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        if (ch.unicode() < 0x20)
            return QStringLiteral("numele contine caractere de control");
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\'))
            return QStringLiteral("numele contine separatori de cale");
        if (QStringView(u":*?\"<>|").contains(ch))
            return QStringLiteral("numele contine caracterul '%1'").arg(ch);
        // The code page has no byte for it (encoded as '?'), or the byte had no character (U+FFFD).
        if (bytes.at(i) == '?' || ch == QChar::ReplacementCharacter)
            return QStringLiteral("numele contine caractere care nu exista in pagina de cod 1250");
    }
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("numele indica un director");
    // Windows drops trailing dots and spaces, so ".. " would become "..".
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return QStringLiteral("numele se termina cu punct sau spatiu");
    if (isReservedDeviceName(name))
        return QStringLiteral("numele este rezervat unui dispozitiv Windows");
    return {};
}

QString ArchiveFormat::printableName(const QString& name) {
    QString out = name;
    for (QChar& ch : out) {
        if (ch.unicode() < 0x20)
            ch = QLatin1Char('?');
    }
    return out;
}
