#pragma once

#include <QLineEdit>

// The personal numeric code edit: at most 13 digits, typed only through its own key handling
// (digits of either keyboard part, Backspace, Delete; every other key is ignored, pasting too).
class TCNPEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool AcceptGol READ acceptGol WRITE setAcceptGol)
public:
    explicit TCNPEdit(QWidget* parent = nullptr);

    bool acceptGol() const { return m_acceptGol; }
    void setAcceptGol(bool accept) { m_acceptGol = accept; }

    bool GetCorect() const;
    QString GetSex() const;
    QDate GetNascutLa() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool m_acceptGol = false;
};
