#pragma once

#include "register/RuleResult.h"

#include <QString>
#include <QStringList>

// One chapter a list condition may name: the entry of the list, the columns of its grid and the
// unit of its values.
struct ConditionChapter {
    QString entry;
    QStringList columns;
    QString unit;

    // "2A", "3", "10B": the part of the entry before the first "-", trimmed, in capitals.
    QString code() const;
};

// A numeric condition on one chapter cell: the value must lie between a minimum and a maximum.
class ConditionRules {
public:
    static const QList<ConditionChapter>& chapters();
    // Refuses a condition of 0 and 0, and a fraction where only whole pieces are counted.
    static RuleResult check(const QString& unit, double minim, double maxim);
};
