#include "RunFolder.h"

#include <ftw.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Exception.h"
#include "RunProcesses.h"

namespace vcl {

namespace {

std::vector<SessionVariable> sessionEnvironment;

// Sets a variable for the program's own run, noting what the session had.
void SetForTheRun(const char* name, const std::string& value, bool overwrite = true) {
  const char* was = g_getenv(name);
  if (was && !overwrite) return;
  sessionEnvironment.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
  g_setenv(name, value.c_str(), TRUE);
}

// The session's runtime folder holds the sockets of its display, bus and sound server; their
// links keep them where the toolkit, the engine and its sandbox look for them. Hidden entries
// are the notes of other programs, which the engine would add to.
void LinkTheSessionsSockets(const char* session, const std::string& runtime) {
  g_autoptr(GDir) entries = g_dir_open(session, 0, nullptr);
  if (!entries) return;
  while (const char* name = g_dir_read_name(entries)) {
    if (name[0] == '.') continue;
    g_autofree char* target = g_build_filename(session, name, nullptr);
    g_autofree char* link = g_build_filename(runtime.c_str(), name, nullptr);
    (void)!symlink(target, link);
  }
}

// Without a session bus, the first to ask for one would start one for the whole display
// (D-Bus's autolaunch over X11), which writes under HOME and outlives the program, or else
// every part of the engine would complain that there is none. The program starts a bus of its
// own instead, listening in the run folder and starting no services: no assistive technology
// or settings service could be reached on it anyway.
constexpr const char* kOwnBusConfig =
    "<busconfig><type>session</type><listen>unix:path=%s</listen><auth>EXTERNAL</auth>"
    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
    "<allow own=\"*\"/></policy></busconfig>\n";

// A bus of the program's own ends with the program, also when the program is killed and
// removes nothing.
void EndWithTheProgram(gpointer program) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != GPOINTER_TO_INT(program)) _exit(0);
}

pid_t StartOwnBus(const std::string& folder) {
  const std::string socket = folder + "/runtime/bus", config = folder + "/bus.conf";
  g_autofree char* text = g_strdup_printf(kOwnBusConfig, socket.c_str());
  if (!g_file_set_contents(config.c_str(), text, -1, nullptr)) return 0;
  const std::string configOption = "--config-file=" + config;
  const char* argv[] = {"dbus-daemon", configOption.c_str(), "--nofork", "--nopidfile", "--print-address", nullptr};
  GPid bus = 0;
  int out = -1;
  if (!g_spawn_async_with_pipes(
          nullptr, const_cast<char**>(argv), nullptr,
          GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL), EndWithTheProgram,
          GINT_TO_POINTER(getpid()), &bus, nullptr, &out, nullptr, nullptr))
    return 0;
  // It prints its address once it listens.
  char printed[512];
  const bool listens = read(out, printed, sizeof printed) > 0;
  close(out);
  if (!listens) return 0;
  const std::string address = "unix:path=" + socket;
  SetForTheRun("DBUS_SESSION_BUS_ADDRESS", address);
  // Nor is there an accessibility bus for the web process to join.
  SetForTheRun("WEBKIT_A11Y_BUS_ADDRESS", "", false);
  SetForTheRun("GTK_A11Y", "none", false);
  return bus;
}

bool HasABus(const char* session) {
  if (g_getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  g_autofree char* bus = session ? g_build_filename(session, "bus", nullptr) : nullptr;
  return bus && g_file_test(bus, G_FILE_TEST_EXISTS);
}

// What cannot be removed is left, and the rest removed all the same.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

void RemoveTree(const std::string& folder) {
  // Depth first, links not followed: what a link points to is not the program's.
  nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// A process killed is gone within milliseconds; the bound holds when one waits on a medium
// that does not give way, and keeps a signal's end within its two seconds.
constexpr std::chrono::milliseconds kRunProcessesEndWithin{500};

constexpr const char* kFolderPrefix = "kitob-";
// Which run a folder is: the process and when it started, since a process number is given
// again once its process is gone.
constexpr const char* kRunNote = "run";

// When process `pid` started, in the system's ticks since boot; "" when there is no such process.
std::string StartOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return {};
  // pid (command) state, then 18 more fields before the start time.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 0; i < 20 && fields >> field; ++i) {
  }
  return field;
}

std::string NoteOfThisRun() { return std::to_string(getpid()) + " " + StartOf(getpid()) + "\n"; }

// Gone: no such process, or another one that started since under the same number. A run that
// cannot be told apart from a live one is taken for live.
bool RunIsGone(const std::string& note) {
  const pid_t pid = pid_t(std::atoi(note.c_str()));
  if (pid <= 0) return false;
  if (kill(pid, 0) != 0 && errno == ESRCH) return true;
  const std::string start = StartOf(pid);
  return !start.empty() && note != std::to_string(pid) + " " + start + "\n";
}

// The run folders of this user's earlier runs that were killed before they could remove
// their own. A folder without a note is left: it is another program's, or a run's that is
// only now being made.
void RemoveFoldersOfEndedRuns() {
  const char* temporary = g_get_tmp_dir();
  g_autoptr(GDir) entries = g_dir_open(temporary, 0, nullptr);
  while (const char* name = entries ? g_dir_read_name(entries) : nullptr) {
    if (!g_str_has_prefix(name, kFolderPrefix) || strlen(name) != strlen(kFolderPrefix) + 6) continue;
    g_autofree char* folder = g_build_filename(temporary, name, nullptr);
    struct stat info;
    if (lstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) continue;
    g_autofree char* notePath = g_build_filename(folder, kRunNote, nullptr);
    g_autofree char* note = nullptr;
    if (g_file_get_contents(notePath, &note, nullptr, nullptr) && RunIsGone(note)) RemoveTree(folder);
  }
}

}  // namespace

RunFolder::RunFolder() {
  RemoveFoldersOfEndedRuns();
  g_autoptr(GError) error = nullptr;
  g_autofree char* made = g_dir_make_tmp((std::string(kFolderPrefix) + "XXXXXX").c_str(), &error);
  if (!made) throw Exception(std::string("Kitob uchun vaqtinchalik papka ochib bo'lmadi.\n") + error->message);
  path_ = made;
  const std::string note = path_ + "/" + kRunNote, text = NoteOfThisRun();
  g_file_set_contents(note.c_str(), text.c_str(), -1, nullptr);
  const std::string runtime = path_ + "/runtime", cache = path_ + "/cache";
  g_mkdir(runtime.c_str(), 0700);
  g_mkdir(cache.c_str(), 0700);
  const char* session = g_getenv("XDG_RUNTIME_DIR");
  if (session && *session) LinkTheSessionsSockets(session, runtime);
  const bool hasABus = HasABus(session && *session ? session : nullptr);
  SetForTheRun("XDG_RUNTIME_DIR", runtime);
  SetForTheRun("XDG_CACHE_HOME", cache);
  if (!hasABus) bus_ = StartOwnBus(path_);
}

const std::vector<SessionVariable>& RunFolder::SessionEnvironment() { return sessionEnvironment; }

void RunFolder::SetVariableForTheRun(const std::string& name, const std::string& value) {
  SetForTheRun(name.c_str(), value);
}

void RunFolder::Remove() const noexcept {
  // Before the bus, which a helper still starting would connect to and complain of losing.
  EndRunProcesses(path_ + "/runtime", bus_, kRunProcessesEndWithin);
  if (bus_ && kill(bus_, SIGTERM) == 0) waitpid(bus_, nullptr, 0);
  RemoveTree(path_);
}

}  // namespace vcl
