#include "FindBookWithin.h"

#include <future>
#include <system_error>
#include <thread>

namespace book {

std::optional<BookLayout> FindBookWithin(const std::string& path, std::chrono::milliseconds deadline) {
  std::packaged_task<BookLayout()> look([path] { return FindBook(path); });
  std::future<BookLayout> found = look.get_future();
  try {
    std::thread(std::move(look)).detach();
  } catch (const std::system_error&) {
    // No thread to spare: looked at here, unbounded, rather than not at all.
    return FindBook(path);
  }
  if (found.wait_for(deadline) != std::future_status::ready) return std::nullopt;
  return found.get();
}

}  // namespace book
