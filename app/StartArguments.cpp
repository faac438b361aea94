#include "app/StartArguments.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A word that is not a command is taken for a file when it could name one: it exists, or it has
// a folder or an extension in it. A bare word such as "backpu" is a mistyped command.
bool looksLikeFile(const QString& word) {
    return QFileInfo::exists(word) || word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\')) ||
           word.contains(QLatin1Char('.'));
}

} // namespace

StartArguments StartArguments::parse(const QStringList& arguments) {
    StartArguments a;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (word == QLatin1String("--data")) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                a.error = QStringLiteral("Lipseste directorul dupa --data.");
                return a;
            }
            a.dataDir = QDir::cleanPath(QFileInfo(arguments.at(++i)).absoluteFilePath());
        } else if (word.startsWith(QLatin1Char('-'))) {
            a.error = QStringLiteral("Optiune necunoscuta: %1").arg(word);
            return a;
        } else if (!a.archive.isEmpty()) {
            a.error = QStringLiteral("Se poate deschide o singura salvare: %1").arg(word);
            return a;
        } else if (!looksLikeFile(word)) {
            a.error = QStringLiteral("Comanda necunoscuta: %1").arg(word);
            return a;
        } else {
            a.archive = word;
        }
    }
    if (!a.archive.isEmpty() && !a.dataDir.isEmpty())
        a.error =
            QStringLiteral("O salvare se deschide in locul ei de lucru; --data nu se poate folosi impreuna cu ea.");
    return a;
}
