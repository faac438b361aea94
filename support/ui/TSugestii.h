#pragma once

#include "support/Suggestion.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Trimitere sugestie": the sender's details and the suggestion, sent to the makers. Created
// once and reused, so a suggestion that could not be sent is still there the next time.
class TSugestii : public QDialog {
    Q_OBJECT
public:
    explicit TSugestii(QWidget* parent = nullptr);

    // Fills the sender's details, runs the form; true when the suggestion arrived.
    bool Run();

    QLineEdit* nume = nullptr;
    QLineEdit* telefon_fax = nullptr;
    QLineEdit* mail = nullptr;
    QLineEdit* comuna = nullptr;
    QPlainTextEdit* produs = nullptr;
    QPushButton* TrimiteB = nullptr;
    QPushButton* RenuntB = nullptr;

    SuggestionFields fields() const;
    // The details remembered from the last suggestion; the town hall's locality when none.
    void fillSender();
    // What "&Trimite sugestia" does; exposed so a test drives it without a modal loop.
    void send();

private:
    bool m_delivered = false;
};
