#include "reports/TExportXLSModel.h"

#include "app/AppState.h"
#include "app/FileInUse.h"
#include "app/Platform.h"
#include "reports/ReportRows.h"
#include "reports/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

TExportXLSModel::TExportXLSModel() = default;
TExportXLSModel::~TExportXLSModel() = default;

bool TExportXLSModel::OpenTemplate(const QString& path) {
    m_open = false;
    m_book.reset();
    m_error.clear();
    m_sheet = 0;
    if (!QFileInfo(path).isFile())
        return false;
    auto book = std::make_unique<XlsxWorkbook>();
    if (!book->open(path, m_error) || !book->sheet(0, m_error)) {
        m_error = QFileInfo(path).fileName() + QStringLiteral(": ") + m_error;
        return false;
    }
    m_book = std::move(book);
    m_open = true;
    return true;
}

XlsxSheet* TExportXLSModel::active() {
    if (!m_open)
        return nullptr;
    return m_book->sheet(m_sheet, m_error);
}

void TExportXLSModel::SelectSheet(int number) {
    if (m_open && number >= 1 && number <= m_book->sheetCount())
        m_sheet = number - 1;
}

void TExportXLSModel::ReplaceCellText(const QString& marker, const QString& text) {
    if (XlsxSheet* s = active())
        s->replaceText(marker, text, m_book->strings());
}

void TExportXLSModel::ReplaceCellNumber(const QString& marker, double number) {
    if (XlsxSheet* s = active())
        s->replaceNumber(marker, number, m_book->strings());
}

bool TExportXLSModel::SetCell(int row, int column, const QVariant& value) {
    XlsxSheet* s = active();
    return s && s->setCell(row, column, value, m_book->strings());
}

void TExportXLSModel::InsertRowCopy(int row) {
    if (row < 1)
        return;
    if (XlsxSheet* s = active())
        m_book->followSheet(s->name(), s->insertRowCopy(row, m_book->strings()));
}

void TExportXLSModel::InsertColumnCopy(int column, int at, int count) {
    if (column < 1 || at < 1 || count < 1)
        return;
    if (XlsxSheet* s = active())
        m_book->followSheet(s->name(), s->insertColumnCopy(column, at, count));
}

qsizetype TExportXLSModel::FillRowsFromDataset(ReportRows& rows) {
    XlsxSheet* s = active();
    if (!s)
        return 0;
    const XlsxSheet::FillResult r = s->fill(
        rows, m_book->strings(), m_progress, [&](int q) { return m_book->refersToRowAlone(s->name(), q); },
        &m_book->styles());
    if (r.detailRowFound)
        m_book->followSheet(s->name(), r.shift);
    return r.records;
}

QString TExportXLSModel::CellText(int row, int column) const {
    if (!m_open)
        return {};
    QString error;
    XlsxSheet* s = m_book->sheet(m_sheet, error);
    return s ? s->cellText(row, column, m_book->strings()) : QString();
}

QString TExportXLSModel::CellFormula(int row, int column) const {
    if (!m_open)
        return {};
    QString error;
    XlsxSheet* s = m_book->sheet(m_sheet, error);
    return s ? s->cellFormula(row, column) : QString();
}

QString TExportXLSModel::NewReportName(const QString& folder) {
    for (int n = 0; n <= 100; ++n) {
        const QString file = QStringLiteral("Rap%1.xlsx").arg(n);
        const QString path = folder + '/' + file;
        // A report still open in a spreadsheet program keeps its number.
        if (!FileInUse::canReplace(path))
            continue;
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return path;
    }
    return {};
}

QString TExportXLSModel::ReportFolder() {
    const QString program = AppState::current().ProgramDir;
    if (!program.isEmpty()) {
        QTemporaryFile probe(program + QStringLiteral("/velmora-XXXXXX"));
        if (probe.open())
            return program;
    }
    const QString user = Platform::UserDataDir();
    QDir().mkpath(user);
    return user;
}

bool TExportXLSModel::SaveTo(const QString& path) {
    if (!m_open)
        return false;
    m_error.clear();
    const bool saved = m_book->save(path, m_error);
    if (saved)
        m_lastReport = path;
    else
        m_error = path + QStringLiteral(": ") + m_error;
    m_book.reset();
    m_open = false;
    return saved;
}

bool TExportXLSModel::SaveAndOpen(bool open) {
    if (!m_open)
        return false;
    m_error.clear();
    const QString name = NewReportName(ReportFolder());
    bool saved = false;
    if (name.isEmpty()) {
        m_error = QStringLiteral("Nu gasesc un nume liber pentru raport (Rap0..Rap100 sunt deschise).");
    } else if (m_book->save(name, m_error)) {
        m_lastReport = name;
        saved = true;
    } else {
        m_error = name + QStringLiteral(": ") + m_error;
    }
    m_book.reset();
    m_open = false;
    if (saved && open)
        Platform::ShellOpen(name);
    return saved;
}
