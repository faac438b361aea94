#pragma once

#include "import/SheetBook.h"

#include <QByteArray>
#include <string>
#include <vector>

struct zip;

// Reads an ".xlsx" workbook straight from its zip: the sheet list, the shared texts, and a
// sheet's cells (shared and inline texts, numbers, booleans, formulas' cached values).
// Whatever the bytes, it ends with the cells or an error.
class XlsxReader : public SheetBook {
public:
    XlsxReader();
    ~XlsxReader() override;
    XlsxReader(const XlsxReader&) = delete;
    XlsxReader& operator=(const XlsxReader&) = delete;

    bool open(const QString& path, QString& error);
    // The workbook from the bytes of an ".xlsx" file (kept while the reader lives).
    bool open(const QByteArray& bytes, QString& error);

    int sheetCount() const override { return int(m_sheets.size()); }
    QString sheetName(int index) const override;
    bool readSheet(int index, int columns, SheetRows& rows, QString& error) override;

private:
    struct Sheet {
        QString name;
        std::string part;
    };
    bool load(QString& error);
    bool entry(const std::string& name, QByteArray& data, QString& error) const;

    zip* m_zip = nullptr;
    QByteArray m_bytes;
    std::vector<Sheet> m_sheets;
    std::vector<QString> m_strings;
};
