#pragma once

#include "store/DbfField.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class QFile;
class QIODevice;

// Reads dBase III, IV, 5 and 7 tables row by row, so a table of any size is never held in
// memory whole. Nothing in a header is trusted: lengths, counts and field sizes are checked
// against each other and against the file's size before a record is read, and a file that
// does not add up is refused with a message naming it: every fault throws DbfError (a DbError)
// with that message, and the reader reads nothing more after it.
//
// Values: C -> QString (right-trimmed, code page 1250); N/F -> qint64, or double when the
// text has decimals, null when blank; D -> QDate, null when blank; L -> bool, null for '?'
// or blank; I/+ -> qint64 and O -> double (level 7); M/B/G -> the memo block text; any other
// type -> null.
class DbfReader {
public:
    DbfReader();
    ~DbfReader();
    DbfReader(const DbfReader&) = delete;
    DbfReader& operator=(const DbfReader&) = delete;

    // Opens a table file and checks its header.
    void open(const QString& path);
    // Reads from a device that is already open for reading and can seek (a QBuffer, a
    // QFile); `name` stands for the device in messages. The device must outlive the reader.
    void open(QIODevice* device, const QString& name);
    void close();

    // The next record that is not marked deleted, one value per field. False at the end of
    // the table; a damaged record throws.
    bool next(QVariantList& values);

    // The same walk for loads that convert the bytes themselves, without a QVariant per field:
    // the next record that is not marked deleted, as its bytes (valid until the next call).
    // Field i is fieldBytes(record, i).
    bool nextRecord(QByteArrayView& record);
    QByteArrayView fieldBytes(QByteArrayView record, int field) const {
        return record.sliced(m_offsets.at(field), m_fields.at(field).length);
    }
    // A field's value as next() gives it; bytes that are no valid value throw as next() would
    // on that record.
    QVariant value(QByteArrayView record, int field);
    // Every remaining record.
    QList<QVariantList> readAll();

    const QList<DbfField>& fields() const { return m_fields; }
    int fieldIndex(QStringView name) const;              // case-insensitive; -1 when absent
    qint64 recordCount() const { return m_recordCount; } // as announced, deleted records included
    int level() const { return m_level; }                // 3 for dBase III/IV/5, 7 for dBase 7
    quint8 versionByte() const { return m_versionByte; }
    QDate lastUpdate() const { return m_lastUpdate; } // invalid when the header's date is
    bool hasProductionIndex() const { return m_productionIndex; }
    quint8 languageDriver() const { return m_languageDriver; }

private:
    void start();
    void readHeader();
    [[noreturn]] void fail(const QString& reason);
    bool decode(int field, QByteArrayView raw, QVariant& value) const;
    [[noreturn]] void failValue(int field, QByteArrayView raw, qint64 number);

    std::unique_ptr<QFile> m_file;
    QIODevice* m_device = nullptr;
    QString m_name;
    bool m_failed = false;

    QList<DbfField> m_fields;
    QList<int> m_offsets; // of each field inside a record, after the deletion mark
    int m_level = 0;
    quint8 m_versionByte = 0;
    QDate m_lastUpdate;
    bool m_productionIndex = false;
    quint8 m_languageDriver = 0;
    qint64 m_recordCount = 0;
    int m_headerLength = 0;
    int m_recordLength = 0;
    qint64 m_nextRecord = 0; // records read so far, deleted ones included
    // Records are read several at a time; m_record holds them, m_recordAt is the next one's offset.
    QByteArray m_record;
    qsizetype m_recordAt = 0;
};
