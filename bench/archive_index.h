// How fast the archive reader indexes the benchmark's 20 MB archive, timed by a program that
// bench/archive/ (the reader's own folder) builds: archive_index_time FILE prints the
// milliseconds the reader took to index FILE as the first thing on its standard output.
#pragma once

#include "bench_book.h"
#include "results.h"

namespace bench {

// Adds this round's index time and speed to the results; nothing when the program is not built.
void RecordIndexTime(Results& results, const std::string& program, int round, const BenchBook& book);

}  // namespace bench
