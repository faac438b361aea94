#include "app/ActionLogModel.h"

#include "store/Database.h"

ActionLogModel::ActionLogModel(Database& db, QObject* parent) : QAbstractTableModel(parent), m_db(db) {}

void ActionLogModel::reload() {
    // Read to the end at once: a statement left open on a shared database would keep the other
    // workstations from writing for as long as the window stays open.
    QList<Row> rows;
    Cursor c = m_db.query(QStringLiteral(
        "SELECT \"IDLOG\", \"DATAL\", \"ORA\", \"ACTIUNE\", \"UTILIZATOR\" FROM \"LOG\" ORDER BY \"IDLOG\""));
    while (c.next())
        rows.append({c.integer(QStringLiteral("IDLOG")), c.date(QStringLiteral("DATAL")), c.text(QStringLiteral("ORA")),
                     c.text(QStringLiteral("ACTIUNE")), c.text(QStringLiteral("UTILIZATOR"))});
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

qint64 ActionLogModel::idAt(int row) const {
    return m_rows.value(row).id;
}

int ActionLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ActionLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ActionLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows[index.row()];
    if (role == Qt::TextAlignmentRole)
        return index.column() <= Ora ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Data:
        return r.date.isValid() ? r.date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case Ora:
        return r.time;
    case Actiunea:
        return r.action;
    case Operator:
        return r.user;
    default:
        return {};
    }
}

QVariant ActionLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[ColumnCount] = {"Data", "Ora", "Actiunea", "Operator"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}
