#include "editor/ui/NotesPage.h"

#include "app/AppState.h"
#include "app/ui/Present.h"
#include "editor/ChapterLoad.h"
#include "editor/ChapterSave.h"
#include "editor/ui/TObsEdit.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

NotesPage::NotesPage(Database& db, int chapter, const QString& code, const QString& title, QWidget* parent)
    : RecordPage(parent), m_db(db), m_title(title), m_chapter(chapter) {
    const QString& n = code;
    setObjectName(QStringLiteral("P%1").arg(chapter));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Cap%1R").arg(n));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_button = new QPushButton(QStringLiteral("M&odifica Mentiunile"), this);
    m_button->setObjectName(QStringLiteral("Cap%1But").arg(n));
    m_button->setToolTip(QStringLiteral("Modifica Mentiunile cu privire la situatia juridica."));
    m_button->setAutoDefault(false);
    connect(m_button, &QPushButton::clicked, this, &NotesPage::Cap12ButClick);

    auto* commands = new QHBoxLayout;
    commands->setContentsMargins(0, 0, 0, 0);
    commands->addWidget(m_button);
    commands->addStretch(1);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_text, 1);
    box->addLayout(commands);
    applyReadOnly();
}

QStringList NotesPage::lines() const {
    const QString t = m_text->toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

TObsEdit* NotesPage::editor() {
    if (!m_editor)
        m_editor = new TObsEdit(this);
    return m_editor;
}

void NotesPage::load(const PositionRow* position, int year) {
    Q_UNUSED(year); // the text is one for all years
    applyReadOnly();
    m_idid = position ? position->idid : 0;
    m_logPrefix = position ? ChapterSave::logPrefix(*position) : QString();
    m_text->setPlainText(m_idid
                             ? ChapterLoad::LoadNotes(m_db, m_chapter, m_idid, AppState::current().FieldSeparator.at(0))
                                   .join(QLatin1Char('\n'))
                             : QString());
    m_button->setEnabled(m_idid != 0 && !m_readOnly && !AppState::current().ReadOnlyMode);
}

void NotesPage::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    applyReadOnly();
}

void NotesPage::applyReadOnly() {
    m_button->setEnabled(!m_readOnly && !AppState::current().ReadOnlyMode && m_idid != 0);
}

bool NotesPage::Cap12ButClick() {
    if (m_idid == 0 || m_readOnly || AppState::current().ReadOnlyMode)
        return false;
    TObsEdit* e = editor();
    e->setTitle(title());
    e->setLines(lines());
    if (!e->EditText())
        return false;
    return saveLines(e->lines());
}

bool NotesPage::saveLines(const QStringList& lines) {
    BusySpell busy(host(), 1);
    const bool saved = Guarded(
        window(),
        [&] {
            ChapterSave::SaveNotes(m_db, m_chapter, m_idid, lines, m_logPrefix,
                                   AppState::current().FieldSeparator.at(0));
        },
        [&](const std::exception& e) {
            // The window takes input again before the message, so the clerk can answer it.
            busy.end();
            return ChapterSave::failureMessage(e);
        });
    busy.end();
    if (!saved)
        return false;
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
    return true;
}
