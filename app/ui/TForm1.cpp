#include "app/ui/TForm1.h"

#include "app/AppState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// "ver. 1.0138": the integer part, then the build padded to four digits.
QString versionLabel() {
    const double v = AppState::current().ProgramVersion.toDouble();
    const int whole = static_cast<int>(v);
    const int build = static_cast<int>(qRound((v - whole) * 10000));
    return QStringLiteral("ver. %1.%2").arg(whole).arg(build, 4, 10, QLatin1Char('0'));
}
} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
    setObjectName(QStringLiteral("TForm1"));
    setFixedSize(480, 300);
    setCursor(Qt::WaitCursor);

    // Two overlaid labels give the version a shadow.
    Ver2 = new QLabel(versionLabel(), this);
    Ver1 = new QLabel(versionLabel(), this);
    QFont vf = font();
    vf.setPointSize(11);
    vf.setBold(true);
    Ver1->setFont(vf);
    Ver2->setFont(vf);
    Ver1->setStyleSheet(QStringLiteral("color: #fff8dc;"));
    Ver2->setStyleSheet(QStringLiteral("color: #203020;"));
    Ver1->move(width() - 130, 150);
    Ver2->move(width() - 129, 151);

    Label = new QLabel(QStringLiteral("Incarcare date"), this);
    Label->setStyleSheet(QStringLiteral("color: white;"));
    Label->setGeometry(20, height() - 62, width() - 40, 20);
    Bar = new QProgressBar(this);
    Bar->setRange(0, 100);
    Bar->setValue(0);
    Bar->setTextVisible(false);
    Bar->setGeometry(20, height() - 38, width() - 40, 14);

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm1::setLabel(const QString& text) {
    Label->setText(text);
    QCoreApplication::processEvents();
}

void TForm1::setProgress(int value, int maximum) {
    Bar->setMaximum(qMax(1, maximum));
    Bar->setValue(qBound(0, value, qMax(1, maximum)));
    QCoreApplication::processEvents();
}

void TForm1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(86, 128, 60));
    g.setColorAt(0.55, QColor(146, 168, 78));
    g.setColorAt(1, QColor(70, 52, 28));
    p.fillRect(rect(), g);
    // Furrows of a field, drawn in perspective.
    p.setPen(QPen(QColor(255, 255, 255, 28), 2));
    for (int i = -12; i <= 12; ++i)
        p.drawLine(width() / 2 + i * 8, 120, width() / 2 + i * 60, height());
    QFont title = font();
    title.setPointSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(30, 40, 20));
    p.drawText(QRect(3, 33, width(), 80), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Velmora"));
    p.setPen(QColor(255, 250, 230));
    p.drawText(QRect(0, 30, width(), 80), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Velmora"));
    QFont sub = font();
    sub.setPointSize(13);
    p.setFont(sub);
    p.drawText(QRect(0, 105, width(), 30), Qt::AlignHCenter, QStringLiteral("Registrul agricol 2010 - 2014"));
    p.setPen(QColor(255, 255, 255, 120));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
