#pragma once
// Whether this process has the memory for something it is about to build. GLib and GMime end
// the process when an allocation fails, so what opening an archive will take is weighed first,
// and an archive that would not fit is refused like a damaged one.

#include <cstddef>
#include <optional>
#include <string>

struct MemoryFacts {
  std::optional<size_t> addressLimit;  // RLIMIT_AS, when there is one
  size_t addressInUse = 0;             // this process's address space now
  std::optional<size_t> available;     // the machine's MemAvailable, when it says
};

struct MemoryRoom {
  size_t room = 0;  // what may still be taken: the lower of the two
  bool fits = true;
};

// The room the facts leave, and whether `needed` bytes fit in it.
MemoryRoom RoomFor(size_t needed, const MemoryFacts& facts);

// The facts as the system tells them now.
MemoryFacts MemoryNow();

// "needs 120 MB; 64 MB is free (address-space limit 512 MB, 448 MB in use; 3000 MB available
// on the machine)", for an error's detail.
std::string MemoryShortfall(size_t needed, const MemoryRoom& room, const MemoryFacts& facts);
