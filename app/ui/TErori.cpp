#include "app/ui/TErori.h"

#include "app/MessageLayout.h"
#include "app/ui/GradientPanel.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int DialogWidth = 339;
constexpr int DialogHeight = 171;
constexpr int HeadHeight = 46;
constexpr int BottomHeight = 41;
constexpr int ButtonHeight = 25;
constexpr int Renunt = 2; // the result of Escape and of a message without buttons

QStyle::StandardPixmap pixmapOf(MessageLayout::Icon icon) {
    switch (icon) {
    case MessageLayout::Icon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MessageLayout::Icon::Information:
        return QStyle::SP_MessageBoxInformation;
    case MessageLayout::Icon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case MessageLayout::Icon::Error:
        break;
    }
    return QStyle::SP_MessageBoxCritical;
}

// Texts written for the old system break lines with a bare carriage return.
QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A word wider than the text area (a folder path in a detail line) would be cut at its edge: it
// gets invisible break points, so it wraps like the rest of the text and is read whole.
QString breakableWords(const QString& text, const QFontMetrics& fm, int width) {
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString w = m.captured();
        if (fm.horizontalAdvance(w) <= width) {
            out += w;
        } else {
            for (qsizetype i = 0; i < w.size(); ++i) {
                out += w.at(i);
                if (i + 1 < w.size() && !w.at(i).isHighSurrogate())
                    out += QChar(0x200B); // zero width space
            }
        }
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

} // namespace

TErori::TErori(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TErori"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(DialogWidth, DialogHeight);
    setModal(true);

    HeadPanel = new GradientPanel(this);
    HeadPanel->setGeometry(0, 0, DialogWidth, HeadHeight);
    Image1 = new QLabel(HeadPanel);
    Image1->setGeometry(8, (HeadHeight - 32) / 2, 32, 32);
    Label1 = new QLabel(QStringLiteral("PROBLEMA"), HeadPanel);
    Label1->setGeometry(50, 0, DialogWidth - 58, HeadHeight);
    Label1->setTextFormat(Qt::PlainText);
    QFont headFont = Label1->font();
    headFont.setBold(true);
    headFont.setPointSizeF(headFont.pointSizeF() * 1.25);
    Label1->setFont(headFont);
    // White with a dark outline stays legible from the light to the dark end of every band.
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto* shadow = new QGraphicsDropShadowEffect(Label1);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(0, 0, 0, 200));
    Label1->setGraphicsEffect(shadow);

    EroScroll = new QScrollArea(this);
    EroScroll->setGeometry(6, HeadHeight + 3, DialogWidth - 12, DialogHeight - HeadHeight - BottomHeight - 6);
    EroScroll->setFrameShape(QFrame::NoFrame);
    EroScroll->setWidgetResizable(true);
    EroScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EroScroll->setFocusPolicy(Qt::NoFocus);
    // The label sits in a layout because a scroll area sizes a word-wrapped label only through one.
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    EroText = new QLabel(body);
    bodyLayout->addWidget(EroText);
    EroText->setTextFormat(Qt::PlainText);
    EroText->setWordWrap(true);
    EroText->setAlignment(Qt::AlignCenter);
    EroText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette textPalette = EroText->palette();
    textPalette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    EroText->setPalette(textPalette);
    EroScroll->setWidget(body);

    BottomPanel = new GradientPanel(this);
    BottomPanel->setGeometry(0, DialogHeight - BottomHeight, DialogWidth, BottomHeight);
    const auto& specs = MessageLayout::buttons();
    QPushButton** targets[] = {&BE1, &BE2, &BE3, &BE4};
    static const char* const names[] = {"BE1", "BE2", "BE3", "BE4"};
    for (int i = 0; i < MessageLayout::ButtonCount; ++i) {
        auto* b = new QPushButton(specs[i].caption, BottomPanel);
        b->setObjectName(QLatin1String(names[i]));
        b->resize(MessageLayout::ButtonWidth, ButtonHeight);
        const int result = specs[i].result;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        *targets[i] = b;
    }
}

void TErori::prepare(const QString& title, const QString& text, int buttons, int kind) {
    const MessageLayout::Look look = MessageLayout::look(kind);
    setWindowTitle(look.caption);
    HeadPanel->setColors(look.from, look.to);
    BottomPanel->setColors(look.from, look.to);
    Image1->setPixmap(style()->standardIcon(pixmapOf(look.icon), nullptr, this).pixmap(32, 32));
    Label1->setText(title);
    const int room = EroScroll->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    EroText->setText(breakableWords(withLineFeeds(text), EroText->fontMetrics(), room));

    const auto x = MessageLayout::positions(buttons);
    const int y = (BottomHeight - ButtonHeight) / 2;
    bool first = true;
    const auto all = buttonsInOrder();
    for (int i = 0; i < MessageLayout::ButtonCount; ++i) {
        QPushButton* b = all[i];
        const bool shown = x[i] != MessageLayout::Hidden;
        b->setVisible(shown);
        b->setDefault(false);
        if (!shown)
            continue;
        b->move(x[i], y);
        if (first) {
            b->setDefault(true);
            b->setFocus();
            first = false;
        }
    }
}

int TErori::showMessage(const QString& title, const QString& text, int buttons, int kind) {
    if (MessageLayout::shownCount(buttons) == 0)
        return Renunt;
    prepare(title, text, buttons, kind);
    if (MessageLayout::look(kind).beep)
        QApplication::beep();
    centreOnScreen();
    return exec();
}

void TErori::reject() {
    done(Renunt);
}

void TErori::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && !event->text().isEmpty()) {
        const QChar typed = event->text().at(0).toUpper();
        for (QPushButton* b : buttonsInOrder()) {
            const QString caption = b->text();
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            if (b->isVisible() && amp >= 0 && amp + 1 < caption.size() && caption.at(amp + 1).toUpper() == typed) {
                b->animateClick();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void TErori::centreOnScreen() {
    QScreen* screen = nullptr;
    if (QWidget* active = QApplication::activeWindow())
        screen = active->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame counts in the position of a window; its size is known once the window exists.
    winId();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    move(screen->availableGeometry().center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2));
}
