#pragma once

#include "editor/ui/RecordPage.h"

#include <optional>

class Database;
class MembersModel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TOmAdd;

// Chapter 1 of the record window: the members of the position for the year, the remarks of the
// selected member, and "Adau&ga persoana", "Modi&fica persoana", "St&erge persoana".
class MembersPage : public RecordPage {
    Q_OBJECT
public:
    explicit MembersPage(Database& db, QWidget* parent = nullptr);

    void load(const PositionRow* position, int year) override;
    void setReadOnly(bool readOnly) override;

    QTableView* SMDBGrid1 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QWidget* OmPanel = nullptr; // the member commands, hidden in read-only mode
    QPushButton* AddOmB = nullptr;
    QPushButton* ModiOmB = nullptr;
    QPushButton* DelOmB = nullptr;
    QPushButton* Button1 = nullptr; // "Tipareste": the member list to a spreadsheet
    TOmAdd* dialog() const { return m_dialog; }
    MembersModel* model() const { return m_model; }

    // The chapter row selected in the grid; 0 when none.
    int selectedRand() const;
    void selectRand(int rand);

    void AddOmBClick();
    void ModiOmBClick();
    void DelOmBClick();
    void Button1Click();

private:
    void reload(int selectRand);
    void showRemarks();

    Database& m_db;
    MembersModel* m_model = nullptr;
    TOmAdd* m_dialog = nullptr;
    std::optional<PositionRow> m_position;
    qint64 m_idid = 0;
    int m_year = 0;
};
