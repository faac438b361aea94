#pragma once

#include "import/SheetBook.h"

// Reads an ".xls" workbook of the old binary format through freexl.
class XlsReader : public SheetBook {
public:
    XlsReader() = default;
    ~XlsReader() override;
    XlsReader(const XlsReader&) = delete;
    XlsReader& operator=(const XlsReader&) = delete;

    bool open(const QString& path, QString& error);

    int sheetCount() const override { return int(m_names.size()); }
    QString sheetName(int index) const override { return m_names.value(index); }
    bool readSheet(int index, int columns, SheetRows& rows, QString& error) override;

private:
    const void* m_handle = nullptr;
    QStringList m_names;
};
