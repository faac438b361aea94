#pragma once

#include "editor/RerunGuard.h"
#include "editor/ui/RecordPage.h"

class Cap11Pictures;
class ChapterCellDelegate;
class ChapterGridModel;
class ChapterGridView;
class Database;
class QLabel;
class QTimer;
struct ChapterLayout;

// The page of one chapter grid of the record window, built from the chapter's layout; the same
// class serves all seventeen chapters. Loading fills the grid from the chapter table (never
// writing); a value the user finishes typing is normalised and announced with valueAccepted,
// on which the save is started.
class ChapterPage : public RecordPage {
    Q_OBJECT
public:
    // `chapter` is the number of the chapter's button and page: 4 (2a), 6 (2c), 7 (3) .. 21 (11).
    // Throws std::out_of_range for a number that has no grid.
    ChapterPage(Database& db, int chapter, QWidget* parent = nullptr);
    ~ChapterPage() override;

    void load(const PositionRow* position, int year) override;
    bool leave() override;
    void setReadOnly(bool readOnly) override;

    const ChapterLayout& layout() const { return *m_layout; }
    ChapterGridModel* model() const { return m_model; }
    ChapterGridView* grid() const { return m_view; }
    // Shown while columns of the chapter lie beyond the right edge of the page.
    QLabel* scrollHint() const { return m_scrollHint; }
    // The position and year the grid shows; 0 when none.
    qint64 idid() const { return m_idid; }
    int year() const { return m_year; }
    // Chapter 11: the picture file of the building, as loaded or attached since.
    QString pictureFile() const { return m_picture; }
    Cap11Pictures* pictures() const { return m_pictures; }

    // `SaveTime`: 50 ms after the last accepted value the chapter is saved, once, with the last
    // accepted cell. Leaving the page or loading another position saves a pending value first.
    static constexpr int SaveDelayMs = 50;
    QTimer* SaveTime() const { return m_saveTime; }
    bool savePending() const;
    int EditedRow() const { return m_editedRow; }
    int EditedCol() const { return m_editedCol; }
    // The save: the grid recomputed and written for the position and year it shows. A failure is
    // shown as "Memorare modificari" and the grid shows the table again; returns false then.
    bool SalvareGrila();

signals:
    // A cell's value was typed, normalised and put into the grid: the chapter is due to be saved.
    void valueAccepted(int row, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyReadOnly();
    void sizeColumns();
    void fitLabelColumn();
    void updateScrollHint();
    void showCellError(const QString& text);
    void accepted(int row, int column);
    bool saveOnce();

    Database& m_db;
    const ChapterLayout* m_layout;
    ChapterGridModel* m_model;
    ChapterCellDelegate* m_delegate;
    ChapterGridView* m_view;
    QLabel* m_pictureLabel = nullptr;
    QLabel* m_scrollHint = nullptr;
    Cap11Pictures* m_pictures = nullptr;
    qint64 m_idid = 0;
    int m_year = 0;
    QString m_picture;
    QString m_logPrefix; // the header of the position shown, for the save's log line
    QTimer* m_saveTime = nullptr;
    RerunGuard m_saves;
    int m_editedRow = 0;
    int m_editedCol = 0;
    bool m_readOnly = false;
    int m_labelMinWidth = 0;  // what the label column keeps however narrow the page
    int m_labelFullWidth = 0; // what the longest label needs
};
