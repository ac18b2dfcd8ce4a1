// A medium that fails as worn ones do, for the window tests: a FUSE file system showing a
// folder of the disk as it is, except for the files named on its command line, whose
// operations are slow, fail, end early or never answer.
//
//   failing_medium FOLDER MOUNTPOINT [--slow NAME] [--wakes NAME] [--fail NAME] [--short NAME]
//                  [--hang NAME] [--stall NAME]
//
// Each rule is for the files of that name in any folder:
//   --slow   every operation on the file (looking it up, its attributes, each read) takes 2 s,
//            or less when the asking process is interrupted or killed;
//   --wakes  the first operation on the file takes 3 s, as on a drive spinning up, or less when
//            interrupted as a slow one is; the rest answer at once;
//   --fail   reading it fails with EIO, as a bad sector does;
//   --short  its reads end halfway through its size, as a file cut short under its reader;
//   --hang   no operation on it is ever answered, as on a pulled network share, until the
//            asking process is killed or interrupted (as the kernel lets it be there too); each
//            such operation is told on stderr as it begins ("holding PATH"), for the test to
//            know when the medium holds its reader;
//   --stall  it is found and opened at once and its first 64 KB read, but a read further in is
//            never answered, as a bad sector there that a drive keeps trying, until the asking
//            process is killed or interrupted.
// It runs in the foreground until it is told to end (SIGTERM), and unmounts then; killed, its
// mount is left to be detached.
#define FUSE_USE_VERSION 312

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string backing;
std::set<std::string> slow, waking, failing, shortened, hanging, stalling;
std::mutex wakingLock;  // the file system answers on many threads

std::string OnDisk(const char* path) { return backing + path; }

std::string NameOf(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// What every operation on the file goes through first: 0 to go on, or the error to answer.
// A slow file's answer, like a hanging one's, gives way when the asking process is interrupted
// or killed, as the kernel lets a network share's do.
// Whether this is the first operation on a file that wakes slowly.
bool Wakes(const std::string& name) {
  const std::lock_guard<std::mutex> locked(wakingLock);
  return waking.erase(name) > 0;
}

// Where a stalling file's bad sector lies.
constexpr off_t kStallsAt = 64 * 1024;

int Wait(const char* path, bool pastTheBadSector = false) {
  const std::string name = NameOf(path);
  const bool hangs = hanging.count(name) > 0 || (pastTheBadSector && stalling.count(name) > 0);
  const std::chrono::seconds delay = slow.count(name) ? std::chrono::seconds(2)
                                     : Wakes(name)    ? std::chrono::seconds(3)
                                                      : std::chrono::seconds(0);
  if (!hangs && delay.count() == 0) return 0;
  if (hangs) std::fprintf(stderr, "holding %s\n", path);
  const auto answered = std::chrono::steady_clock::now() + delay;
  while (!fuse_interrupted()) {
    if (!hangs && std::chrono::steady_clock::now() >= answered) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -EINTR;
}

void* Init(struct fuse_conn_info*, struct fuse_config* config) {
  // Every look goes to the medium, as the program would meet it on a real one.
  config->entry_timeout = 0;
  config->attr_timeout = 0;
  config->negative_timeout = 0;
  config->direct_io = 1;
  config->use_ino = 1;
  return nullptr;
}

int GetAttributes(const char* path, struct stat* info, struct fuse_file_info*) {
  if (int waited = Wait(path)) return waited;
  return lstat(OnDisk(path).c_str(), info) == 0 ? 0 : -errno;
}

int ReadLink(const char* path, char* target, size_t size) {
  if (int waited = Wait(path)) return waited;
  ssize_t length = readlink(OnDisk(path).c_str(), target, size - 1);
  if (length < 0) return -errno;
  target[length] = '\0';
  return 0;
}

int ReadFolder(const char* path, void* entries, fuse_fill_dir_t fill, off_t, struct fuse_file_info*,
               enum fuse_readdir_flags) {
  if (int waited = Wait(path)) return waited;
  DIR* folder = opendir(OnDisk(path).c_str());
  if (!folder) return -errno;
  // Each entry's kind with its name, as disks' file systems give it.
  while (struct dirent* entry = readdir(folder)) {
    struct stat kind = {};
    kind.st_mode = mode_t(DTTOIF(entry->d_type));
    // With use_ino the number is passed on, and an entry numbered 0 is one the C library skips.
    kind.st_ino = entry->d_ino;
    fill(entries, entry->d_name, &kind, 0, fuse_fill_dir_flags(0));
  }
  closedir(folder);
  return 0;
}

int Open(const char* path, struct fuse_file_info* file) {
  if (int waited = Wait(path)) return waited;
  if ((file->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
  int fd = open(OnDisk(path).c_str(), O_RDONLY);
  if (fd < 0) return -errno;
  file->fh = uint64_t(fd);
  return 0;
}

int Read(const char* path, char* buffer, size_t size, off_t offset, struct fuse_file_info* file) {
  if (int waited = Wait(path, offset + off_t(size) > kStallsAt)) return waited;
  const std::string name = NameOf(path);
  if (failing.count(name)) return -EIO;
  if (shortened.count(name)) {
    struct stat info;
    if (fstat(int(file->fh), &info) != 0) return -errno;
    const off_t end = info.st_size / 2;
    if (offset >= end) return 0;
    size = std::min(size, size_t(end - offset));
  }
  ssize_t got = pread(int(file->fh), buffer, size, offset);
  return got < 0 ? -errno : int(got);
}

int Release(const char*, struct fuse_file_info* file) {
  close(int(file->fh));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER MOUNTPOINT [--slow|--wakes|--fail|--short|--hang|--stall NAME]...\n",
                 argv[0]);
    return 2;
  }
  backing = argv[1];
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string rule = argv[i];
    std::set<std::string>* names = rule == "--slow"    ? &slow
                                   : rule == "--wakes" ? &waking
                                   : rule == "--fail"  ? &failing
                                   : rule == "--short" ? &shortened
                                   : rule == "--hang"  ? &hanging
                                   : rule == "--stall" ? &stalling
                                                       : nullptr;
    if (!names) {
      std::fprintf(stderr, "%s: unknown rule %s\n", argv[0], argv[i]);
      return 2;
    }
    names->insert(argv[i + 1]);
  }
  static const struct fuse_operations operations = [] {
    struct fuse_operations o = {};
    o.getattr = GetAttributes;
    o.readlink = ReadLink;
    o.open = Open;
    o.read = Read;
    o.release = Release;
    o.readdir = ReadFolder;
    o.init = Init;
    return o;
  }();
  std::vector<const char*> options = {argv[0], "-o", "ro,fsname=failing-medium"};
  struct fuse_args arguments = FUSE_ARGS_INIT(int(options.size()), const_cast<char**>(options.data()));
  struct fuse* medium = fuse_new(&arguments, &operations, sizeof operations, nullptr);
  if (!medium || fuse_mount(medium, argv[2]) != 0) return 1;
  fuse_set_signal_handlers(fuse_get_session(medium));
  // Enough threads that the files that never answer do not hold up the others.
  struct fuse_loop_config* loop = fuse_loop_cfg_create();
  fuse_loop_cfg_set_max_threads(loop, 256);
  const int ended = fuse_loop_mt(medium, loop);
  fuse_loop_cfg_destroy(loop);
  fuse_remove_signal_handlers(fuse_get_session(medium));
  fuse_unmount(medium);
  fuse_destroy(medium);
  return ended == 0 ? 0 : 1;
}
