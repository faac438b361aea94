#pragma once

#include <QDialog>

class ActionLogModel;
class BandHeader;
class Database;
class QLabel;
class QPushButton;
class QTableView;

// "Istoric modificari date": the action log, oldest entry first, read-only. The log is read
// again each time the window is shown.
class TLogView : public QDialog {
    Q_OBJECT
public:
    explicit TLogView(Database& db, QWidget* parent = nullptr);

    QLabel* Titlu = nullptr;
    QTableView* LogGrid = nullptr;
    BandHeader* GridHeader = nullptr;
    QPushButton* InchideB = nullptr;
    ActionLogModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ActionLogModel* m_model = nullptr;
};
