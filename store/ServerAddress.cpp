#include "store/ServerAddress.h"

#include <QUrl>

namespace {

QString decoded(const QString& part) {
    return QUrl::fromPercentEncoding(part.toUtf8());
}

QString passwordAdvice() {
    return QStringLiteral("Programul nu pastreaza parole: puneti parola in fisierul de parole al serverului "
                          "(~/.pgpass; pe Windows %APPDATA%\\postgresql\\pgpass.conf) sau intr-un fisier de servicii "
                          "(pg_service.conf) si incercati din nou.");
}

// The client's settings an address may carry beside the connection's own parts.
bool isClientSetting(const QString& key) {
    static const QStringList keys = {QStringLiteral("sslmode"),         QStringLiteral("sslrootcert"),
                                     QStringLiteral("sslcert"),         QStringLiteral("sslkey"),
                                     QStringLiteral("connect_timeout"), QStringLiteral("application_name"),
                                     QStringLiteral("service"),         QStringLiteral("target_session_attrs"),
                                     QStringLiteral("passfile"),        QStringLiteral("options")};
    return keys.contains(key);
}

} // namespace

ServerAddress ServerAddress::parse(const QString& address) {
    ServerAddress a;
    const QString trimmed = address.trimmed();
    const qsizetype scheme = trimmed.indexOf(QLatin1String("://"));
    QString rest = scheme < 0 ? QString() : trimmed.mid(scheme + 3);
    const QString schemeText = scheme < 0 ? QStringLiteral("postgresql") : trimmed.left(scheme);

    QString query;
    const qsizetype q = rest.indexOf('?');
    if (q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    const qsizetype slash = rest.indexOf('/');
    QString authority = slash < 0 ? rest : rest.left(slash);
    a.database = slash < 0 ? QString() : decoded(rest.mid(slash + 1));

    bool hasPassword = false;
    const qsizetype at = authority.lastIndexOf('@');
    if (at >= 0) {
        QString userInfo = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype colon = userInfo.indexOf(':');
        if (colon >= 0) {
            hasPassword = true;
            userInfo.truncate(colon);
        }
        a.user = decoded(userInfo);
    }
    QString hostPart = authority;
    const qsizetype colon = hostPart.lastIndexOf(':');
    if (colon >= 0 && !hostPart.endsWith(']')) {
        bool ok = false;
        const int port = hostPart.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            a.port = port;
            hostPart.truncate(colon);
        } else {
            a.error = QStringLiteral("Portul din adresa serverului %1 nu este un numar intre 1 si 65535.");
        }
    }
    if (hostPart.startsWith('[') && hostPart.endsWith(']'))
        hostPart = hostPart.mid(1, hostPart.size() - 2);
    a.host = decoded(hostPart);

    QStringList shownQuery;
    for (const QString& item : query.split('&', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf('=');
        const QString key = decoded(eq < 0 ? item : item.left(eq)).trimmed().toLower();
        const QString value = eq < 0 ? QString() : decoded(item.mid(eq + 1));
        if (key == QLatin1String("password")) {
            hasPassword = true;
            continue;
        }
        shownQuery << item;
        if (key == QLatin1String("user"))
            a.user = value;
        else if (key == QLatin1String("host"))
            a.host = value;
        else if (key == QLatin1String("port"))
            a.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            a.database = value;
        else if (isClientSetting(key) && !value.contains(';'))
            a.options << key + '=' + value;
        else if (a.error.isEmpty())
            a.error = QStringLiteral("Adresa serverului %1 are o setare necunoscuta: ") + key + '.';
    }
    bool hasTimeout = false;
    for (const QString& o : a.options)
        hasTimeout = hasTimeout || o.startsWith(QLatin1String("connect_timeout="));
    if (!hasTimeout)
        a.options << QStringLiteral("connect_timeout=10");

    // What messages show: the address less its password.
    a.text = schemeText + QStringLiteral("://") + (a.user.isEmpty() || at < 0 ? QString() : a.user + '@') + authority +
             (slash < 0 ? QString() : rest.mid(slash)) +
             (shownQuery.isEmpty() ? QString() : '?' + shownQuery.join('&'));

    if (scheme < 0 || a.database.isEmpty())
        a.error =
            QStringLiteral("Adresa serverului %1 nu este de forma postgresql://server[:port]/baza?user=utilizator. "
                           "Corectati-o (Administrare, \"Modificare cale server.\").");
    else if (hasPassword)
        a.error = QStringLiteral("Adresa serverului %1 contine o parola. ") + passwordAdvice() +
                  QStringLiteral(" Scoateti parola din adresa.");
    if (!a.error.isEmpty())
        a.error = a.error.arg(a.text);
    return a;
}

QString ServerAddress::refusal(const QString& address, const QString& clientText) {
    const QString why = clientText.simplified();
    const QString lower = why.toLower();
    if (lower.contains(QLatin1String("password")))
        return QStringLiteral("Serverul de baze de date %1 nu a primit parola corecta pentru utilizator. ")
                   .arg(address) +
               passwordAdvice() + QStringLiteral(" (") + why + ')';
    if (lower.contains(QLatin1String("database")) && lower.contains(QLatin1String("does not exist")))
        return QStringLiteral(
                   "Baza de date din adresa %1 nu exista pe server. Cereti administratorului serverului sa o "
                   "creeze sau corectati adresa (Administrare, \"Modificare cale server.\"). (%2)")
            .arg(address, why);
    if (lower.contains(QLatin1String("authentication")) || lower.contains(QLatin1String("no pg_hba.conf")) ||
        lower.contains(QLatin1String("role")) || lower.contains(QLatin1String("permission")))
        return QStringLiteral("Serverul de baze de date %1 a refuzat legatura pentru acest utilizator. Cereti "
                              "administratorului serverului drept de acces. (%2)")
            .arg(address, why);
    return QStringLiteral("Serverul de baze de date %1 nu raspunde. Verificati ca serverul este pornit, ca reteaua "
                          "functioneaza si ca adresa este corecta (Administrare, \"Modificare cale server.\"), apoi "
                          "incercati din nou. (%2)")
        .arg(address, why);
}
