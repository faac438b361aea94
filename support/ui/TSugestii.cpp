#include "support/ui/TSugestii.h"

#include "app/AdminSettings.h"
#include "app/ui/EnterChain.h"
#include "app/ui/Present.h"
#include "app/ui/TContor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, bool upper) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    if (upper) {
        // Typed in capitals, wherever the cursor stands.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
            const int at = e->cursorPosition();
            e->setText(text.toUpper());
            e->setCursorPosition(at);
        });
    }
    return e;
}

} // namespace

TSugestii::TSugestii(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TSugestii"));
    setWindowTitle(QStringLiteral("Trimitere sugestie"));
    setModal(true);

    nume = lineEdit(this, "nume", 60, false);
    telefon_fax = lineEdit(this, "telefon_fax", 10, true);
    mail = lineEdit(this, "mail", 60, false);
    comuna = lineEdit(this, "comuna", 60, true);
    produs = new QPlainTextEdit(this);
    produs->setObjectName(QStringLiteral("produs"));
    produs->setTabChangesFocus(true);
    produs->setMinimumSize(420, 140);

    auto* phone = new QHBoxLayout;
    phone->addWidget(telefon_fax);
    phone->addWidget(new QLabel(QStringLiteral("exemplu. 0722222777"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Numele dvs."), nume);
    form->addRow(QStringLiteral("Telefon"), phone);
    form->addRow(QStringLiteral("Email"), mail);
    form->addRow(QStringLiteral("Localitate / Judet"), comuna);
    form->addRow(QStringLiteral("Sugestia dvs."), produs);

    TrimiteB = new QPushButton(QStringLiteral("&Trimite sugestia"), this);
    RenuntB = new QPushButton(QStringLiteral("&Renunt"), this);
    TrimiteB->setAutoDefault(false);
    RenuntB->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(TrimiteB);
    buttons->addWidget(RenuntB);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Enter in a one-line box moves on; the suggestion box takes Enter as a new line.
    new EnterChain(this, {nume, telefon_fax, mail, comuna, produs});
    connect(TrimiteB, &QPushButton::clicked, this, &TSugestii::send);
    connect(RenuntB, &QPushButton::clicked, this, &QDialog::reject);
}

SuggestionFields TSugestii::fields() const {
    SuggestionFields f;
    f.nume = nume->text();
    f.telefon_fax = telefon_fax->text();
    f.mail = mail->text();
    f.comuna = comuna->text();
    f.produs = produs->toPlainText().split(QLatin1Char('\n'));
    return f;
}

void TSugestii::fillSender() {
    const SuggestionFields saved = Suggestion::remembered();
    telefon_fax->setText(saved.telefon_fax);
    mail->setText(saved.mail);
    nume->setText(saved.nume);
    comuna->setText(saved.comuna);
    if (comuna->text().trimmed().isEmpty()) {
        const AdminSettings admin = AdminSettings::load();
        if (!admin.Comuna.trimmed().isEmpty())
            comuna->setText(
                (admin.Comuna + QStringLiteral(" / ") + AdminSettings::Counties().value(admin.Judet)).toUpper());
    }
}

bool TSugestii::Run() {
    m_delivered = false;
    Guarded(this, [this] { fillSender(); });
    nume->setFocus();
    exec();
    return m_delivered;
}

void TSugestii::send() {
    const SuggestionFields f = fields();
    if (const auto wrong = Suggestion::check(f)) {
        Present(this, *wrong);
        return;
    }
    // Without an address the form stays open with what was typed.
    if (Suggestion::endpoint().isEmpty()) {
        Present(this, Suggestion::notConfigured());
        return;
    }
    TContor::instance()->setText(QStringLiteral("Transmit mesajul..."));
    ShowProgress();
    const Suggestion::Sent sent = Suggestion::SendSuggestion(f, &TContor::showStage);
    HideProgress();
    m_delivered = sent.delivered;
    if (sent.delivered)
        produs->clear();
    accept();
    Present(parentWidget(), sent.message);
}
