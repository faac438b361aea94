#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The progress window of long operations: a caption and a bar, over a disabled main window.
class TContor : public QWidget {
    Q_OBJECT
public:
    static TContor* instance();

    QLabel* Descr = nullptr;
    QProgressBar* Bar = nullptr;

    void setText(const QString& text);
    // Progress of a long operation in stages: the stage's text, the bar at done of total.
    static void showStage(const QString& stage, int done, int total);
    void setMaximum(int maximum);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit TContor(QWidget* parent = nullptr);
    friend void ShowProgress();
    friend void HideProgress();
    QPointer<QWidget> m_disabled;
    bool m_busyCursor = false;
};

void ShowProgress();
void StepProgress();
void HideProgress();
