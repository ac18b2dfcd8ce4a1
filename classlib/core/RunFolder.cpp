#include "RunFolder.h"

#include <ftw.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Exception.h"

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
          GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL), nullptr, nullptr,
          &bus, nullptr, &out, nullptr, nullptr))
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

}  // namespace

RunFolder::RunFolder() {
  g_autoptr(GError) error = nullptr;
  g_autofree char* made = g_dir_make_tmp("kitob-XXXXXX", &error);
  if (!made) throw Exception(std::string("Kitob uchun vaqtinchalik papka ochib bo'lmadi.\n") + error->message);
  path_ = made;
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

void RunFolder::Remove() const noexcept {
  if (bus_ && kill(bus_, SIGTERM) == 0) waitpid(bus_, nullptr, 0);
  // Depth first, links not followed: what a link points to is not the program's.
  nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace vcl
