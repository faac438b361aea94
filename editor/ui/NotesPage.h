#pragma once

#include "editor/ui/RecordPage.h"

class Database;
class QPlainTextEdit;
class QPushButton;
class TObsEdit;

// Pages 22 and 23: the free text of chapter 12 ("Cap12R") or 13 ("Cap13R"), read-only, and
// "M&odifica Mentiunile", which edits it in TObsEdit and saves it at once when confirmed.
class NotesPage : public RecordPage {
    Q_OBJECT
public:
    // `chapter` is 22 or 23; throws std::out_of_range for another.
    NotesPage(Database& db, int chapter, QWidget* parent = nullptr);

    void load(const PositionRow* position, int year) override;
    void setReadOnly(bool readOnly) override;
    bool followsEveryMove() const override { return true; }

    int chapter() const { return m_chapter; }
    qint64 idid() const { return m_idid; }
    // The title the editor shows: "Cap. 12 - Modificari ..." or "Cap. 13 - Mentiuni speciale".
    QString title() const override;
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
    int m_chapter;
    QPlainTextEdit* m_text;
    QPushButton* m_button;
    TObsEdit* m_editor = nullptr; // created at the first use, then kept
    qint64 m_idid = 0;
    QString m_logPrefix;
    bool m_readOnly = false;
};
