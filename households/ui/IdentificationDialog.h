#pragma once

#include "households/Identification.h"

#include "app/ui/FormDialog.h"

#include <QHash>

class Database;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCNPEdit;

// What the two identification dialogs share: block fields reached by their control names, the
// drop-down lists, the locality-to-SIRUTA lookup and the save. Created once and reused.
class IdentificationDialog : public FormDialog {
    Q_OBJECT
public:
    // The control of a block field ("Strada1", "Loc3", "CUIR"); null when the dialog has none.
    QWidget* field(const QString& name) const { return m_fields.value(name); }
    QString fieldText(const QString& name) const;
    void setFieldText(const QString& name, const QString& text);

protected:
    IdentificationDialog(Database& db, const QString& objectName, QWidget* parent);

    // Builders: a control for a block field under its name, added to the grid with its caption.
    QWidget* addField(QGridLayout* grid, int row, int column, const QString& caption, const QString& name,
                      int span = 1);
    // A titled box of fields under the title, in the order made.
    QGroupBox* panel(const QString& name, const QString& title, QGridLayout*& grid);

    // Shows the setup's block fields and lists.
    void showSetup(const IdentificationSetup& setup);
    // The SIRUTA field follows the locality typed, from the list opened for it.
    void followLocality(const QString& localityControl, const QString& sirutaControl, bool writeBack);
    // Runs the checks and, when they pass, saves; the dialog closes only then.
    void memorize(IdentificationInput input);
    virtual void showPerson(const IdentificationInput& input) = 0;

    Database& m_db;
    qint64 m_idid = 0;
    int m_year = 0;
    int m_tipra = 0;
    bool m_result = false;

private:
    QHash<QString, QWidget*> m_fields;
    QHash<QString, QList<LocalityCode>> m_codes;
    int m_localityBusy = 0;
    bool m_filling = false;
    QStringList m_localityPending;
};
