#include "tools/screens/ScreenTools.h"

#include "app/AppState.h"
#include "households/DemoRegister.h"
#include "store/TableCreator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWidget>
#include <cstdio>

QList<Screen>& registeredScreens() {
    static QList<Screen> list;
    return list;
}

// Under a virtual display there is no window manager, so the caption the user would see is
// drawn above the window's contents.
static QImage withCaption(QWidget* w, const QImage& content) {
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return content;
    QStyle* style = w->style();
    const int barHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    QImage framed(content.width() + 2, content.height() + barHeight + 1, QImage::Format_RGB32);
    framed.fill(w->palette().color(QPalette::Dark));
    QPainter p(&framed);
    QStyleOptionTitleBar bar;
    bar.initFrom(w);
    bar.rect = QRect(1, 0, content.width(), barHeight);
    bar.text = w->windowTitle();
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    bar.titleBarState = Qt::WindowActive;
    bar.state |= QStyle::State_Active | QStyle::State_Enabled;
    bar.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
    bar.icon = QIcon();
    style->drawComplexControl(QStyle::CC_TitleBar, &bar, &p, w);
    p.drawImage(1, barHeight, content);
    return framed;
}

bool saveImage(QWidget* w, const QString& file) {
    const QImage image = withCaption(w, w->grab().toImage()).convertToFormat(QImage::Format_RGB888);
    // For PNG a quality of 0 asks for the strongest compression.
    if (!image.save(file, "PNG", 0)) {
        std::fprintf(stderr, "Nu pot scrie %s\n", qPrintable(file));
        return false;
    }
    return true;
}

void settle(QWidget* w) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300 && !w->isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A window that is simply shown.
bool saveWindow(QWidget* w, const QString& file) {
    w->show();
    settle(w);
    return saveImage(w, file);
}

// A window that runs modally inside `run`: it is saved and closed as soon as it appears.
bool saveModal(const QString& file, const std::function<void()>& run) {
    bool saved = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        poll.stop();
        settle(w);
        saved = saveImage(w, file);
        w->close();
    });
    poll.start();
    run();
    return saved;
}

SampleRegister::SampleRegister(int positions) {
    AppState::current().DataDir = dir.path();
    AppState::current().WindowsDir = dir.path();
    AppState::current().ReadOnlyMode = false;
    db = std::make_unique<Database>(dir.path());
    TableCreator::createMissingTables(*db);
    DemoRegister::generate(*db, {positions, 7, 3, 15});
}

qint64 SampleRegister::firstPosition() {
    return db->scalar(QStringLiteral("SELECT MIN(IDID) FROM IDENTIFICARE")).toLongLong();
}
