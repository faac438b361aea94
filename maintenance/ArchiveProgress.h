#pragma once

#include <functional>

// Progress of packing or unpacking an archive: called before each entry with the number of
// entries done so far, and once more at the end with done == count, so a progress bar whose
// maximum is count ends full.
using ArchiveProgress = std::function<void(int done, int count)>;
