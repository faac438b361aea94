#pragma once

#include "app/AppState.h"
#include "app/UserMessage.h"
#include "register/Positions.h"
#include "register/RegisterFields.h"
#include "register/Volumes.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/TableCreator.h"
#include "tests/TestDirs.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <memory>

// A fresh register in a folder of its own, with the settings files beside it, worked on with full
// rights, and small helpers to lay out volumes and positions. The one set-up of a register for the
// tests of every subsystem; fixtures of a subsystem build on it.
class RegisterFixture {
    QTemporaryDir m_dir; // first: the database is closed before its folder goes

public:
    RegisterFixture() {
        AppState& s = AppState::current();
        s.DataDir = m_dir.path();
        s.WindowsDir = m_dir.path() + "/windows";
        s.OperatorName = "PRIMARIE";
        s.ReadOnlyMode = false;
        QDir().mkpath(s.WindowsDir);
        db = std::make_unique<Database>(TestDirs::registerLocation(m_dir.path()));
        TableCreator::createMissingTables(*db);
    }

    qint64 volume(const QString& localit, int tipra, int volum, int nrfile = 10, int pozstart = 1,
                  const QString& siruta = {}) {
        VolumeRow v;
        v.localit = localit;
        v.tipra = tipra;
        v.volum = volum;
        v.nrfile = nrfile;
        v.pozstart = pozstart;
        v.siruta = siruta;
        return Volumes::InsertVolumeRow(*db, v);
    }

    qint64 position(qint64 idvol, int poz, const QString& rol = "0") {
        return Positions::CreatePosition(*db, idvol, poz, 0, rol, "NU");
    }

    QList<qint64> positions(qint64 idvol, const QList<int>& numbers) {
        QList<qint64> ids;
        for (int n : numbers)
            ids << position(idvol, n);
        return ids;
    }

    // The position numbers of a volume, in number order.
    QList<int> numbers(qint64 idvol) {
        QList<int> list;
        Cursor c = db->query("SELECT POZ FROM IDENTIFICARE WHERE IDVOL = ? ORDER BY POZ", {idvol});
        while (c.next())
            list << static_cast<int>(c.integer("POZ"));
        return list;
    }

    qint64 pozOf(qint64 idid) { return db->scalar("SELECT POZ FROM IDENTIFICARE WHERE IDID = ?", {idid}).toLongLong(); }

    bool volumeExists(qint64 idvol) { return db->scalar("SELECT 1 FROM VOLUME WHERE IDVOL = ?", {idvol}).isValid(); }

    // Rows of every table; with a position, only that position's rows of the tables that have them.
    QMap<QString, int> rowCounts(qint64 idid = 0) {
        QMap<QString, int> counts;
        for (const Table& t : Schema::tables()) {
            if (idid == 0)
                counts[t.name] = db->scalar(QString("SELECT COUNT(*) FROM \"%1\"").arg(t.name)).toInt();
            else if (t.hasColumn("IDID"))
                counts[t.name] =
                    db->scalar(QString("SELECT COUNT(*) FROM \"%1\" WHERE IDID = ?").arg(t.name), {idid}).toInt();
        }
        return counts;
    }

    int positionRows(qint64 idid) {
        int total = 0;
        for (int n : rowCounts(idid))
            total += n;
        return total;
    }

    QStringList logLines() {
        QStringList lines;
        Cursor c = db->query("SELECT ACTIUNE FROM LOG ORDER BY IDLOG");
        while (c.next())
            lines << c.text("ACTIUNE");
        return lines;
    }

    std::unique_ptr<Database> db;
};

// Answers the questions in turn from a list ("no" once the list is used up) and keeps them.
class Answers {
public:
    explicit Answers(QList<bool> answers = {}) : m_answers(std::move(answers)) {}
    Ask ask() {
        return [this](const UserMessage& q) {
            asked << q;
            return m_answers.isEmpty() ? false : m_answers.takeFirst();
        };
    }
    QList<UserMessage> asked;

private:
    QList<bool> m_answers;
};
