#pragma once

#include "documents/IssuedCertificates.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// "Adeverinte eliberate": the certificates issued in the working year, as kept in the data folder,
// with their number, date, type, holder and position; one is opened or its path copied.
class TEliberate : public QDialog {
    Q_OBJECT
public:
    explicit TEliberate(QWidget* parent = nullptr);

    void showYear(int year);
    // Fills the list without running the window.
    void load(int year);
    QString selectedFile() const;

    QTableWidget* Lista = nullptr;
    QPushButton* DeschideBut = nullptr;
    QPushButton* CopiazaBut = nullptr;
    QPushButton* CloseBut = nullptr;

private:
    QList<IssuedCertificates::Entry> m_entries;
};
