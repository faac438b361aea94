#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A web server on 127.0.0.1 for one test: it records the request lines it gets and answers each
// with `body`, or, when told to stay silent, never answers.
class LocalHttpServer : public QObject {
public:
    explicit LocalHttpServer(QByteArray body, bool silent = false) : m_body(std::move(body)), m_silent(silent) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }

    QString url(const QString& path = QStringLiteral("/sugestii.php")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    // The request targets received, as "/sugestii.php?nume=...".
    const QList<QByteArray>& targets() const { return m_targets; }
    const QList<QByteArray>& headers() const { return m_headers; }

    // The query of a target decoded the way a web server's script reads it: '+' is a blank,
    // then the percent codes.
    static QList<QPair<QString, QString>> decodedQuery(const QByteArray& target) {
        QList<QPair<QString, QString>> items;
        const qsizetype q = target.indexOf('?');
        if (q < 0)
            return items;
        for (QByteArray pair : target.mid(q + 1).split('&')) {
            pair.replace('+', ' ');
            const qsizetype eq = pair.indexOf('=');
            items.append({QUrl::fromPercentEncoding(pair.left(eq)), QUrl::fromPercentEncoding(pair.mid(eq + 1))});
        }
        return items;
    }

private:
    void read(QTcpSocket* socket) {
        QByteArray& seen = m_pending[socket];
        seen += socket->readAll();
        const qsizetype end = seen.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = seen.left(end);
        const QList<QByteArray> parts = head.split('\n').value(0).trimmed().split(' ');
        m_targets.append(parts.value(1));
        m_headers.append(head);
        if (m_silent)
            return;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_body;
    bool m_silent;
    QList<QByteArray> m_targets;
    QList<QByteArray> m_headers;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
