#include "archive_index.h"

#include <glib.h>

#include <cstdlib>
#include <iostream>
#include <optional>

#include "targets.h"

namespace bench {
namespace {

#ifdef ARCHIVE_INDEX_TIME_EXE
std::optional<double> IndexMilliseconds(const std::filesystem::path& archive) {
  const char* argv[] = {ARCHIVE_INDEX_TIME_EXE, archive.c_str(), nullptr};
  gchar* out = nullptr;
  gint status = 0;
  GError* error = nullptr;
  const gboolean ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr,
                                    &out, nullptr, &status, &error);
  if (!ran) {
    std::cerr << "cannot run " << ARCHIVE_INDEX_TIME_EXE << ": " << error->message << std::endl;
    g_error_free(error);
    return std::nullopt;
  }
  std::optional<double> milliseconds;
  char* end = nullptr;
  const double value = std::strtod(out, &end);
  if (g_spawn_check_wait_status(status, nullptr) && end != out && value > 0) milliseconds = value;
  else std::cerr << ARCHIVE_INDEX_TIME_EXE << " gave no index time; it said: " << out << std::endl;
  g_free(out);
  return milliseconds;
}
#else
std::optional<double> IndexMilliseconds(const std::filesystem::path&) { return std::nullopt; }
#endif

}  // namespace

void RecordIndexTime(Results& results, const std::string& program, int round, const BenchBook& book) {
  const auto milliseconds = IndexMilliseconds(book.archive);
  std::optional<double> speed;
  if (milliseconds) speed = book.archive_bytes / (*milliseconds / 1000) / 1e9;
  results.Add(kIndexTime, 2, program, round, milliseconds);
  results.Add(kIndexSpeed, 2, program, round, speed);
}

}  // namespace bench
