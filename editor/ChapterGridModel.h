#pragma once

#include "editor/ChapterLayout.h"
#include "editor/ChapterValues.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QStringList>
#include <optional>

// The cells of one chapter grid as text, laid out by the chapter's layout: labels and codes
// from the layout, values as the load, the user and the recalculation write them. What may be
// edited and how a typed value is normalised are the cell rules'.
class ChapterGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        ColourRole = Qt::UserRole + 1, // background as 0xRRGGBB (quint32)
        KindRole,                      // CellKind of the cell, as int
    };

    explicit ChapterGridModel(const ChapterLayout& layout, QObject* parent = nullptr);

    const ChapterLayout& layout() const { return *m_layout; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A value the user typed: normalised by the cell rules, then valueAccepted.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QString cell(int row, int column) const;
    // Writes a cell as the load and the recalculation do: no rules, no valueAccepted.
    void setCell(int row, int column, const QString& text);
    // Every value cell empty.
    void clearValues();
    // Between these the cells change without notifying the views; the end notifies once.
    void beginLoad();
    void endLoad();

    // What the table held for the grid's position when it was loaded or last saved. A save that
    // finds the row changed since (another workstation saved it) puts the cells typed here since
    // then onto the row as it is now, instead of writing over the other clerk's values. Loading
    // forgets both; setting the values forgets the typed cells.
    void setStored(qint64 idid, const ChapterValues& values);
    // The values kept for that position and year; null when the grid holds none for them.
    const ChapterValues* stored(qint64 idid, int year) const;
    // The cells the user typed since, by grid row and column, the last typed last.
    const QList<QPair<int, int>>& typedCells() const { return m_typedCells; }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Chapter 3's lease rows follow the parcels while this is on.
    void setAutoArenda(bool on) { m_autoArenda = on; }
    bool autoArenda() const { return m_autoArenda; }
    // The year the chapter 11 building years may not exceed; today's year unless a test says.
    void setCalendarYear(int year) { m_calendarYear = year; }

    // A character typed into a cell: whether the cell takes it. A refusal with a reason sends
    // the reason to cellError.
    bool typed(int row, int column, QChar ch);
    // The user tried to edit a cell that may not be edited: the reason, when there is one.
    void editRefused(int row, int column);
    // Delete or Backspace on a cell: emptied as if nothing were typed into it (valueAccepted), or
    // refused with the reason a typed digit would meet. Returns whether the cell was emptied.
    bool clearCell(int row, int column);

signals:
    // The user finished typing into a cell and its normalised value is in the grid: the
    // chapter is due to be saved.
    void valueAccepted(int row, int column);
    // A text for the record window's error band.
    void cellError(const QString& text);

private:
    int indexOf(int row, int column) const { return row * m_columns + column; }

    const ChapterLayout* m_layout;
    int m_columns;
    QStringList m_cells;
    bool m_loading = false;
    qint64 m_storedIdid = 0;
    std::optional<ChapterValues> m_stored;
    QList<QPair<int, int>> m_typedCells;
    bool m_readOnly = false;
    bool m_autoArenda = false;
    int m_calendarYear;
};
