#pragma once

#include "documents/CertificateTypes.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TNumericF;

// "Definire Adeverinta Noua": a certificate type's name, stamp duty, purpose and the chapters its
// model lists; also opens the base model for editing and puts the original one back.
class TDefAdev : public QDialog {
    Q_OBJECT
public:
    explicit TDefAdev(QWidget* parent = nullptr);

    // Empties the fields and runs the dialog; the definition when "&Memoreaza" accepted it.
    // `existing`: the names of the types already defined.
    std::optional<CertificateTypes::Definition> DefineCertificate(const QStringList& existing);

    QLineEdit* TipAdev = nullptr;
    TNumericF* TaxaT = nullptr;
    QLineEdit* Serveste = nullptr;
    QList<QCheckBox*> CheckBoxes; // CheckBox1 .. CheckBox22
    QPushButton* MemoBut = nullptr;
    QPushButton* RenuntBut = nullptr;
    QPushButton* Button3 = nullptr; // "&Editeaza Matrita"
    QPushButton* Button1 = nullptr; // "&Refa Matrita initiala"

private:
    void MemoButClick();
    void Button3Click();
    void Button1Click();

    QStringList m_existing;
    CertificateTypes::Definition m_definition;
};
