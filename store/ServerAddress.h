#pragma once

#include <QString>
#include <QStringList>

// A server database's address as the SERVER setting writes it,
// "postgresql://[user@]host[:port]/dbname[?user=...&host=...&sslmode=...]", where the host may be
// a socket folder (written with %2F for its slashes, or given as ?host=/folder). A password is
// never taken from the address: it comes from the server client's own password or service file.
struct ServerAddress {
    QString host; // a name, a numeric address or a socket folder; empty for the client's default
    int port = 0; // 0: the client's default
    QString database;
    QString user;
    QStringList options; // further client settings, "key=value"
    QString error;       // why the address cannot be used; empty when it can
    QString text;        // the address as written, less any password

    static ServerAddress parse(const QString& address);
    // The address as messages show it.
    QString display() const { return text; }
    // The user's message for a connection the server or the network refused, from the client's
    // own text: names the server and, for a password, where to put it.
    static QString refusal(const QString& address, const QString& clientText);
};
