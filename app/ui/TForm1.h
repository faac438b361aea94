#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The splash shown while the program starts: picture, version, what is being done, progress.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void setLabel(const QString& text);
    void setProgress(int value, int maximum);

    QLabel* Ver1 = nullptr;
    QLabel* Ver2 = nullptr;
    QLabel* Label = nullptr;
    QProgressBar* Bar = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
