#include "households/MemberRow.h"

#include "households/ComposedName.h"

QString MemberRow::numeAf() const {
    return ComposedName(nume, init, prenume);
}

QString MemberRow::datanAf() const {
    return datan.isValid() ? datan.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
}
