#pragma once

#include "editor/ui/RecordPage.h"

class Database;
class QPlainTextEdit;
class QPushButton;
class TObsEdit;

// A page of free text (chapters 12 and 13), read-only, and "M&odifica Mentiunile", which edits it
// in TObsEdit and saves it at once when confirmed.
class NotesPage : public RecordPage {
    Q_OBJECT
public:
    // `chapter` is the page whose text is kept, `code` the chapter's printed number, which names
    // the controls ("Cap12R", "Cap12But"), and `title` the title above the page and the editor.
    NotesPage(Database& db, int chapter, const QString& code, const QString& title, QWidget* parent = nullptr);

    void load(const PositionRow* position, int year) override;
    void setReadOnly(bool readOnly) override;
    bool followsEveryMove() const override { return true; }

    int chapter() const { return m_chapter; }
    qint64 idid() const { return m_idid; }
    QString title() const override { return m_title; }
    QStringList lines() const;

    // "M&odifica Mentiunile". Returns true when a new text was stored.
    bool Cap12ButClick();
    // Stores `lines` as the chapter's text and shows them; false (after the message) on failure.
    bool saveLines(const QStringList& lines);

    QPlainTextEdit* text() const { return m_text; }
    QPushButton* button() const { return m_button; }
    TObsEdit* editor();

private:
    void applyReadOnly();

    Database& m_db;
    QString m_title;
    int m_chapter;
    QPlainTextEdit* m_text;
    QPushButton* m_button;
    TObsEdit* m_editor = nullptr; // created at the first use, then kept
    qint64 m_idid = 0;
    QString m_logPrefix;
    bool m_readOnly = false;
};
