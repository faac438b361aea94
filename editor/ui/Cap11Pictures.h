#pragma once

#include <QWidget>

class Database;
class QLabel;
class QPushButton;

// The picture of chapter 11 (the buildings) of a position and year: "Alege o poza", "Sterge poza"
// and "Arata poza" beside the page's label that names the file.
class Cap11Pictures : public QWidget {
    Q_OBJECT
public:
    // `fileLabel` is the page's own label of the loaded file, kept up to date by the buttons.
    Cap11Pictures(Database& db, QLabel* fileLabel, QWidget* parent = nullptr);

    // The position, year and picture file the page loaded (no position: 0).
    void load(qint64 idid, int year, const QString& file);
    void setReadOnly(bool readOnly);

    QPushButton* AddPozaCap11 = nullptr;
    QPushButton* DelPozaCap11 = nullptr;
    QPushButton* ShowPozaCap11 = nullptr;

    void AddPozaCap11Click();
    void DelPozaCap11Click();
    void ShowPozaCap11Click();

signals:
    void fileChanged(const QString& file);

private:
    void display(const QString& file);

    Database& m_db;
    QLabel* m_label;
    qint64 m_idid = 0;
    int m_year = 0;
};
