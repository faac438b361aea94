#pragma once

#include <QColor>
#include <QWidget>

// A band painted with a gradient from one colour at the top to another at the bottom; the
// message dialog's header and button bands.
class GradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit GradientPanel(QWidget* parent = nullptr);

    void setColors(const QColor& from, const QColor& to);
    QColor from() const { return m_from; }
    QColor to() const { return m_to; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_from = Qt::white;
    QColor m_to = Qt::gray;
};
