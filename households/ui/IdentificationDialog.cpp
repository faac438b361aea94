#include "households/ui/IdentificationDialog.h"

#include "app/AppState.h"
#include "app/TextFormat.h"
#include "app/ui/Present.h"
#include "households/ui/PersonFields.h"
#include "households/ui/TCNPEdit.h"
#include "households/ui/TNumericF.h"
#include "households/ui/UpperCaseValidator.h"
#include "store/Schema.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fields kept as typed (streets, floors); every other text field types capitals.
bool mixedCase(const QString& name) {
    return name.startsWith(QLatin1String("Strada")) || name.startsWith(QLatin1String("Etaj"));
}

bool isList(const QString& name) {
    static const QStringList lists = {"Strada1", "Etaj1",   "Jud2",  "Loc2",  "Strada2", "Etaj2", "Jud3",
                                      "Loc3",    "Strada3", "Etaj3", "EtajR", "Jud4",    "Etaj4"};
    return lists.contains(name);
}

int maxLength(const QString& name) {
    if (name == QLatin1String("Nume3") || name == QLatin1String("Nume4"))
        return 32;
    // The code columns are 8 wide; a longer number could not be kept whole.
    if (name.startsWith(QLatin1String("Siruta")))
        return 8;
    const Column* c = Schema::table("IDENTIFICARE").column(name.toUpper());
    return c ? c->width : 32;
}

} // namespace

IdentificationDialog::IdentificationDialog(Database& db, const QString& objectName, QWidget* parent)
    : FormDialog(objectName, QStringLiteral("Date de identificare"), parent), m_db(db) {
    title()->setText(QStringLiteral("Modificare Date de identificare"));
}

QGroupBox* IdentificationDialog::panel(const QString& name, const QString& title, QGridLayout*& grid) {
    auto* box = new QGroupBox(title, this);
    box->setObjectName(name);
    grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    addBelow(box);
    return box;
}

QWidget* IdentificationDialog::addField(QGridLayout* grid, int row, int column, const QString& caption,
                                        const QString& name, int span) {
    QWidget* control = nullptr;
    if (name == QLatin1String("CNP1") || name == QLatin1String("CUIR")) {
        auto* e = new TCNPEdit(this);
        e->setAcceptGol(true);
        control = e;
    } else if (name.startsWith(QLatin1String("Siruta"))) {
        // A SIRUTA code is a whole number: digits only, no separator, no sign.
        auto* e = new TNumericF(maxLength(name), 0, this);
        e->setMaxLength(maxLength(name));
        control = e;
    } else if (isList(name)) {
        auto* c = PersonFields::list(name, {}, true, this);
        c->lineEdit()->setMaxLength(maxLength(name));
        if (!mixedCase(name))
            c->lineEdit()->setValidator(new UpperCaseValidator(c));
        control = c;
    } else {
        control = PersonFields::edit(name, maxLength(name), !mixedCase(name), this);
    }
    control->setObjectName(name);
    m_fields.insert(name, control);
    auto* label = new QLabel(caption, this);
    label->setBuddy(control);
    grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(control, row, column + 1, 1, span);
    return control;
}

QString IdentificationDialog::fieldText(const QString& name) const {
    QWidget* w = m_fields.value(name);
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return {};
}

void IdentificationDialog::setFieldText(const QString& name, const QString& text) {
    QWidget* w = m_fields.value(name);
    if (auto* c = qobject_cast<QComboBox*>(w))
        PersonFields::selectText(c, text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
}

void IdentificationDialog::showSetup(const IdentificationSetup& setup) {
    m_codes = setup.codes;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        auto* c = qobject_cast<QComboBox*>(it.value());
        if (!c)
            continue;
        c->clear();
        if (it.key().startsWith(QLatin1String("Jud")))
            c->addItems(setup.counties);
        else
            c->addItems(setup.lists.value(it.key()));
        c->setEditText(QString());
    }
    // The stored codes are shown as stored: the locality lookup follows typing, not the filling.
    m_filling = true;
    for (auto it = setup.values.fields.cbegin(); it != setup.values.fields.cend(); ++it)
        setFieldText(it.key(), it.value());
    m_filling = false;
}

void IdentificationDialog::followLocality(const QString& localityControl, const QString& sirutaControl,
                                          bool writeBack) {
    if (m_filling)
        return;
    // Setting the code or the cleaned text may bring this handler back; that change is replayed
    // once the present one is done instead of being nested in it.
    if (m_localityBusy > 0) {
        if (!m_localityPending.contains(localityControl))
            m_localityPending << localityControl;
        return;
    }
    ++m_localityBusy;
    const QString typed = fieldText(localityControl);
    const QString cleaned = TextFormat::CleanText(typed);
    // The blank just typed between two words stays, or no locality of two words could be typed.
    const QString shown = !cleaned.isEmpty() && typed.endsWith(QLatin1Char(' ')) ? cleaned + QLatin1Char(' ') : cleaned;
    if (writeBack && shown != typed) {
        if (auto* c = qobject_cast<QComboBox*>(field(localityControl))) {
            const int caret = c->lineEdit()->cursorPosition();
            c->setEditText(shown);
            c->lineEdit()->setCursorPosition(std::min(caret, static_cast<int>(shown.size())));
        }
    }
    setFieldText(sirutaControl, Identification::sirutaFor(m_codes.value(localityControl), cleaned));
    --m_localityBusy;
    if (m_localityPending.removeAll(localityControl) > 0)
        followLocality(localityControl, sirutaControl, writeBack);
}

void IdentificationDialog::memorize(IdentificationInput input) {
    if (AppState::current().ReadOnlyMode)
        return;
    RuleResult checked;
    Guarded(this, [&] {
        checked = IdentificationRules::check(m_db, input, m_idid, m_year, AskMesaj);
        // The fields show the texts as they are kept (and a subunit's proposed data).
        m_filling = true;
        for (auto it = input.fields.cbegin(); it != input.fields.cend(); ++it)
            setFieldText(it.key(), it.value());
        m_filling = false;
        showPerson(input);
        if (!checked.ok) {
            Present(this, checked.message);
            return;
        }
        const CommandOutcome saved = Identification::save(m_db, m_idid, m_year, input);
        if (!saved.done) {
            Present(this, saved.message);
            return;
        }
        m_result = true;
        accept();
    });
}
