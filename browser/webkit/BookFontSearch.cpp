#include "BookFontSearch.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

bool IsFontName(const char* name) {
  const size_t length = strlen(name);
  for (const char* ending : {".ttf", ".otf", ".ttc"})
    if (length > strlen(ending) && strcasecmp(name + length - strlen(ending), ending) == 0) return true;
  return false;
}

// Only the C library's calls, which read nothing of the environment the toolkit sets while
// this runs. What an entry is comes with its name where the file system says it, so that the
// book's other files are not looked at one by one.
void FindFonts(const std::string& folder, int& left, std::vector<std::string>& found) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
    if (--left < 0) break;
    const std::string path = folder + "/" + name;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat status;
      if (lstat(path.c_str(), &status) != 0) continue;
      type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_DIR)
      FindFonts(path, left, found);
    else if (type == DT_REG && IsFontName(name))
      found.push_back(path);
  }
  closedir(dir);
}

}  // namespace

std::vector<std::string> FontFilesIn(const std::string& folder) {
  constexpr int kEntriesLookedAt = 20000;
  int left = kEntriesLookedAt;
  std::vector<std::string> found;
  FindFonts(folder, left, found);
  return found;
}

// Shared with the thread, which may outlive the search and the program's every other object.
struct BookFontSearch::Result {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  std::vector<std::string> found;
};

BookFontSearch::BookFontSearch(Look look) : result_(std::make_shared<Result>()) {
  try {
    std::thread([result = result_, look = std::move(look)] {
      std::vector<std::string> found = look();
      const std::lock_guard<std::mutex> locked(result->lock);
      result->found = std::move(found);
      result->finished = true;
      result->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the book shows with the system's fonts, as after a medium too slow.
  }
}

const std::vector<std::string>& BookFontSearch::Found(std::chrono::milliseconds deadline) {
  if (!taken_) {
    std::unique_lock<std::mutex> locked(result_->lock);
    taken_.emplace();
    if (result_->done.wait_for(locked, deadline, [this] { return result_->finished; }))
      *taken_ = std::move(result_->found);
  }
  return *taken_;
}
