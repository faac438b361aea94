#pragma once

#include <QFont>
#include <QString>

class QTextDocument;

// Turns a document into a PDF file: A4 pages numbered at the foot, written whole or not at all.
class PdfExport {
public:
    PdfExport() = delete;

    // False when the file cannot be written (the folder is missing or read-only, the disk full);
    // a file already at `path` is then left as it was.
    // The font of the documents' text: one with every Romanian letter, without ligatures, so the
    // PDF's text is searched and copied as it was written ("fi", not one joined sign).
    static QFont textFont(int pointSize);

    static bool write(const QTextDocument& document, const QString& path, const QString& title);
};
