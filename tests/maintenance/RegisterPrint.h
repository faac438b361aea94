#pragma once

#include "store/Database.h"
#include "store/Schema.h"

#include <QCryptographicHash>
#include <QMap>
#include <QStringList>

// The register's content table by table, told apart from the identifiers it happens to use: a
// volume by its locality, type and number, a position by its volume and number, a lease by the
// lessee's position. Two registers with the same print hold the same volumes, positions and
// chapter rows, whatever their identifiers. The log and the certificate types are left out.
namespace RegisterPrint {

inline QString positionKey(const QString& idid) {
    return QStringLiteral("(SELECT V2.LOCALIT || '/' || V2.TIPRA || '/' || V2.VOLUM || '/' || I2.POZ FROM "
                          "IDENTIFICARE I2 JOIN VOLUME V2 ON V2.IDVOL = I2.IDVOL WHERE I2.IDID = %1)")
        .arg(idid);
}

inline QMap<QString, QByteArray> tables(Database& db) {
    QMap<QString, QByteArray> prints;
    for (int i = 0; i < 24; ++i) {
        const Table& t = Schema::tables().at(i);
        QStringList values;
        for (const Column& c : t.columns) {
            if (c.name == "IDID")
                values << positionKey("T.IDID");
            else if (c.name == "IDVOL")
                values << "(SELECT V3.LOCALIT || '/' || V3.TIPRA || '/' || V3.VOLUM FROM VOLUME V3 WHERE V3.IDVOL = "
                          "T.IDVOL)";
            else if (c.name == "IDCINEL")
                values << "CASE WHEN T.IDCINEL < 0 THEN T.IDCINEL ELSE " + positionKey("T.IDCINEL") + " END";
            else if (c.type == ColumnType::Char) // an empty text and none read the same
                values << "COALESCE(T.\"" + c.name + "\", '')";
            else
                values << "T.\"" + c.name + "\"";
        }
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QStringList rows;
        Cursor c = db.query(QString("SELECT %1 FROM \"%2\" T").arg(values.join(", "), t.name));
        while (c.next()) {
            QStringList row;
            for (int k = 0; k < c.fieldCount(); ++k)
                row << (c.value(k).isNull() ? QStringLiteral("<null>") : c.value(k).toString());
            rows << row.join('|');
        }
        rows.sort();
        for (const QString& r : rows)
            hash.addData(r.toUtf8() + '\n');
        prints.insert(t.name, hash.result().toHex());
    }
    return prints;
}

} // namespace RegisterPrint
