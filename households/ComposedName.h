#pragma once

#include <QString>

// A person's name as the register writes it in one line: family name, the father's initial with a
// period when there is one, then the first names ("ABCESCU I. Defan", "ABCESCU Defan").
inline QString ComposedName(const QString& nume, const QString& init, const QString& prenume) {
    QString name = nume;
    if (!init.trimmed().isEmpty())
        name += QLatin1Char(' ') + init.trimmed() + QLatin1Char('.');
    return name + QLatin1Char(' ') + prenume;
}
