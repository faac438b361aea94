#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user: a second start hands over to the first (which comes to the
// front) and ends, touching no file.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance answered and was asked to come to the front.
    bool notifyRunning();
    // Starts listening for later starts; false when that fails (the program still runs).
    bool listen();

signals:
    void activationRequested();

private:
    QString m_key;
    QLocalServer* m_server = nullptr;
};
