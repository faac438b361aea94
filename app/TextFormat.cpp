#include "app/TextFormat.h"

#include <QtNumeric>

#include <algorithm>
#include <cmath>

namespace {

// Control characters count as blanks at the ends, as they do in pasted text.
bool isTrimmed(QChar c) {
    return c.unicode() <= u' ' || c.isSpace();
}

QString trimText(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

const char* const UnitWords[] = {"zero", "unu",   "doi", "trei", "patru", "cinci",
                                 "sase", "sapte", "opt", "noua", "zece",  "unsprezece"};

QString unitWord(qint64 n) {
    return QString::fromLatin1(UnitWords[n]);
}

struct Mask {
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool thousands = false;
    bool hasPlaceholder = false;
};

Mask parseMask(const QString& format) {
    // Split into tokens first so quoted text never counts as a placeholder.
    struct Token {
        QChar c;
        bool literal;
    };
    QList<Token> tokens;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'' || c == u'"') {
            qsizetype close = format.indexOf(c, i + 1);
            if (close < 0)
                close = format.size();
            for (qsizetype j = i + 1; j < close; ++j)
                tokens.append({format.at(j), true});
            i = close;
        } else {
            const bool special = c == u'0' || c == u'#' || c == u'.' || c == u',';
            tokens.append({c, !special});
        }
    }

    Mask mask;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].literal)
            continue;
        if (first < 0)
            first = i;
        last = i;
        if (tokens[i].c == u'0' || tokens[i].c == u'#')
            mask.hasPlaceholder = true;
    }
    if (!mask.hasPlaceholder)
        return mask;

    for (qsizetype i = 0; i < first; ++i)
        mask.prefix += tokens[i].c;
    for (qsizetype i = last + 1; i < tokens.size(); ++i)
        mask.suffix += tokens[i].c;

    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const Token& t = tokens[i];
        if (t.literal)
            continue;
        if (t.c == u'.') {
            afterPoint = true;
        } else if (t.c == u',') {
            if (!afterPoint)
                mask.thousands = true;
        } else if (afterPoint) {
            ++mask.maxDec;
            if (t.c == u'0')
                mask.minDec = mask.maxDec;
        } else if (t.c == u'0') {
            ++mask.minInt;
        }
    }
    return mask;
}

// The absolute value as 15 significant decimal digits and the position of the decimal
// point within them (digits before it).
struct Decimal {
    QString digits;
    int point = 0;
};

Decimal toDecimal(double absValue) {
    Decimal d;
    if (absValue == 0.0) {
        d.digits = QStringLiteral("0");
        d.point = 1;
        return d;
    }
    const QString e = QString::number(absValue, 'e', 14); // d.dddddddddddddde[+-]XX
    const qsizetype ePos = e.indexOf(u'e');
    d.digits = e.left(ePos).remove(u'.');
    d.point = e.mid(ePos + 1).toInt() + 1;
    return d;
}

// Rounds half away from zero, keeping `decimals` digits after the point.
void roundDecimal(Decimal& d, int decimals) {
    const qsizetype keep = qsizetype(d.point) + decimals;
    if (keep >= d.digits.size())
        return;
    if (keep < 0) {
        d.digits = QStringLiteral("0");
        d.point = 1;
        return;
    }
    const bool up = d.digits.at(keep) >= u'5';
    d.digits.truncate(keep);
    if (!up)
        return;
    qsizetype i = keep - 1;
    while (i >= 0 && d.digits.at(i) == u'9') {
        d.digits[i] = u'0';
        --i;
    }
    if (i >= 0) {
        d.digits[i] = QChar(d.digits.at(i).unicode() + 1);
    } else {
        d.digits.prepend(u'1');
        ++d.point;
    }
}

QString groupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

} // namespace

QString TextFormat::NumberToWords(qint64 n) {
    if (n >= 0 && n <= 11)
        return unitWord(n);
    if (n >= 12 && n <= 19)
        return unitWord(n % 10) + QStringLiteral("sprezece");
    if (n == 20)
        return QStringLiteral("douazeci");
    if (n >= 21 && n <= 29)
        return QStringLiteral("douazecisi") + unitWord(n % 10);
    if (n >= 30 && n <= 99) {
        QString words = unitWord(n / 10) + QStringLiteral("zeci");
        if (n % 10 > 0)
            words += QStringLiteral("si") + unitWord(n % 10);
        return words;
    }
    return QStringLiteral("peste o suta");
}

QString TextFormat::AreaText(qint64 m2, const QString& defaultText) {
    if (m2 <= 0)
        return defaultText;
    const qint64 hectares = m2 / 10000;
    QString text;
    if (hectares > 0)
        text = QString::number(hectares) + QStringLiteral(" ha ");
    return text + FormatFloat(QString::fromLatin1(DecimalMask), double(m2 % 10000) / 100.0) + QStringLiteral(" ari");
}

QString TextFormat::WeightText(qint64 grams, const QString& defaultText) {
    if (grams <= 0)
        return defaultText;
    const qint64 kilograms = grams / 1000;
    const qint64 rest = grams % 1000;
    QString text;
    if (kilograms > 0)
        text = QString::number(kilograms) + QStringLiteral(" Kg ");
    if (rest > 0)
        text += QString::number(rest) + QStringLiteral(" gr.");
    return text;
}

