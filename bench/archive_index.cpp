/*
 * Runs archive-bench as a child process, picks the size and median opening time of its first
 * archive from the printed text, and adds time and speed to the results. The parsing depends on
 * the wording of the bench's printf lines, so the two must change together. A run without a figure
 * still adds both entries, but empty, and returns the output or the start error.
 */
#include "archive_index.h"

#include <glib.h>

#include <cstdio>
#include <optional>
#include <sstream>

#include "targets.h"

namespace bench {

std::string RecordIndexTime(Results& results, const std::string& program) {
  const char* argv[] = {ARCHIVE_BENCH_EXE, nullptr};
  g_auto(GStrv) environment = g_get_environ();
  // With neither display variable set, the bench skips its painting part.
  environment = g_environ_unsetenv(environment, "DISPLAY");
  environment = g_environ_unsetenv(environment, "WAYLAND_DISPLAY");
  g_autofree gchar* out = nullptr;
  gint status = 0;
  g_autoptr(GError) error = nullptr;
  const gboolean ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), environment, G_SPAWN_DEFAULT, nullptr,
                                    nullptr, &out, nullptr, &status, &error);
  const std::string said = ran ? out : std::string("cannot run ") + ARCHIVE_BENCH_EXE + ": " + error->message + "\n";

  std::optional<double> milliseconds, speed;
  double mebibytes = 0, median = 0;
  std::istringstream lines(said);
  std::string report;
  // The first archive is the one the targets are for; the larger one is reported as it is.
  for (std::string line; std::getline(lines, line);) {
    // Once the median is found, the remaining lines are only copied, so the second archive cannot
    // replace the first's figures.
    if (milliseconds) {
      if (!line.empty()) report += "  " + line + "\n";
    } else if (std::sscanf(line.c_str(), "archive: %lf MB", &mebibytes) == 1) {
      report += "  " + line + "\n";
    } else if (std::sscanf(line.c_str(), "time to open and index: median %lf ms", &median) == 1) {
      milliseconds = median;
      report += "  " + line + "\n";
    }
  }
  // Billions of bytes a second: 20 MB in 10 ms gives about 2.1.
  if (milliseconds && mebibytes > 0) speed = mebibytes * 1024 * 1024 / (*milliseconds / 1000) / 1e9;
  results.Add(kIndexTime, 1, program, 0, milliseconds);
  results.Add(kIndexSpeed, 2, program, 0, speed);
  if (!milliseconds) return "archive-bench gave no index time; it said:\n" + said;
  return "The archive index time is archive-bench's own median of 7 openings (bench/archive/):\n" + report;
}

}  // namespace bench
