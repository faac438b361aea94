#include "editor/RecalcSelection.h"

#include "store/Database.h"

const QString RecalcSelection::Any = QStringLiteral("* indiferent *");

namespace {

bool chosen(const QString& text) {
    return !text.trimmed().isEmpty() && text != RecalcSelection::Any;
}

QStringList distinctWithAny(Database& db, const QString& sql) {
    QStringList items{RecalcSelection::Any};
    Cursor c = db.query(sql);
    while (c.next()) {
        const QString v = c.text(QStringLiteral("V")).trimmed();
        if (!v.isEmpty() && !items.contains(v))
            items << v;
    }
    return items;
}

QString shown(const QString& text) {
    return chosen(text) ? text : RecalcSelection::Any;
}

} // namespace

QStringList RecalcSelection::localities(Database& db) {
    return distinctWithAny(db, QStringLiteral("SELECT DISTINCT LOCALIT AS V FROM VOLUME ORDER BY LOCALIT"));
}

QStringList RecalcSelection::volumes(Database& db) {
    return distinctWithAny(db, QStringLiteral("SELECT DISTINCT VOLUM AS V FROM VOLUME ORDER BY VOLUM"));
}

QStringList RecalcSelection::positions(Database& db) {
    return distinctWithAny(db, QStringLiteral("SELECT DISTINCT POZ AS V FROM IDENTIFICARE ORDER BY POZ"));
}

QList<qint64> RecalcSelection::idids(Database& db) const {
    QStringList conditions;
    QVariantList params;
    if (chosen(localit)) {
        conditions << QStringLiteral("V.LOCALIT=?");
        params << localit;
    }
    const struct {
        const QString& text;
        const char* column;
    } numbers[] = {{tipra, "V.TIPRA"}, {volum, "V.VOLUM"}, {poz, "I.POZ"}};
    for (const auto& n : numbers) {
        if (chosen(n.text)) {
            conditions << QString::fromLatin1(n.column) + QStringLiteral("=?");
            params << n.text.trimmed().toLongLong();
        }
    }
    QString sql = QStringLiteral("SELECT I.IDID, V.LOCALIT FROM IDENTIFICARE I JOIN VOLUME V ON I.IDVOL=V.IDVOL");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY V.LOCALIT, V.TIPRA, V.VOLUM, I.POZ, I.IDID");
    QList<qint64> out;
    bool onlyBlankLocality = true;
    Cursor c = db.query(sql, params);
    while (c.next()) {
        out << c.integer(QStringLiteral("IDID"));
        onlyBlankLocality = onlyBlankLocality && c.text(QStringLiteral("LOCALIT")).trimmed().isEmpty();
    }
    // A lone position of a volume without locality is not a household to recalculate.
    if (out.size() == 1 && onlyBlankLocality)
        out.clear();
    return out;
}

QString RecalcSelection::chaptersText(BulkRecalc::Chapters chapters) {
    QStringList parts;
    if (chapters.cap2a)
        parts << QStringLiteral("Cap.2a)");
    if (chapters.cap3)
        parts << QStringLiteral("Cap.3");
    return parts.join(QStringLiteral(" si "));
}

QString RecalcSelection::logText(BulkRecalc::Chapters chapters) const {
    return QStringLiteral("Recalculare %1 loc.%2 TIP %3 Vol.%4 Pozitia %5.")
        .arg(chaptersText(chapters), shown(localit), shown(tipra), shown(volum), shown(poz));
}
