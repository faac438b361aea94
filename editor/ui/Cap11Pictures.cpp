#include "editor/ui/Cap11Pictures.h"

#include "app/Platform.h"
#include "app/ui/Pickers.h"
#include "app/ui/Present.h"
#include "households/Pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

Cap11Pictures::Cap11Pictures(Database& db, QLabel* fileLabel, QWidget* parent)
    : QWidget(parent), m_db(db), m_label(fileLabel) {
    setObjectName(QStringLiteral("Cap11Pictures"));
    auto make = [this](const char* name, const char* text, const char* hint) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(hint));
        return b;
    };
    AddPozaCap11 = make("AddPozaCap11", "Alege o poza", "Alege o poza pentru parcela selectata.");
    DelPozaCap11 = make("DelPozaCap11", "Sterge poza", "Sterge poza atasata.");
    ShowPozaCap11 = make("ShowPozaCap11", "Arata poza", "Arata poza atasata.");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Poza :"), this));
    row->addWidget(AddPozaCap11);
    row->addWidget(DelPozaCap11);
    row->addWidget(ShowPozaCap11);
    row->addStretch();

    connect(AddPozaCap11, &QPushButton::clicked, this, &Cap11Pictures::AddPozaCap11Click);
    connect(DelPozaCap11, &QPushButton::clicked, this, &Cap11Pictures::DelPozaCap11Click);
    connect(ShowPozaCap11, &QPushButton::clicked, this, &Cap11Pictures::ShowPozaCap11Click);
    display(QString());
}

void Cap11Pictures::load(qint64 idid, int year, const QString& file) {
    m_idid = idid;
    m_year = year;
    display(file);
}

void Cap11Pictures::setReadOnly(bool readOnly) {
    AddPozaCap11->setVisible(!readOnly);
    DelPozaCap11->setVisible(!readOnly);
}

void Cap11Pictures::display(const QString& file) {
    m_label->setText(file.trimmed());
    const bool any = !file.trimmed().isEmpty();
    AddPozaCap11->setEnabled(m_idid > 0);
    DelPozaCap11->setEnabled(m_idid > 0 && any);
    ShowPozaCap11->setEnabled(any);
}

void Cap11Pictures::AddPozaCap11Click() {
    if (m_idid <= 0)
        return;
    const QString file = Pickers::openFileName(this, Pictures::PickTitle, QString());
    if (file.isEmpty())
        return;
    bool attached = false;
    if (Guarded(this,
                [&] {
                    attached = Pictures::attachCap11(m_db, m_idid, m_year, file,
                                                     [this](const UserMessage& m) { Present(this, m); });
                }) &&
        attached) {
        display(file);
        emit fileChanged(file);
    }
}

void Cap11Pictures::DelPozaCap11Click() {
    if (m_idid <= 0)
        return;
    bool detached = false;
    if (Guarded(this, [&] { detached = Pictures::detachCap11(m_db, m_idid, m_year, AskMesaj); }) && detached) {
        display(QString());
        emit fileChanged(QString());
    }
}

void Cap11Pictures::ShowPozaCap11Click() {
    Pictures::Dialogs dialogs;
    dialogs.tell = [this](const UserMessage& m) { Present(this, m); };
    dialogs.open = [](const QString& file) { return Platform::ShellOpen(file); };
    Pictures::viewCap11(m_label->text(), dialogs);
}
