#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// The workbook's table of shared texts: texts of the template keep their own markup (rich runs,
// phonetic hints) and new texts are added once each, however many cells carry them.
class SharedStrings {
public:
    bool load(const QByteArray& xml, QString& error);
    QString text(int index) const;
    int add(const QString& text);
    int size() const { return int(m_texts.size()); }
    bool changed() const { return m_added > 0; }
    QByteArray save() const;

private:
    std::vector<QString> m_texts;
    std::vector<QByteArray> m_items; // each <si> as written
    QHash<QString, int> m_index;     // plain texts only: a rich run is never reused for plain text
    int m_added = 0;
    QByteArray m_rootOpen; // the <sst ...> tag with its namespaces, without counts
    QByteArray m_prefix;   // the namespace prefix the part's writer used ("x:"), so added texts carry it
    QByteArray m_itemOpen; // "<si><t" with that prefix, made at the first added text
    QByteArray m_itemClose;
};
