#pragma once

#include "store/DbError.h"

// A dBase file that cannot be read or written as a table: damaged, of an unknown layout, or a
// value that does not fit its field. The message is the file's own and names it, so callers
// that add context to other store errors pass this one on as it is.
class DbfError : public DbError {
public:
    using DbError::DbError;
};
