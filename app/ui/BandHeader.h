#pragma once

#include <QHeaderView>
#include <QList>
#include <QString>

// A horizontal grid header with a second line: a band title spanning several adjacent columns
// above their own titles ("Data si ora" over "Data" and "Ora"). Columns without a band keep
// their title across the full height.
class BandHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Band {
        int first;
        int last;
        QString title;
    };

    explicit BandHeader(QWidget* parent = nullptr);

    void addBand(int first, int last, const QString& title);
    const QList<Band>& bands() const { return m_bands; }
    // The band title over a column, empty when it has none.
    QString bandTitle(int logicalIndex) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    const Band* bandOf(int logicalIndex) const;

    QList<Band> m_bands;
};
