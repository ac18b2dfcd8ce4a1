/*
 * Swaps a book's folder for a FUSE mount served by a child process, which reads the real files
 * from a copy in disk_. The constructor returns only once the mount is visible, and the child's
 * stderr file is how WaitUntilHolding learns that an operation is being held. The destructor ends
 * the child and the mount before disk_ is deleted.
 */
#include "failing_medium.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "wait.h"

namespace window_test {
namespace {

const char* RuleOf(Fault fault) {
  switch (fault) {
    case Fault::kSlow: return "--slow";
    case Fault::kWakesSlowly: return "--wakes";
    case Fault::kFails: return "--fail";
    case Fault::kEndsShort: return "--short";
    case Fault::kHangs: return "--hang";
    case Fault::kStalls: return "--stall";
  }
  return "";
}

// A mounted folder has a different device number from its parent. A stat that fails counts as not
// mounted.
bool IsMountedAt(const std::filesystem::path& folder) {
  struct stat inside, above;
  return stat(folder.c_str(), &inside) == 0 && stat(folder.parent_path().c_str(), &above) == 0 &&
         inside.st_dev != above.st_dev;
}

}  // namespace

std::string FailingMedium::WhyUnavailable() {
  const int fuse = open("/dev/fuse", O_RDWR | O_CLOEXEC);
  if (fuse < 0) return std::string("/dev/fuse cannot be opened: ") + strerror(errno);
  close(fuse);
  if (geteuid() != 0) return "mounting a FUSE medium needs root here";
  return "";
}

FailingMedium::FailingMedium(const std::filesystem::path& folder, const std::vector<FaultyFile>& faults)
    : folder_(folder) {
  // The copy sits one level down, so that stderr.txt lies beside it and never appears on the
  // medium.
  const std::filesystem::path disk = disk_.Path() + "/disk";
  std::filesystem::copy(folder, disk, std::filesystem::copy_options::recursive);
  // Removed only after the copy has succeeded, since a failed copy throws first; the empty folder
  // made next is the mount point.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  std::vector<std::string> argv = {FAILING_MEDIUM_EXE, disk.string(), folder.string()};
  // A file Bob1.html with kSlow adds the two arguments --slow and Bob1.html.
  for (const FaultyFile& file : faults) {
    argv.push_back(RuleOf(file.fault));
    argv.push_back(file.name);
  }
  medium_ = std::make_unique<ChildProcess>(SpawnOptions{.argv = argv, .stderr_file = disk_.Path() + "/stderr.txt"});
  // The wait also ends when the child exits, with whatever code, so a failed mount does not cost
  // the full ten seconds. The second check tells a mount from an exit.
  if (!WaitUntil([&] { return IsMountedAt(folder) || medium_->WaitForExit(std::chrono::milliseconds(0)); },
                 std::chrono::milliseconds(10000)) ||
      !IsMountedAt(folder))
    throw std::runtime_error("the failing medium did not mount at " + folder.string());
}

bool FailingMedium::WaitUntilHolding(std::chrono::milliseconds timeout) const {
  return WaitUntil(
      [&] {
        // Each poll reads the file again from its start; while it is still empty, the search
        // simply finds nothing.
        std::ostringstream said;
        said << std::ifstream(disk_.Path() + "/stderr.txt").rdbuf();
        return said.str().find("holding ") != std::string::npos;
      },
      timeout);
}

FailingMedium::~FailingMedium() {
  // Told to end, it unmounts; one that does not in time (a hanging operation in the way) is
  // killed, and its mount detached, which ends whatever still waits on it.
  kill(medium_->pid(), SIGTERM);
  if (!medium_->WaitForExit(std::chrono::milliseconds(2000))) {
    kill(medium_->pid(), SIGKILL);
    medium_->WaitForExit(std::chrono::milliseconds(2000));
  }
  // A killed child cannot unmount for itself. MNT_DETACH takes the mount out of the tree even
  // while it is busy.
  if (IsMountedAt(folder_)) umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace window_test
