#include "store/ServerSql.h"

#include <QRegularExpression>

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

QString firstWord(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == '('))
        ++i;
    qsizetype j = i;
    while (j < sql.size() && isWordChar(sql.at(j)))
        ++j;
    return sql.mid(i, j - i).toUpper();
}

} // namespace

namespace ServerSql {

QString translate(const QString& sql) {
    const bool creates = firstWord(sql) == QLatin1String("CREATE");
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == '\'') { // a text: as it is, '' included
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == '\'') {
                    if (j + 1 < n && sql.at(j + 1) == '\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == '"') {
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != '"')
                ++j;
            out += '"' + sql.mid(i + 1, j - i - 1).toLower() + '"';
            i = j + 1;
        } else if (isWordChar(c) && !c.isDigit()) {
            qsizetype j = i;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i);
            const QString upper = word.toUpper();
            if (upper == QLatin1String("ROWID")) {
                out += QStringLiteral("ctid");
            } else if (upper == QLatin1String("IFNULL")) {
                out += QStringLiteral("COALESCE");
            } else if (upper == QLatin1String("LIKE")) {
                // The register's searches ignore letter case, as the file engine's LIKE does.
                out += QStringLiteral("ILIKE");
            } else if (creates && upper == QLatin1String("DECIMAL")) {
                // DECIMAL(p,0): a whole number; its digits are held by the column's check.
                static const QRegularExpression digits(QStringLiteral("^\\s*\\(\\s*\\d+\\s*,\\s*0\\s*\\)"));
                const QRegularExpressionMatch m = digits.match(sql.mid(j));
                if (m.hasMatch()) {
                    out += QStringLiteral("BIGINT");
                    j += m.capturedLength();
                } else {
                    out += word;
                }
            } else if (creates && upper == QLatin1String("CHAR")) {
                out += QStringLiteral("VARCHAR");
            } else {
                out += word;
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString registerType(const QString& serverType) {
    const QString t = serverType.trimmed().toLower();
    if (t == QLatin1String("bigint") || t == QLatin1String("integer"))
        return QStringLiteral("DECIMAL");
    static const QRegularExpression varchar(QStringLiteral("^character varying\\((\\d+)\\)$"));
    if (const auto m = varchar.match(t); m.hasMatch())
        return QStringLiteral("CHAR(%1)").arg(m.captured(1));
    static const QRegularExpression numeric(QStringLiteral("^numeric\\((\\d+),(\\d+)\\)$"));
    if (const auto m = numeric.match(t); m.hasMatch())
        return QStringLiteral("DECIMAL(%1,%2)").arg(m.captured(1), m.captured(2));
    return t.toUpper().remove(' ');
}

bool isFileTuning(const QString& sql) {
    return firstWord(sql) == QLatin1String("PRAGMA");
}

bool changesLayout(const QString& sql) {
    static const QStringList words = {QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("DROP"),
                                      QStringLiteral("TRUNCATE")};
    return words.contains(firstWord(sql));
}

bool runsDirect(const QString& sql) {
    static const QStringList prepared = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                         QStringLiteral("DELETE"), QStringLiteral("WITH"),   QStringLiteral("VALUES")};
    return !prepared.contains(firstWord(sql));
}

} // namespace ServerSql
