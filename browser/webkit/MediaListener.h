#pragma once
// The book's sounds and films for the engine's player, which plays only web addresses (never
// the book's own scheme) and reads them piece by piece as it plays and seeks. A listener on
// the loopback, for this run only: every address holds a secret drawn for the run, and what
// it serves is what the book server's OpenMedia lets the player have, by the book's rules. A
// request is answered off the window's thread, a piece at a time, and one the medium holds
// past kMediumAnswersWithin is cut off.

#include <libsoup/soup.h>

#include <memory>
#include <string>

#include "BookServer.h"

class MediaListener {
 public:
  // Listens at once; `server` must outlive the listener.
  explicit MediaListener(BookServer& server);
  ~MediaListener();
  MediaListener(const MediaListener&) = delete;
  MediaListener& operator=(const MediaListener&) = delete;

  // "http://127.0.0.1:<port>", which the pages' content security policy lets media come
  // from; "" when the loopback could not be listened on.
  const std::string& Origin() const { return origin_; }
  // What the path of a book address is put after, for the player: Origin() and the secret.
  const std::string& Base() const { return base_; }

  // What every request shares, whichever outlives the other.
  struct Shared;

 private:
  SoupServer* soup_ = nullptr;
  std::shared_ptr<Shared> shared_;
  std::string origin_;
  std::string base_;
};
