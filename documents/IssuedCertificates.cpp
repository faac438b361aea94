#include "documents/IssuedCertificates.h"

#include "documents/CertificateIssue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

// Tabs and line breaks would split an index line; they never belong in a name.
QString field(const QString& text) {
    QString t = text;
    for (QChar& c : t)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return t;
}

} // namespace

QString IssuedCertificates::indexName() {
    return QStringLiteral("Eliberate.txt");
}

bool IssuedCertificates::record(const QString& folder, const Entry& e) {
    const QString path = folder + QLatin1Char('/') + indexName();
    QByteArray text;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return false;
        text = old.readAll();
        old.close();
        if (!text.isEmpty() && !text.endsWith('\n'))
            text += '\n';
    }
    const QStringList fields{QString::number(e.number),
                             e.date.toString(QStringLiteral("dd.MM.yyyy")),
                             field(e.type),
                             field(e.holder),
                             field(e.position),
                             QFileInfo(e.file).fileName()};
    text += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit();
}

QList<IssuedCertificates::Entry> IssuedCertificates::list(int year) {
    const QString folder = CertificateIssue::keptFolder(year);
    QHash<QString, Entry> known;
    QFile index(folder + QLatin1Char('/') + indexName());
    if (index.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : index.readAll().split('\n')) {
            const QStringList f = QString::fromUtf8(line).split(QLatin1Char('\t'));
            if (f.size() < 6)
                continue;
            known.insert(f.at(5), Entry{f.at(0).toLongLong(), QDate::fromString(f.at(1), QStringLiteral("dd.MM.yyyy")),
                                        f.at(2), f.at(3), f.at(4), folder + QLatin1Char('/') + f.at(5)});
        }
    }
    static const QRegularExpression named(QStringLiteral("^Adeverinta (\\d+) - (.*?)( \\(\\d+\\))?\\.rtf$"));
    QList<Entry> entries;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        if (known.contains(f.fileName())) {
            entries << known.value(f.fileName());
            continue;
        }
        const QRegularExpressionMatch m = named.match(f.fileName());
        entries << Entry{m.hasMatch() ? m.captured(1).toLongLong() : 0,
                         f.lastModified().date(),
                         QString(),
                         m.hasMatch() ? m.captured(2) : f.completeBaseName(),
                         QString(),
                         f.absoluteFilePath()};
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.number < b.number; });
    return entries;
}
