#pragma once

#include "app/ui/FormDialog.h"
#include "maintenance/CopyYear.h"

#include <QList>

class Database;
class QCheckBox;
class QComboBox;

// "Muta datele de pe un An pe altul": the source and target years, the positions and the
// chapters of a copy between years. The window is made once and kept, so the chapter boxes stay
// as the clerk left them; the lists are filled again at each opening.
class TMutaAnF : public FormDialog {
    Q_OBJECT
public:
    explicit TMutaAnF(Database& db, QWidget* parent = nullptr);

    // Fills the lists, selects the first year in both year lists and shows the window; true only
    // when "&Copie" accepted the choice.
    bool Run();
    // What was chosen, for the copy.
    CopyYear::Choice choice() const;

    QComboBox* DinAnul = nullptr;
    QComboBox* InAnul = nullptr;
    QComboBox* TipRA = nullptr;
    QComboBox* Localit = nullptr;
    QComboBox* Volum = nullptr;
    QComboBox* Poz = nullptr;
    QList<QCheckBox*> boxes; // CheckBox1 .. CheckBox19, in the order of the chapters

    static const QString All; // "* toate *"

public slots:
    void MemoButClick();

private:
    Database& m_db;
    bool m_accepted = false;
};
