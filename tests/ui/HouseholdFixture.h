#pragma once

#include "app/AppState.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "households/Kinship.h"
#include "households/Members.h"
#include "tests/register/RegisterFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// A fresh register for the household windows: volumes, positions and chapter-1 members laid out
// directly, messages answered from a queue and balloons recorded.
class HouseholdFixture : public RegisterFixture {
public:
    static constexpr int Year = 2012;

    HouseholdFixture() {
        MesajHooks::setRecording(true);
        MesajHooks::reset();
        BalloonHooks::reset();
    }
    ~HouseholdFixture() {
        MesajHooks::setRecording(false);
        AppState::current().ReadOnlyMode = false;
    }

    qint64 volume(const QString& localit, int tipra, int volum = 1, const QString& siruta = {}) {
        return RegisterFixture::volume(localit, tipra, volum, 100, 1, siruta);
    }

    // Writes chapter-1 row `rand` of the year (row 1 exists from the position's creation).
    void member(qint64 idid, int rand, const QString& nume, const QString& prenume, const QString& denum,
                const QString& decedat = "NU", const QString& cnp = {}) {
        MemberInput in;
        in.nume = nume;
        in.prenume = prenume;
        in.denum = denum;
        in.decedat = decedat;
        in.cnp = cnp;
        db->exec("DELETE FROM CAP1 WHERE IDID = ? AND ANUL = ? AND RAND = ?", {idid, Year, rand});
        db->insert("CAP1", Members::rowValues(idid, Year, rand, in));
    }

    // "row:NAME:COD:DECEDAT" for every member of the year, by row.
    QStringList members(qint64 idid) {
        QStringList list;
        Cursor c = db->query("SELECT RAND, NUME, COD, DECEDAT FROM CAP1 WHERE IDID = ? AND ANUL = ? ORDER BY RAND",
                             {idid, Year});
        while (c.next())
            list << QString("%1:%2:%3:%4").arg(c.integer("RAND")).arg(c.text("NUME"), c.text("COD"), c.text("DECEDAT"));
        return list;
    }

    QString ident(qint64 idid, const QString& column) {
        return db->scalar(QString("SELECT %1 FROM IDENTIFICARE WHERE IDID = ?").arg(column), {idid}).toString();
    }
};

inline void typeInto(QWidget* field, const QString& text) {
    field->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(field))
        field = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
        if (!text.isEmpty()) {
            // Letters beyond ASCII (ă, ș, Ţ) have no key code of their own: they come as text.
            for (const QChar c : text) {
                if (c.unicode() < 0x80)
                    QTest::keyClick(field, c.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        } else {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
    }
}
