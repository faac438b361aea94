#pragma once

#include "store/DbfField.h"
#include "store/Schema.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class QSaveFile;

// Writes a dBase IV-compatible table (code page 1250) with the exact field names, types and
// widths of a layout. Rows are streamed to the file one at a time, so a large table is never
// held in memory twice; the target appears only when commit() succeeds, and an existing file
// of that name is left untouched by a write that fails.
//
// Values, in field order: C takes any text (cut to the width, code page 1250); N/F take
// numbers or number text, right-aligned, and a number that does not fit is an error naming
// the field and the value; D takes a QDate or "yyyy-MM-dd" / "dd.MM.yyyy" text; L takes a
// bool. A null value is written as blanks ('?' for L). Every failure throws DbfError (a
// DbError) naming the table, and every later call fails too.
class DbfWriter {
public:
    explicit DbfWriter(const Table& layout);
    explicit DbfWriter(QList<DbfField> fields);
    ~DbfWriter();
    DbfWriter(const DbfWriter&) = delete;
    DbfWriter& operator=(const DbfWriter&) = delete;

    // The dBase fields of a register table: DECIMAL(p,0) -> N p.0, CHAR(n) -> C n, DATE -> D 8.
    static QList<DbfField> fieldsOf(const Table& layout);

    // Checks the layout and starts the file. Calling it again starts over.
    void open(const QString& path);
    // One row, one value per field.
    void writeRow(const QVariantList& values);
    // Completes the file and puts it in place of the target; no target after any error.
    void commit();
    // Drops what was written; the target is not touched.
    void cancel();

    // open(), every row, commit().
    void write(const QString& path, const QList<QVariantList>& rows);

    // The same table streamed elsewhere than to a file (a backup packs its tables as they are
    // made): prepare() checks the layout as open() does, naming the table `name` in messages;
    // then the file is headerFor(rows), rows records of recordLength() bytes made by
    // encodeRow() or encodeField(), and the end mark.
    void prepare(const QString& name);
    QByteArray headerFor(quint32 rows) const;
    int recordLength() const { return static_cast<int>(m_record.size()); }
    static constexpr char EndMark = 0x1A;
    // One row into `record` (recordLength() bytes: the deletion mark, then each field);
    // `row` is its number for the message. Throws when a value cannot be stored.
    void encodeRow(const QVariantList& values, char* record, qint64 row);
    // One value into its field's bytes; false with the reason when it cannot be stored.
    bool encodeField(int field, const QVariant& value, char* out, QString& reason) const {
        return encode(m_fields.at(field), value, out, reason);
    }
    // Stops the writer with a message naming the table and the row.
    [[noreturn]] void failRow(qint64 row, const QString& reason);

    const QList<DbfField>& fields() const { return m_fields; }
    qint64 rowCount() const { return m_rows; }

private:
    [[noreturn]] void fail(const QString& reason);
    void checkLayout();
    QByteArray header(quint32 rows) const;
    bool encode(const DbfField& field, const QVariant& value, char* out, QString& reason) const;

    QList<DbfField> m_fields;
    std::unique_ptr<QSaveFile> m_file;
    QString m_name;
    bool m_failed = false;
    QByteArray m_record;
    qint64 m_rows = 0;
};
