#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The printed register's two RTF templates, drawn from the chapter layouts and the register
// form: landscape A4, one bordered table per chapter with the row labels and codes of the
// layouts, the five year groups 2010-2014 and a placeholder in every cell to fill. The output is
// one RTF element per line, so two editions of the form compare line by line.
class RegisterTemplate {
public:
    // The whole register (identification page, chapters 1 to 13), or the first two pages
    // (identification, 1, 2a, 2b, 2c, 3 and the first rows of 4a).
    static QByteArray generate(bool twoPages);
    // Every placeholder the form holds, in drawing order.
    static QStringList placeholders(bool twoPages);
    // Its name in the program folder and in the resources: "RAModel.rtf", "RAModel2Pag.rtf".
    static QString fileName(bool twoPages);

    // The placeholder of an identification column ("STRADA2" -> "#STR2"); empty for none.
    static QString identificationPlaceholder(const QString& column);
};
