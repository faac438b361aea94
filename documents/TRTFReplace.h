#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Fills an RTF template line by line: the header (everything before the first "\pard") once,
// the body (from "\pard" to the document's closing brace) once per copy with its
// placeholders replaced, and the closing brace once. The RTF is never parsed: fonts, tables
// and page layout all come from the template, which is a file saved by a word processor in
// the Central European code page (1250).
//
// A placeholder is text standing whole inside one template line ("[NR]"); it matches
// regardless of the case of a-z. A placeholder added several times in a row is a repeated
// one: a template line that holds it is written once per value, each copy taking the next.
class TRTFReplace {
public:
    QString RTFSursa; // the template
    QString RTFDest;  // the document being written

    // RTFDest := prefix + n + ".rtf" for the first n in 0..99 whose file is not there, or can
    // be deleted and is not open in a word processor. False (RTFDest unchanged) when none.
    bool NewDestFile(const QString& prefix);
    // Writes the template's header to RTFDest. False for a missing or empty template and
    // when the document cannot be written. Empties the pairs.
    bool BeginDocument();
    // The value is stored escaped for RTF.
    void AddPair(const QString& placeholder, const QString& value);
    // Appends count copies of the body, with "\page" between them. Empties the pairs.
    bool AppendBody(int count = 1);
    // Appends the closing brace. Empties the pairs.
    bool EndDocument();
    void ClearPairs();
    // Hands RTFDest to the system's program for documents.
    bool OpenResult();

    QString errorString() const { return m_error; }

    // The line with its placeholders replaced; advances RepeatCursor (-1 when no repetition
    // is under way).
    QByteArray ReplaceInLine(const QByteArray& line);
    int RepeatCursor = -1;

    // A value as the document carries it: code page 1250 letters as \'hh, other letters as
    // \uN?, a backslash doubled, braces as round brackets.
    static QByteArray EscapeValue(const QString& value);
    // "{" minus "}" in the line; escaped braces are text and do not count.
    static int BraceBalance(const QByteArray& line);

private:
    bool readTemplate(QList<QByteArray>& lines);
    bool writeDocument();

    QList<QByteArray> m_keys;
    QList<QByteArray> m_keysUpper;
    QList<QByteArray> m_values;
    QByteArray m_document; // everything written so far; the file is rewritten whole each time
    QString m_documentPath;
    QString m_error;
};
