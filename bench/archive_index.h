// How fast the archive reader indexes a 20 MB archive of 200 pictures, as the reader's own
// bench (bench/archive/, archive-bench) measures it: it writes such an archive and opens it
// seven times. Run here without a display, so it does only that part.
#pragma once

#include <string>

#include "results.h"

namespace bench {

// Adds the index time and speed to the results and returns what archive-bench said about
// them, for the report; says so when archive-bench is not built or gives no figure.
std::string RecordIndexTime(Results& results, const std::string& program);

}  // namespace bench
