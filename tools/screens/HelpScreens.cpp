// Pictures of the suggestion form and of the next-edition notice.

#include "tools/screens/ScreenTools.h"

#include "support/ui/TSugestii.h"
#include "support/ui/TVerNewF.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

bool suggestionForm(const QString& file) {
    TSugestii form;
    form.nume->setText(QStringLiteral("Ion Popescu"));
    form.telefon_fax->setText(QStringLiteral("0722222777"));
    form.mail->setText(QStringLiteral("registru@primaria-brebu.ro"));
    form.comuna->setText(QStringLiteral("BREBU / PRAHOVA"));
    form.produs->setPlainText(QStringLiteral("Ar fi de folos ca lista pe strazi sa arate si blocul si scara.\n"
                                             "Multumim pentru program!"));
    return saveWindow(&form, file);
}

bool newEditionNotice(const QString& file) {
    TVerNewF notice;
    return saveWindow(&notice, file);
}

const ScreenRegistrar suggestions{"sugestii", "condica de sugestii (TSugestii)", suggestionForm};
const ScreenRegistrar novamora{"novamora", "anuntul editiei noi (TVerNewF)", newEditionNotice};

} // namespace
