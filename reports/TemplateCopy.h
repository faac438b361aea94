#pragma once

#include "app/UserMessage.h"

#include <QString>
#include <optional>

class TExportXLSModel;

// A built-in template opened from a fresh copy in the per-user temporary folder, so an edited or
// damaged copy never shapes a list; the copy is deleted as soon as the workbook is read.
class TemplateCopy {
public:
    // Opens ":/templates/<stem>.xlsx" in `model` and fills its title block (commune, county).
    // Nothing when it worked, else the error message titled `title`; `unwritable` words the
    // message for a copy that cannot be written ("%1": the copy's path).
    static std::optional<UserMessage> open(TExportXLSModel& model, const QString& stem, const QString& title,
                                           const QString& unwritable = {});
};
