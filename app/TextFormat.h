#pragma once

#include <QString>
#include <QStringList>

// Number formats and text normalisation shared by the windows, documents and reports.
// Every function is pure: no settings, no locale, no widgets.
class TextFormat {
public:
    TextFormat() = delete;

    // Two decimals with '.' as separator; append "00" for four decimals.
    static constexpr char DecimalMask[] = "0.00";

    // Romanian words without blanks for 0..99 ("doisprezece", "treizecisicinci");
    // anything else, negative numbers included, gives "peste o suta".
    static QString NumberToWords(qint64 n);

    // Whole square metres as "1 ha 23.45 ari" / "25.00 ari"; defaultText when m2 <= 0.
    static QString AreaText(qint64 m2, const QString& defaultText);

    // Grams as "12 Kg 345 gr." / "2 Kg " / "345 gr."; defaultText when grams <= 0.
    static QString WeightText(qint64 grams, const QString& defaultText);

    // The text unchanged, or empty when it is blank or reads as the number 0.
    // A text that is not a number is kept, so nothing typed by a user disappears.
    static QString BlankIfZero(const QString& text);

    // FormatFloat(format, value) when value != 0, else defaultText.
    static QString FormatOrDefault(const QString& defaultText, const QString& format, double value);

    // Formats a number with a mask in the style of the masks the templates and grids use.
    // Supported:
    //  - '0' a digit that is always written, '#' a digit written only when significant;
    //  - '.' (the first one) the decimal point: digits placeholders after it give the maximum
    //    number of decimals, the last '0' after it the minimum (trailing zeros beyond it dropped);
    //  - ',' anywhere before the decimal point: thousands grouped with ',';
    //  - literal text before the first and after the last placeholder, quoted ('..' or "..")
    //    or plain; other characters between placeholders are ignored.
    // The output always uses '.' as decimal separator and no grouping unless the mask asks.
    // Rounding is half away from zero on the value's 15 significant digits, so 1.005 gives
    // "1.01" with "0.00". A minus sign is written only when a non-zero digit is shown.
    // Not supported: ';' sections, exponent formats. An empty mask or one without digit
    // placeholders gives the shortest plain form (12, 1.0138).
    static QString FormatFloat(const QString& format, double value);

    // Trimmed; first character upper case, the rest lower case.
    static QString CapitalizeFirst(const QString& text);

    // Cleaned and lower-cased, then every character that starts a word (after a blank,
    // after anything that is not a digit or a letter, or at the start) in upper case.
    static QString CapitalizeWords(const QString& text);

    // "abcescu i. defan" -> "ABCESCU I. Defan": surname and initial in capitals, given names
    // capitalised; a single word comes back in capitals.
    static QString FormatPersonName(const QString& text);

    // Replaces the searched text until it no longer occurs (so replacing "  " by " " collapses
    // any run). When the replacement itself contains the searched text, that would never end:
    // then each occurrence is replaced once, left to right. An empty searched text changes nothing.
    static QString ReplaceAll(const QString& text, const QString& searched, const QString& replacement);

    // Trimmed, runs of blanks collapsed to one, double quotes turned into apostrophes
    // (SQL literals are written in double quotes).
    static QString CleanText(const QString& text);

    // "(A=1)(B=2)" -> "(A=1) AND (B=2)", trimmed.
    static QString AndJoin(const QString& filter);

    // The lines of a multi-line box joined with nothing between them, trimmed.
    static QString MemoAsText(const QStringList& lines);
};
