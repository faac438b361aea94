#include "import/PreviousEdition.h"

#include "app/SettingsKeys.h"
#include "store/DbError.h"
#include "store/DbfReader.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <cmath>

namespace {

// The previous edition's own registry key; its value CALE is its installation folder.
const char* const kRegistryKey = "HKEY_LOCAL_MACHINE\\Software\\Velmora9";

struct OldTable {
    const char* name;
    const char* key; // the column rows are kept by
    QStringList columns;
};

// The columns the take-over reads, table by table (the identification table is read apart).
const QList<OldTable>& oldTables() {
    static const QList<OldTable> tables = {
        {"Cap1", "CODID", {"COD", "NUMEP", "CNP", "CODSEX", "DATAN", "MENTIUNI"}},
        {"Cap2", "CODID", {"RAND", "AHA", "AARI", "BHA", "BARI", "CHA", "CARI", "IHA", "IARI"}},
        {"Tarlale",
         "CODID",
         {"CODT", "OBS", "ACT", "NRACT", "DATAELIB", "TARLA", "NRTARLA", "NRPARC", "CATEG", "NRCAD", "VECN", "VECS",
          "VECE", "VECV", "INTRA", "SUPRAF"}},
        {"OmTarla", "CODT", {"TITULAR"}},
        {"PozeTarla", "CODT", {"FISIER"}},
        {"Cap3", "CODID", {"RAND", "HA", "ARI"}},
        {"Cap4", "CODID", {"RAND", "HA", "ARI"}},
        {"Cap5", "CODID", {"RAND", "NR"}},
        {"Cap7", "CODID", {"RAND", "NR"}},
        {"Cap9", "CODID", {"RAND", "NR"}},
        {"Cap10", "CODID", {"RAND", "DETALII", "OBS"}},
        {"Cap11", "CODID", {"MENTIUNI"}},
    };
    return tables;
}

const QStringList kIdentification = {"CODID", "ANUL", "LOCALIT",  "TIPRA",  "STRADA",    "NR",
                                     "VOLUM", "POZ",  "SIRUTA",   "ROL",    "JUDET",     "LOC",
                                     "STR2",  "NR2",  "DENUMIRE", "SIRUES", "CODFISCAL", "SUBUNIT"};

QHash<QString, QString> filesOf(const QString& folder) {
    QHash<QString, QString> files;
    const QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(fi.fileName().toUpper(), fi.absoluteFilePath());
    return files;
}

// Field indexes of the columns asked for; -1 for one the table lacks.
QList<int> indexes(const DbfReader& reader, const QStringList& columns) {
    QList<int> list;
    for (const QString& c : columns)
        list << reader.fieldIndex(c);
    return list;
}

// SQL's CAST(text AS FLOAT): the number the text starts with, 0 when none.
double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (t.at(end).isDigit() || t.at(end) == QLatin1Char('.') ||
                              (end == 0 && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')))))
        ++end;
    bool ok = false;
    while (end > 0) {
        const double v = t.left(end).toDouble(&ok);
        if (ok)
            return v;
        --end;
    }
    return 0;
}

} // namespace

const QStringList& PreviousEdition::RequiredTables() {
    static const QStringList tables = {"Identificare", "Tarlale", "OmTarla", "PozeTarla", "Cap1",
                                       "Cap2",         "Cap3",    "Cap4",    "Cap5",      "Cap6",
                                       "Cap7",         "Cap8",    "Cap9",    "Cap10",     "Cap11"};
    return tables;
}

QString PreviousEdition::qualifyingFolder(const QString& chosen) {
    if (chosen.trimmed().isEmpty())
        return {};
    for (const QString& candidate : {chosen, QDir(chosen).filePath(QStringLiteral("Data"))}) {
        const QHash<QString, QString> files = filesOf(candidate);
        const bool whole = std::all_of(RequiredTables().cbegin(), RequiredTables().cend(), [&](const QString& t) {
            return files.contains(t.toUpper() + QStringLiteral(".DBF"));
        });
        if (whole)
            return QFileInfo(candidate).absoluteFilePath();
    }
    return {};
}

QString PreviousEdition::FindFolder() {
    QString installed;
#ifdef Q_OS_WIN
    installed = QSettings(QString::fromLatin1(kRegistryKey), QSettings::NativeFormat).value("CALE").toString();
#else
    Q_UNUSED(kRegistryKey);
#endif
    if (installed.trimmed().isEmpty())
        installed = SettingsKeys::Velmora9Cale.read();
    if (installed.trimmed().isEmpty())
        return {};
    return qualifyingFolder(installed.trimmed());
}

PreviousEdition::PreviousEdition(const QString& folder) : m_folder(folder), m_files(filesOf(folder)) {}

QString PreviousEdition::path(const QString& table) const {
    return m_files.value(table.toUpper() + QStringLiteral(".DBF"), QDir(m_folder).filePath(table + ".dbf"));
}

QString PreviousEdition::text(const QVariant& value) {
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (std::fabs(d - std::round(d)) < 1e-9 && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(std::round(d)));
        return QString::number(d, 'g', 15);
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    QString t = value.toString();
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

double PreviousEdition::number(const QVariant& value) {
    if (value.typeId() == QMetaType::QString)
        return leadingNumber(value.toString());
    return value.toDouble();
}

int PreviousEdition::lastYear() {
    DbfReader reader;
    reader.open(path(QStringLiteral("Identificare")));
    const int anul = reader.fieldIndex(u"ANUL");
    if (anul < 0)
        return 0;
    int last = 0;
    QVariantList row;
    while (reader.next(row))
        last = std::max(last, static_cast<int>(number(row.at(anul))));
    return last;
}

QStringList PreviousEdition::missingColumns() {
    QStringList missing;
    const auto check = [&](const QString& table, const QStringList& columns) {
        DbfReader reader;
        reader.open(path(table));
        for (const QString& c : columns)
            if (reader.fieldIndex(c) < 0)
                missing << table + QLatin1Char('.') + c;
    };
    check(QStringLiteral("Identificare"), kIdentification);
    for (const OldTable& t : oldTables()) {
        QStringList columns = t.columns;
        if (!columns.contains(QLatin1String(t.key)))
            columns.prepend(QString::fromLatin1(t.key));
        check(QString::fromLatin1(t.name), columns);
    }
    return missing;
}

QList<OldHousehold> PreviousEdition::households(int year, int order) {
    DbfReader reader;
    reader.open(path(QStringLiteral("Identificare")));
    const QList<int> at = indexes(reader, kIdentification);
    QList<OldHousehold> list;
    QVariantList row;
    while (reader.next(row)) {
        OldRow r;
        for (int i = 0; i < kIdentification.size(); ++i)
            r.insert(kIdentification.at(i), at.at(i) >= 0 ? row.at(at.at(i)) : QVariant());
        if (static_cast<int>(number(r.value("ANUL"))) != year)
            continue;
        OldHousehold h;
        h.codid = text(r.value("CODID")).trimmed();
        h.localit = text(r.value("LOCALIT"));
        h.tipra = static_cast<qint64>(number(r.value("TIPRA")));
        h.strada = text(r.value("STRADA"));
        h.nr = text(r.value("NR"));
        h.volum = static_cast<qint64>(number(r.value("VOLUM")));
        h.poz = static_cast<qint64>(number(r.value("POZ")));
        h.siruta = text(r.value("SIRUTA")).trimmed();
        h.identification = std::move(r);
        list << std::move(h);
    }
    const auto byPlace = [order](const OldHousehold& a, const OldHousehold& b) {
        if (a.localit != b.localit)
            return a.localit < b.localit;
        if (a.tipra != b.tipra)
            return a.tipra < b.tipra;
        if (order == 1) {
            if (a.strada != b.strada)
                return a.strada < b.strada;
            const double na = leadingNumber(a.nr);
            const double nb = leadingNumber(b.nr);
            if (na != nb)
                return na < nb;
        }
        if (a.volum != b.volum)
            return a.volum < b.volum;
        return a.poz < b.poz;
    };
    std::stable_sort(list.begin(), list.end(), byPlace);
    return list;
}

void PreviousEdition::load(int year, const std::function<void(int, int)>& progress) {
    m_rows.clear();
    const int total = static_cast<int>(oldTables().size());
    int done = 0;
    for (const OldTable& t : oldTables()) {
        DbfReader reader;
        reader.open(path(QString::fromLatin1(t.name)));
        const int key = reader.fieldIndex(QString::fromLatin1(t.key));
        const int anul = reader.fieldIndex(u"ANUL");
        const QList<int> at = indexes(reader, t.columns);
        QHash<QString, QList<OldRow>>& rows = m_rows[QString::fromLatin1(t.name).toUpper()];
        QVariantList row;
        while (reader.next(row)) {
            // Rows that name no year (the holders and pictures of a parcel) belong to it whatever the year.
            if (anul >= 0 && !row.at(anul).isNull() && static_cast<int>(number(row.at(anul))) != year)
                continue;
            OldRow r;
            for (int i = 0; i < t.columns.size(); ++i)
                r.insert(t.columns.at(i), at.at(i) >= 0 ? row.at(at.at(i)) : QVariant());
            rows[key >= 0 ? text(row.at(key)).trimmed() : QString()] << std::move(r);
        }
        if (progress)
            progress(++done, total);
    }
}

const QList<OldRow>& PreviousEdition::rowsOf(const QString& table, const QString& code) const {
    static const QList<OldRow> none;
    const auto t = m_rows.constFind(table.toUpper());
    if (t == m_rows.cend())
        return none;
    const auto r = t->constFind(code);
    return r == t->cend() ? none : r.value();
}
