#pragma once

#include "households/RegisterCheck.h"

#include <QDialog>
#include <functional>

class Database;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Verificare registru": the register check of the working year for a locality, type and volume
// (or all), its findings grouped by position with a count per kind. Enter or a double click opens
// the record window on the finding's position and chapter; a position is re-checked alone after it
// was fixed. Reads only, so it is open in read-only work too.
class TVerificare : public QDialog {
    Q_OBJECT
public:
    // Opens the record window on a position (IDID) and a page of it (0: the window's first page).
    using OpenRecord = std::function<void(qint64 idid, int page)>;

    TVerificare(Database& db, OpenRecord openRecord, QWidget* parent = nullptr);

    // Shows the window modally for the working year.
    void Run(int year);
    // What Run does before its modal run: for tests and pictures.
    void prepare(int year);

    // Checks the chosen positions and lists the findings.
    void check();
    // Checks again the position of the selected finding and replaces its findings.
    void recheckPosition();
    // Writes the findings listed to a workbook and opens it.
    void exportList();
    // Opens the record window on the selected finding.
    void openSelected();

    const QList<CheckFinding>& findings() const { return m_findings; }

    QComboBox* LocalitC = nullptr;
    QComboBox* TipC = nullptr;
    QComboBox* VolumC = nullptr;
    QPushButton* VerificaB = nullptr;
    QProgressBar* Bar = nullptr;
    QTreeWidget* Lista = nullptr;
    QLabel* Numarare = nullptr;
    QPushButton* ReverificaB = nullptr;
    QPushButton* ExportaB = nullptr;
    QPushButton* InchideB = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillLocalities();
    void fillTypes();
    void fillVolumes();
    CheckSelection selection() const;
    void showFindings();
    // Lists a position's findings under its row, the first time it is opened.
    void fillPosition(QTreeWidgetItem* group);
    const CheckFinding* findingOf(const QTreeWidgetItem* item) const;
    qint64 selectedPosition() const;

    Database& m_db;
    OpenRecord m_openRecord;
    int m_year = 0;
    CheckSelection m_checked;
    QList<CheckFinding> m_findings;
};
