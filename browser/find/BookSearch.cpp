/*
 * Reads and folds the whole book once in the background, then hands its text to the callbacks
 * waiting for it. The first WhenReady starts a thread that walks the pages while a second one
 * folds them. The result goes into the shared Reading, and a callback given to the caller's main
 * context marks it done and calls those waiting.
 */
#include "BookSearch.h"

#include <glib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Shared with the reading thread, which may outlive the search (the walk is not stopped
// halfway; what it read is dropped).
struct BookSearch::Reading {
  std::mutex lock;
  bool started = false;
  bool done = false;
  bool dropped = false;  // the search is gone
  // Filled before `done` is set and not changed after, so what Text() points to stays good as long
  // as this Reading lives.
  BookText text;
  std::vector<std::function<void(const BookText&)>> waiting;  // the window's thread only
  GMainContext* context = nullptr;
};

BookSearch::BookSearch(BookPagesWalk walk)
    : walk_(std::move(walk)), reading_(std::make_shared<Reading>()), folding_(std::make_unique<SearchFolding>()) {}

BookSearch::~BookSearch() {
  std::lock_guard<std::mutex> hold(reading_->lock);
  reading_->dropped = true;
  // Callbacks still queued are destroyed uncalled.
  reading_->waiting.clear();
}

const BookText* BookSearch::Text() const {
  std::lock_guard<std::mutex> hold(reading_->lock);
  return reading_->done ? &reading_->text : nullptr;
}

void BookSearch::WhenReady(std::function<void(const BookText&)> ready) {
  {
    std::lock_guard<std::mutex> hold(reading_->lock);
    if (!reading_->done) {
      reading_->waiting.push_back(std::move(ready));
      if (reading_->started) return;
      reading_->started = true;
      reading_->context = g_main_context_ref_thread_default();
    }
  }
  // Called with the lock released, as `ready` may itself call Text() or WhenReady(), which take
  // the same mutex.
  if (reading_->done) return ready(reading_->text);
  std::thread([reading = reading_, walk = walk_] {
    // Folding takes as long as the walk, so it runs beside it, page by page in book order.
    BookText text;
    std::mutex lock;
    std::condition_variable told;
    std::deque<BookPage> read;
    bool walked = false;
    std::thread folder([&] {
      SearchFolding folding;
      std::unique_lock<std::mutex> hold(lock);
      for (;;) {
        told.wait(hold, [&] { return walked || !read.empty(); });
        // Empty here means the walk has ended too: with two pages still queued when `walked` is
        // set, both are folded before this returns.
        if (read.empty()) return;
        BookPage page = std::move(read.front());
        read.pop_front();
        // Let go while folding, so that the walk can queue more pages meanwhile.
        hold.unlock();
        text.Add(std::move(page.opens), std::move(page.title), page.text, folding);
        hold.lock();
      }
    });
    walk([&](BookPage page) {
      std::lock_guard<std::mutex> hold(lock);
      read.push_back(std::move(page));
      told.notify_one();
    });
    {
      std::lock_guard<std::mutex> hold(lock);
      walked = true;
      told.notify_one();
    }
    // Until this join `text` is the folder's alone.
    folder.join();
    text.ShrinkToFit();
    {
      std::lock_guard<std::mutex> hold(reading->lock);
      reading->text = std::move(text);
    }
    // Told on the window's thread, where the search was asked for.
    auto* held = new std::shared_ptr<Reading>(reading);
    g_main_context_invoke_full(
        reading->context, G_PRIORITY_DEFAULT,
        [](gpointer data) {
          auto& reading = *static_cast<std::shared_ptr<Reading>*>(data);
          std::vector<std::function<void(const BookText&)>> waiting;
          {
            std::lock_guard<std::mutex> hold(reading->lock);
            reading->done = true;
            if (reading->dropped) return G_SOURCE_REMOVE;
            waiting.swap(reading->waiting);
          }
          for (auto& ready : waiting) ready(reading->text);
          return G_SOURCE_REMOVE;
        },
        held,
        [](gpointer data) {
          auto* reading = static_cast<std::shared_ptr<Reading>*>(data);
          // Unreferenced before the delete, which may free the Reading that holds the pointer.
          g_main_context_unref((*reading)->context);
          delete reading;
        });
  }).detach();
}
