#pragma once

#include "app/CommandOutcome.h"
#include "households/RegisterCheck.h"

#include <QList>
#include <QString>

// The register check's findings as a workbook, on the built-in template "ModelVerif", which is
// written afresh to a scratch file for each list and deleted afterwards.
class RegisterCheckReport {
public:
    // `heading`: the year and the selection checked, under the title. Saved to `target` when
    // given, else under the next free report name and opened when asked.
    static CommandOutcome write(const QList<CheckFinding>& findings, const QString& heading, const QString& target = {},
                                bool open = true);
};
