#pragma once

#include <QDialog>

class Database;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDefAdev;
class TEliberate;
class TNumericF;
class TVenituriF;

// "Adeverinte": issues a certificate of the position shown in the record window on one of the
// defined types, defines, deletes and arranges the types, and lists the certificates issued.
class TAdeverintaF : public QDialog {
    Q_OBJECT
public:
    TAdeverintaF(Database& db, QWidget* parent = nullptr);

    // Loads the window for the position and the working year and runs it; afterwards remembers
    // who drew the certificates up and, when one was issued, the next number.
    void ShowCertificates(qint64 idid, int year);
    // What ShowCertificates does before and after the window runs (tests drive the window between).
    void LoadCertificateWindow(qint64 idid, int year);
    void finish();

    bool issued() const { return m_issued; }

    QComboBox* TipAdev = nullptr;
    QPushButton* AddModelBut = nullptr;
    QPushButton* Button2 = nullptr; // "&Sterge Modelul"
    QPushButton* Button3 = nullptr; // "&Aranjare Model"
    QPushButton* BitBtn1 = nullptr; // "A&jutor"
    TNumericF* NrAdev = nullptr;
    QDateEdit* DataAdev = nullptr;
    QPushButton* Button1 = nullptr; // "&Tarife Venituri anuale"
    TNumericF* NrChit = nullptr;
    QDateEdit* DataChit = nullptr;
    QComboBox* Titular = nullptr;
    QComboBox* Titular2 = nullptr;
    QComboBox* Calitate = nullptr;
    QPlainTextEdit* AlteMentiuni = nullptr;
    QLineEdit* Serveste = nullptr;
    QLineEdit* Intocmit = nullptr;
    QPushButton* ListButon = nullptr;
    QPushButton* EliberateBut = nullptr; // "Adeverinte &eliberate"
    QPushButton* CloseBut = nullptr;

    TDefAdev* defineDialog() const { return m_define; }
    TVenituriF* ratesDialog() const { return m_rates; }
    TEliberate* issuedDialog() const { return m_list; }

private:
    void fillTypes(const QString& select = {});
    void TipAdevChange();
    void AddModelButClick();
    void Button2Click();
    void Button3Click();
    void BitBtn1Click();
    void ListButonClick();

    Database& m_db;
    qint64 m_idid = 0;
    int m_year = 0;
    bool m_issued = false;
    QStringList m_holders;
    TDefAdev* m_define = nullptr;
    TVenituriF* m_rates = nullptr;
    TEliberate* m_list = nullptr;
};
