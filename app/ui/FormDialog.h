#pragma once

#include <QDialog>
#include <QList>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frame every parameter and record dialog shares: an optional large title, a grid of
// captions and controls, and "&Memoreaza" / "&Inchide" under it. Enter walks the fields in the
// order given, Tab follows the same order, Escape closes. The controls stay private to the
// dialog that builds them; tests reach them by object name.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(const QString& objectName, const QString& windowTitle, QWidget* parent = nullptr);

protected:
    // The large centred title above the grid, created on first use.
    QLabel* title();
    // A caption and its control on the next row; a wide control fills the control column.
    // Returns the grid row, so a unit can stand after the control in the third column.
    int addRow(const QString& caption, QWidget* control, bool wide = false);
    // A control across both columns (a name shown above the fields), centred unless told.
    void addSpanning(QWidget* control, Qt::Alignment alignment = Qt::AlignCenter);
    // A control in the control column with no caption (a check box under the fields).
    void addUnder(QWidget* control);
    // A block of its own (a group of controls) under the grid, above the buttons.
    void addBelow(QWidget* block, int stretch = 0);
    QGridLayout* grid() const { return m_grid; }

    // Enter walks `fields` and then "&Memoreaza"; Tab goes the same way and on to "&Inchide",
    // or, for a dialog whose Tab order its clerks know as it was made, stays in that order.
    // With `lastFieldPresses`, Enter on the last field saves at once.
    enum class Tab { AlongFields, AsMade };
    void walkFields(const QList<QWidget*>& fields, bool lastFieldPresses = false, Tab tab = Tab::AlongFields);

    // A dialog that chooses rather than stores ("&Am ales" / "&Renunt"): other captions for the
    // two buttons and, when given, another object name for the second.
    void setButtonTexts(const QString& save, const QString& close, const QString& closeName = {});
    // A button of the dialog's own on the left of the button row ("&Goleste casutele").
    void addButtonLeft(QPushButton* button);
    // A dialog with a list that grows with the window, instead of one sized to its fields.
    void setResizable();

    QPushButton* saveButton() const { return m_save; }
    QPushButton* closeButton() const { return m_close; }

private:
    QVBoxLayout* m_layout = nullptr;
    QGridLayout* m_grid = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    int m_rows = 0;
};
