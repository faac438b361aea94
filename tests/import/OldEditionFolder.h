#pragma once

#include "store/DbfField.h"
#include "store/DbfWriter.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// A data folder of the previous edition, written by the tests with our own dBase writer: every
// table it must hold, with the rows a test adds (by column name; columns not given stay blank).
class OldEditionFolder {
public:
    using Row = QHash<QString, QVariant>;

    static QList<DbfField> fieldsOf(const QString& table) {
        const auto c = [](const char* n, int w) { return DbfField{QString::fromLatin1(n), 'C', w, 0}; };
        const auto n = [](const char* name, int w, int d = 0) {
            return DbfField{QString::fromLatin1(name), 'N', w, d};
        };
        const auto d = [](const char* name) { return DbfField{QString::fromLatin1(name), 'D', 8, 0}; };
        const QList<DbfField> key = {n("CODID", 10), n("ANUL", 4)};
        if (table == "Identificare")
            return key + QList<DbfField>{c("LOCALIT", 40),  n("TIPRA", 1),  c("STRADA", 32),    c("NR", 10),
                                         n("VOLUM", 4),     n("POZ", 5),    c("SIRUTA", 8),     c("ROL", 9),
                                         c("JUDET", 24),    c("LOC", 40),   c("STR2", 32),      c("NR2", 10),
                                         c("DENUMIRE", 60), c("SIRUES", 8), c("CODFISCAL", 13), c("SUBUNIT", 60)};
        if (table == "Cap1")
            return key + QList<DbfField>{n("COD", 1),    c("NUMEP", 60), c("CNP", 13),
                                         c("CODSEX", 1), d("DATAN"),     c("MENTIUNI", 100)};
        if (table == "Cap2")
            return key + QList<DbfField>{n("RAND", 3),    n("AHA", 6),     n("AARI", 6, 2),
                                         n("BHA", 6),     n("BARI", 6, 2), n("CHA", 6),
                                         n("CARI", 6, 2), n("IHA", 6),     n("IARI", 6, 2)};
        if (table == "Tarlale")
            return key + QList<DbfField>{n("CODT", 10),  c("OBS", 60),   c("ACT", 40),     c("NRACT", 15),
                                         d("DATAELIB"),  c("TARLA", 32), c("NRTARLA", 16), c("NRPARC", 32),
                                         c("CATEG", 40), c("NRCAD", 30), c("VECN", 60),    c("VECS", 60),
                                         c("VECE", 60),  c("VECV", 60),  c("INTRA", 12),   n("SUPRAF", 12)};
        if (table == "OmTarla")
            return {n("CODT", 10), n("ANUL", 4), c("TITULAR", 60)};
        if (table == "PozeTarla")
            return {n("CODT", 10), n("ANUL", 4), c("FISIER", 100)};
        if (table == "Cap3" || table == "Cap4")
            return key + QList<DbfField>{n("RAND", 5, 1), n("HA", 8), n("ARI", 8, 2)};
        if (table == "Cap5" || table == "Cap7" || table == "Cap9")
            return key + QList<DbfField>{n("RAND", 5, 1), n("NR", 8)};
        if (table == "Cap10")
            return key + QList<DbfField>{n("RAND", 3), n("DETALII", 10, 2), c("OBS", 60)};
        if (table == "Cap11")
            return key + QList<DbfField>{c("MENTIUNI", 254)};
        return key; // chapters the take-over does not read
    }

    static const QStringList& tables() {
        static const QStringList all = {"Identificare", "Tarlale", "OmTarla", "PozeTarla", "Cap1",
                                        "Cap2",         "Cap3",    "Cap4",    "Cap5",      "Cap6",
                                        "Cap7",         "Cap8",    "Cap9",    "Cap10",     "Cap11"};
        return all;
    }

    void add(const QString& table, Row row) {
        if (!row.contains("ANUL") && table != "OmTarla" && table != "PozeTarla")
            row.insert("ANUL", year);
        m_rows[table] << row;
    }

    // A household of the last year; its identification row names it.
    void household(int codid, const QString& localit, int tipra, int volum, int poz, Row more = {}) {
        more.insert("CODID", codid);
        more.insert("LOCALIT", localit);
        more.insert("TIPRA", tipra);
        more.insert("VOLUM", volum);
        more.insert("POZ", poz);
        if (!more.contains("ROL"))
            more.insert("ROL", QString::number(codid));
        add("Identificare", more);
    }

    // Writes every table (but those in `leaveOut`) into the folder.
    void write(const QString& folder, const QStringList& leaveOut = {}) const {
        QDir().mkpath(folder);
        for (const QString& table : tables()) {
            if (leaveOut.contains(table))
                continue;
            DbfWriter writer(fieldsOf(table));
            writer.open(QDir(folder).filePath(table + ".dbf"));
            for (const Row& row : m_rows.value(table)) {
                QVariantList values;
                for (const DbfField& f : writer.fields())
                    values << row.value(f.name);
                writer.writeRow(values);
            }
            writer.commit();
        }
    }

    int year = 2009;

private:
    QHash<QString, QList<Row>> m_rows;
};
