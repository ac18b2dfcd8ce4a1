// make bench: what a film of 2 GB in the book costs the program's processes while it plays,
// beside a film of 30 seconds of the same frames (the engine's own cost of playing; both play
// all the while they are watched). The player reads the film from the media listener a piece
// at a time, and keeps no copy of it. Anonymous memory is what is compared: the libraries'
// pages the processes share with any other program are split among them all.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "Films.h"
#include "TempFolder.h"
#include "process_memory.h"
#include "process_tree.h"
#include "processes.h"
#include "running_program.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto kPlaying = 20s;  // how long each film is watched playing

struct Peak {
  double pss_mib = 0;
  double pss_anon_mib = 0;
  // Anonymous memory of the program's own process, the engine's web process (where the player
  // plays) and its network process (which reads from the listener).
  double viewer_mib = 0;
  double pages_mib = 0;
  double network_mib = 0;
  std::uintmax_t copied = 0;  // the largest copy of the film the player keeps, if any
};

// Anonymous memory of the processes the kernel calls `name`, each on its own.
double AnonymousOfThose(pid_t root, const std::string& name) {
  double mib = 0;
  for (pid_t pid : window_test::ProcessTree(root)) {
    if (window_test::CommandName(pid) != name) continue;
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
      if (line.starts_with("Pss_Anon:")) mib += std::stod(line.substr(9)) / 1024;
  }
  return mib;
}

// The engine's player keeps a film it copies whole in an unlinked file of its own.
std::uintmax_t CopyOfTheFilm(pid_t root) {
  std::uintmax_t largest = 0;
  for (pid_t pid : window_test::ProcessTree(root)) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
      if (fs::read_symlink(entry.path(), error).string().find("WebKit-Media") == std::string::npos) continue;
      largest = std::max(largest, fs::file_size(entry.path(), error));
    }
  }
  return largest;
}

fs::path BookWithFilm(const TempFolder& scratch, const std::string& name, std::uint32_t frames) {
  const fs::path file = fs::path(scratch.Path()) / name / "File";
  fs::create_directories(file);
  std::ofstream(file / "Index.html") << "<body style='margin:0;background:#303030'>"
                                        "<video autoplay src='kino.avi' width=320 height=240></video></body>";
  test_support::WriteTwoColourFilm(file / "kino.avi", frames, {0x20, 0xa0, 0xe0}, {0xe0, 0x80, 0x20});
  return file.parent_path();
}

Peak WhilePlaying(const window_test::XSession& session, const fs::path& book) {
  auto program = std::make_unique<window_test::RunningProgram>(
      std::vector<std::string>{KITOB_EXE, book.string()},
      window_test::Surroundings{session.display_name(), session.bus_address()});
  Peak peak;
  for (auto until = std::chrono::steady_clock::now() + kPlaying; std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    const window_test::TreeMemory memory = window_test::MemoryOfTree(program->pid());
    peak.pss_mib = std::max(peak.pss_mib, memory.pss_mib);
    const double pages = AnonymousOfThose(program->pid(), "WebKitWebProces");
    const double network = AnonymousOfThose(program->pid(), "WebKitNetworkPr");
    peak.pages_mib = std::max(peak.pages_mib, pages);
    peak.network_mib = std::max(peak.network_mib, network);
    peak.viewer_mib = std::max(peak.viewer_mib, AnonymousOfThose(program->pid(), "kitob"));
    peak.pss_anon_mib = std::max(peak.pss_anon_mib, memory.pss_anon_mib);
    peak.copied = std::max(peak.copied, CopyOfTheFilm(program->pid()));
  }
  bench::EndWithItsProcesses(program);
  return peak;
}

}  // namespace

int main() {
  window_test::XSession session;
  TempFolder scratch("bench-film");
  const fs::path short_film = BookWithFilm(scratch, "qisqa", 750);
  const Peak small = WhilePlaying(session, short_film);
  fs::remove_all(short_film);
  const fs::path middle_film = BookWithFilm(scratch, "orta", 4660);
  const Peak middle = WhilePlaying(session, middle_film);
  fs::remove_all(middle_film);
  const fs::path long_film = BookWithFilm(scratch, "uzun", 9320);
  const Peak large = WhilePlaying(session, long_film);
  const double film_mib = double(fs::file_size(long_film / "File" / "kino.avi")) / (1 << 20);
  std::printf("film of %.0f MiB playing, peaks over %lld s of the program's processes:\n", film_mib,
              static_cast<long long>(kPlaying.count()));
  std::printf("  %-16s %9s %9s %15s %15s %15s %12s\n", "", "PSS", "anon", "the program's", "web process",
              "network proc.", "film copied");
  for (const auto& [name, peak] :
       {std::pair{"30-second film", small}, std::pair{"1 GB film", middle}, std::pair{"2 GB film", large}})
    std::printf("  %-16s %9.1f %9.1f %15.1f %15.1f %15.1f %12.1f\n", name, peak.pss_mib, peak.pss_anon_mib,
                peak.viewer_mib, peak.pages_mib, peak.network_mib, double(peak.copied) / (1 << 20));
  // The program's own part, the listener, holds a piece or two of the film at a time; the
  // engine's network process reads ahead of its player as far as it likes, which the program
  // does not govern.
  const double beyond = large.viewer_mib - small.viewer_mib;
  std::printf(
      "  the program's own process, 2 GB film beyond the 30-second one: %+.1f MiB anonymous"
      " (target: under 8 MiB, and no copy of the film anywhere)\n",
      beyond);
  return beyond < 8 && large.copied == 0 ? 0 : 1;
}
