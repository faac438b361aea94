#pragma once

#include "reports/CellStyles.h"
#include "reports/RefShift.h"
#include "reports/SharedStrings.h"
#include "reports/XlsxSheet.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

// An .xlsx workbook held in memory as its parts (the zip's entries). Parts nobody touches are
// written back byte for byte; the sheets worked on, the shared texts and the workbook part
// itself are written anew.
class XlsxWorkbook {
public:
    XlsxWorkbook();
    ~XlsxWorkbook();

    bool open(const QString& path, QString& error);
    // The workbook from the bytes of an .xlsx file.
    bool open(const QByteArray& bytes, QString& error);
    // Written whole or not at all.
    bool save(const QString& path, QString& error);
    // The bytes of the .xlsx file as save() writes it; empty (with the reason) on failure.
    // Without `compress` the parts are stored uncompressed.
    QByteArray saved(QString& error, bool compress = true);

    int sheetCount() const { return int(m_sheets.size()); }
    // 0-based; nullptr (and the reason) when the sheet cannot be read.
    XlsxSheet* sheet(int index, QString& error);
    SharedStrings& strings() { return m_strings; }
    const CellStyles& styles() const { return m_styles; }
    // Print areas, print titles, other names and the other sheets' formulas that point into a
    // sheet follow its moved rows or columns.
    void followSheet(const std::string& sheetName, const RefShift& shift);
    // Whether anything of the workbook (the sheet's own formulas, names, other sheets, the
    // sheet's tables) refers to that row of the sheet alone.
    bool refersToRowAlone(const std::string& sheetName, int row);

private:
    struct Part {
        std::string name;
        QByteArray data;
    };
    struct SheetEntry {
        QString name;
        std::string part;
        std::unique_ptr<XlsxSheet> loaded;
    };

    Part* part(const std::string& name);
    // The parts a sheet's relationships name with the given type ("table", "drawing" ...).
    std::vector<std::string> relatedParts(const std::string& sheetPart, std::string_view type);
    // Tables, drawings and comments of the sheet follow its moved rows or columns.
    void followParts(const std::string& sheetPart, const RefShift& shift);
    QByteArray packed(QString& error, bool compress) const;

    std::vector<Part> m_parts;
    std::vector<SheetEntry> m_sheets;
    std::string m_workbookPart, m_stringsPart, m_calcChainPart;
    pugi::xml_document m_workbook;
    SharedStrings m_strings;
    CellStyles m_styles;
};
