#include "import/XlsReader.h"

#include <QFile>
#include <algorithm>
#include <freexl.h>

namespace {

// A sheet of the old format holds at most 65536 rows and 256 columns.
constexpr unsigned kMaxRows = 65536;

QString number(double value) {
    QString text = QString::number(value, 'g', 15);
    return text;
}

} // namespace

XlsReader::~XlsReader() {
    if (m_handle)
        freexl_close(m_handle);
}

bool XlsReader::open(const QString& path, QString& error) {
    if (m_handle)
        freexl_close(m_handle);
    m_handle = nullptr;
    m_names.clear();
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        error = QStringLiteral("fisierul nu este un registru de calcul .xls");
        return false;
    }
    m_handle = handle;
    unsigned int count = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        count = 0;
    for (unsigned int i = 0; i < count && i < 65536; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
            name = "";
        m_names << QString::fromUtf8(name);
    }
    return true;
}

bool XlsReader::readSheet(int index, int columns, SheetRows& rows, QString& error) {
    rows = SheetRows();
    rows.name = sheetName(index);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (index < 0 || index >= sheetCount() ||
        freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(m_handle, &rowCount, &columnCount) != FREEXL_OK) {
        error = QStringLiteral("foaia %1 nu poate fi citita").arg(index + 1);
        return false;
    }
    const int width = std::min<int>(columns, columnCount);
    for (unsigned int r = 0; r < rowCount && r < kMaxRows; ++r) {
        SheetRow row;
        row.number = int(r) + 1;
        bool any = false;
        for (int c = 0; c < width; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(m_handle, r, static_cast<unsigned short>(c), &cell) != FREEXL_OK)
                continue;
            QString text;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                text = QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = number(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
                break;
            default:
                break;
            }
            if (text.isEmpty())
                continue;
            if (row.cells.isEmpty())
                row.cells.resize(columns);
            row.cells[c] = text;
            any = true;
        }
        if (any) {
            rows.lastRow = row.number;
            rows.rows.push_back(std::move(row));
        }
    }
    return true;
}
