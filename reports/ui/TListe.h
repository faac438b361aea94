#pragma once

#include "app/ui/FormDialog.h"
#include "reports/ConditionList.h"

class Database;
class QComboBox;
class QRadioButton;
class QTableWidget;
class TFiltruAdd;

// "Liste Diverse": the conditions of a list on chapter cells, all or at least one of which must
// hold, and the locality and type it is narrowed to. The conditions live while the window is
// open; the list itself is the logic's (ConditionList).
class TListe : public FormDialog {
    Q_OBJECT
public:
    explicit TListe(Database& db, QWidget* parent = nullptr);

    // Starts with no conditions and the localities read anew, and shows the window modally for
    // the working year.
    void ShowListsWindow(int year);
    // What ShowListsWindow does before its modal run: for tests and pictures.
    void prepare(int year);

    // "A&dauga Conditie": asks the condition dialog; refused past 1000 conditions.
    void Button1Click();
    // "&Sterge Conditie": deletes the chosen condition, without a question.
    void Button2Click();
    // "&Arata Lista": writes the list and opens it; a refusal or failure is told.
    void MemoButClick();

    // The choices as they stand: conditions in the order they were added.
    ConditionListChoices choices() const;
    // A condition as the dialog gave it, with its identifier; for the button and for tests.
    void addCondition(const ListCondition& condition);

    static const QString Any; // "* indiferent *"

private:
    void showConditions();

    Database& m_db;
    int m_year = 0;
    QList<qint64> m_ids; // IDFIL of each condition, never reused
    QList<ListCondition> m_conditions;
    TFiltruAdd* m_dialog = nullptr;
    QComboBox* Localit = nullptr;
    QComboBox* TipRA = nullptr;
    QTableWidget* SMDBGrid3 = nullptr;
    QRadioButton* ConditiiObligatorii = nullptr;
    QRadioButton* MacarUna = nullptr;
};
