#pragma once

#include <QDialog>
#include <array>

class GradientPanel;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;

// The program's message dialog: a title in a coloured header, the message, and up to four
// buttons ("&Da", "&Nu", "&Renunt", "&OK") spread evenly over the bottom band.
class TErori : public QDialog {
    Q_OBJECT
public:
    explicit TErori(QWidget* parent = nullptr);

    // Shows one message modally and returns the pressed button's result: 6 "&Da", 7 "&Nu",
    // 2 "&Renunt", 1 "&OK"; Escape or closing the window gives 2. A mask that shows no button
    // returns 2 without showing anything.
    int showMessage(const QString& title, const QString& text, int buttons, int kind);

    // Fills the dialog for a message without showing it.
    void prepare(const QString& title, const QString& text, int buttons, int kind);

    GradientPanel* HeadPanel = nullptr;
    QLabel* Image1 = nullptr; // the kind's icon
    QLabel* Label1 = nullptr; // the title
    QScrollArea* EroScroll = nullptr;
    QLabel* EroText = nullptr;
    GradientPanel* BottomPanel = nullptr;
    QPushButton* BE1 = nullptr; // "&Da"
    QPushButton* BE2 = nullptr; // "&Nu"
    QPushButton* BE3 = nullptr; // "&Renunt"
    QPushButton* BE4 = nullptr; // "&OK"

public slots:
    void reject() override;

protected:
    // The underlined letter alone presses its button, as in the system's own dialogs.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::array<QPushButton*, 4> buttonsInOrder() const { return {BE1, BE2, BE3, BE4}; }
    void centreOnScreen();
};
