#pragma once

#include <QLineEdit>
#include <functional>

// The editor of one chapter grid cell: every typed or pasted character is first put to the
// cell's filter, and a refused one never reaches the text. Backspace always works. Up and Down
// are left to the grid, which takes the value and moves.
class ChapterCellEdit : public QLineEdit {
    Q_OBJECT
public:
    using Filter = std::function<bool(QChar)>;
    explicit ChapterCellEdit(Filter filter, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool acceptsAll(const QString& text) const;

    Filter m_filter;
};
