/*
 * Wraps an inotify descriptor: the constructor starts the watch, and Touched drains the queued
 * events into a list of names.
 */
#include "FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

FolderWatch::FolderWatch(const std::string& folder) : inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (inotify_ < 0 || inotify_add_watch(inotify_, folder.c_str(), IN_OPEN | IN_ACCESS) < 0) {
    // Taken before close, which may change errno. The destructor does not run when a constructor
    // throws, so the descriptor is closed here.
    std::string why = std::strerror(errno);
    if (inotify_ >= 0) close(inotify_);
    throw std::runtime_error("cannot watch " + folder + ": " + why);
  }
}

FolderWatch::~FolderWatch() { close(inotify_); }

std::vector<std::string> FolderWatch::Touched() {
  std::vector<std::string> touched;
  alignas(inotify_event) char buffer[16 * 1024];
  // The descriptor is non-blocking, so an empty queue ends the loop instead of waiting.
  for (ssize_t length; (length = read(inotify_, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      std::string name = event->len > 0 ? std::string(event->name) : ".";
      if (std::find(touched.begin(), touched.end(), name) == touched.end()) touched.push_back(name);
      // Records vary in length; len counts the name with its padding.
      at += sizeof(inotify_event) + event->len;
    }
  }
  return touched;
}
