#pragma once

#include "households/PersonEntry.h"

#include "app/ui/FormDialog.h"

#include <optional>

class Database;
class PersonFilterModel;
class PersonSearchModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TCNPEdit;

// The search window ("Cautare"): every person of the year with the position that holds it,
// narrowed as the user types. The year's persons are read once when it opens and filtered in
// memory. Created once and reused; the check boxes keep their state between uses.
class TOmFind : public FormDialog {
    Q_OBJECT
public:
    explicit TOmFind(Database& db, QWidget* parent = nullptr);

    // The one search window of a top-level window (made at its first use), so every command of
    // the record window finds persons through the same window and the same check boxes.
    static TOmFind* of(Database& db, QWidget* window);

    // Shows the persons of the year; the chosen person's position, none when nothing was chosen.
    std::optional<qint64> pick(int year);
    // The same, offering the heads of household only, the deceased included: a position is chosen
    // by whoever heads it (a parcel's lessee, the position a parcel moves to).
    std::optional<qint64> pickHousehold(int year);
    // The person chosen by the last pick (its locality, type, volume, position and name).
    const std::optional<PersonEntry>& chosen() const { return m_chosen; }

    PersonFilterModel* filterModel() const { return m_filter; }

    // "&Am ales": the person of the current row; a hint when the list shows none.
    void MemoButClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FiltruRapid();
    // Selects the person of a loaded row again when the filter still shows it, else the first row.
    void reselect(int sourceRow);

    QLineEdit* NumeP = nullptr;
    TCNPEdit* CNP = nullptr;
    QLineEdit* NumeG = nullptr;
    QLineEdit* Strada = nullptr;
    QLineEdit* Nr = nullptr;
    QComboBox* LocDom = nullptr;
    QCheckBox* DoarCapi = nullptr;
    QCheckBox* SiDecedati = nullptr;
    QLabel* LiniiAfisate = nullptr;
    QTableView* SMDBGrid3 = nullptr;

    Database& m_db;
    PersonSearchModel* m_persons = nullptr;
    PersonFilterModel* m_filter = nullptr;
    std::optional<PersonEntry> m_chosen;
    bool m_filtering = false;
};
