#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>

class Database;

// The rows of the action log for reading, oldest first: date, time, action and operator.
class ActionLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Data, Ora, Actiunea, Operator, ColumnCount };

    explicit ActionLogModel(Database& db, QObject* parent = nullptr);

    // Reads the log again, in increasing IDLOG.
    void reload();
    qint64 idAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        qint64 id = 0;
        QDate date;
        QString time;
        QString action;
        QString user;
    };

    Database& m_db;
    QList<Row> m_rows;
};