QString TextFormat::BlankIfZero(const QString& text) {
    const QString trimmed = trimText(text);
    if (trimmed.isEmpty())
        return QString();
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok && value == 0.0 ? QString() : text;
}

QString TextFormat::FormatOrDefault(const QString& defaultText, const QString& format, double value) {
    return value != 0.0 ? FormatFloat(format, value) : defaultText;
}

QString TextFormat::FormatFloat(const QString& format, double value) {
    if (!qIsFinite(value))
        return QString::number(value);
    const Mask mask = parseMask(format);
    if (!mask.hasPlaceholder)
        return QString::number(value, 'g', 15);

    Decimal d = toDecimal(std::fabs(value));
    roundDecimal(d, mask.maxDec);

    QString intDigits;
    QString fracDigits;
    if (d.point > 0) {
        intDigits = d.digits.left(d.point);
        if (intDigits.size() < d.point)
            intDigits += QString(d.point - intDigits.size(), u'0');
        fracDigits = d.digits.mid(d.point);
    } else {
        fracDigits = QString(-d.point, u'0') + d.digits;
    }
    fracDigits.truncate(mask.maxDec);
    if (fracDigits.size() < mask.maxDec)
        fracDigits += QString(mask.maxDec - fracDigits.size(), u'0');
    while (fracDigits.size() > mask.minDec && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);

    qsizetype lead = 0;
    while (lead < intDigits.size() && intDigits.at(lead) == u'0')
        ++lead;
    intDigits = intDigits.mid(lead);
    if (intDigits.size() < mask.minInt)
        intDigits.prepend(QString(mask.minInt - intDigits.size(), u'0'));

    const auto nonZero = [](const QString& s) {
        return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c != u'0'; });
    };
    const bool negative = value < 0 && (nonZero(intDigits) || nonZero(fracDigits));

    QString out;
    if (negative)
        out += u'-';
    out += mask.prefix;
    out += mask.thousands ? groupThousands(intDigits) : intDigits;
    if (!fracDigits.isEmpty())
        out += u'.' + fracDigits;
    out += mask.suffix;
    return out;
}

QString TextFormat::CapitalizeFirst(const QString& text) {
    const QString trimmed = trimText(text);
    if (trimmed.isEmpty())
        return trimmed;
    return trimmed.left(1).toUpper() + trimmed.mid(1).toLower();
}

QString TextFormat::CapitalizeWords(const QString& text) {
    const QString lower = CleanText(text).toLower();
    QString out = lower;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        if (c == u' ')
            continue;
        // Letters with diacritics continue a word too, so "ștefan" does not become "ȘTefan".
        const bool startsWord = i == 0 || !lower.at(i - 1).isLetterOrNumber();
        if (startsWord)
            out.replace(i, 1, c.toUpper());
    }
    return out;
}

QString TextFormat::FormatPersonName(const QString& text) {
    const QString cleaned = CleanText(text).toLower();
    const qsizetype blank = cleaned.indexOf(u' ');
    if (blank < 0)
        return cleaned.toUpper();

    const QString surname = cleaned.left(blank).toUpper();
    QString rest = trimText(cleaned.mid(blank + 1));

    QString initial;
    const QString head = rest.left(3);
    if (head.contains(u' ') || head.contains(u'.')) {
        const qsizetype end = rest.indexOf(u' ');
        if (end < 0) {
            initial = rest.toUpper();
            rest.clear();
        } else {
            initial = rest.left(end).toUpper();
            rest = trimText(rest.mid(end + 1));
        }
    }

    QStringList parts{surname};
    if (!initial.isEmpty())
        parts << initial;
    const QString given = CapitalizeWords(rest);
    if (!given.isEmpty())
        parts << given;
    return parts.join(u' ');
}

QString TextFormat::ReplaceAll(const QString& text, const QString& searched, const QString& replacement) {
    if (searched.isEmpty())
        return text;
    QString out = text;
    if (replacement.contains(searched))
        return out.replace(searched, replacement);

    // Before the replaced spot nothing matched, so a new match can start at most
    // searched.size() - 1 characters before it.
    qsizetype from = 0;
    qsizetype at;
    while ((at = out.indexOf(searched, from)) >= 0) {
        out.replace(at, searched.size(), replacement);
        from = qMax<qsizetype>(0, at - searched.size() + 1);
    }
    return out;
}

QString TextFormat::CleanText(const QString& text) {
    const QString trimmed = trimText(text);
    QString out;
    out.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (c == u' ' && out.endsWith(u' '))
            continue;
        out += c == u'"' ? QChar(u'\'') : c;
    }
    return out;
}

QString TextFormat::AndJoin(const QString& filter) {
    QString out = trimText(filter);
    return out.replace(QStringLiteral(")("), QStringLiteral(") AND ("));
}

QString TextFormat::MemoAsText(const QStringList& lines) {
    return trimText(lines.join(QString()));
}
