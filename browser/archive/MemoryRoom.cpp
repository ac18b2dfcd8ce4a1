/*
 * Weighs a planned allocation against the process's address-space limit and the machine's
 * available memory. MemoryNow gathers the facts from the system, RoomFor judges by those facts
 * alone, and MemoryShortfall words the result from the same facts. A fact that is missing sets no
 * bound.
 */
#include "MemoryRoom.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

MemoryRoom RoomFor(size_t needed, const MemoryFacts& facts) {
  // With no facts at all the room stays at the maximum and everything fits. With a limit of 512
  // MB, 448 MB in use and 3000 MB available, it comes to 64 MB. Use above the limit gives 0, as
  // the unsigned subtraction would wrap round.
  size_t room = std::numeric_limits<size_t>::max();
  if (facts.addressLimit)
    room = *facts.addressLimit > facts.addressInUse ? *facts.addressLimit - facts.addressInUse : 0;
  if (facts.available) room = std::min(room, *facts.available);
  return {room, needed <= room};
}

namespace {

// The first number on the line of /proc/meminfo that starts with `key`, in bytes.
std::optional<size_t> MemInfo(const char* key) {
  FILE* file = fopen("/proc/meminfo", "re");
  if (!file) return std::nullopt;
  char line[256];
  std::optional<size_t> found;
  const size_t keyLength = strlen(key);
  while (!found && fgets(line, sizeof line, file))
    if (strncmp(line, key, keyLength) == 0) {
      unsigned long long kilobytes = 0;
      if (sscanf(line + keyLength, " %llu", &kilobytes) == 1) found = size_t(kilobytes) * 1024;
    }
  fclose(file);
  return found;
}

size_t AddressInUse() {
  FILE* file = fopen("/proc/self/statm", "re");
  unsigned long long pages = 0;
  if (file) {
    if (fscanf(file, "%llu", &pages) != 1) pages = 0;
    fclose(file);
  }
  // The first number in statm counts pages, hence the multiplication.
  return size_t(pages) * size_t(sysconf(_SC_PAGESIZE));
}

// What is needed is rounded up and what is free down, so that the two never read alike.
std::string Megabytes(size_t bytes, bool up = false) {
  // One byte over 1 MB reads as 2 MB when needed but 1 MB when free.
  return std::to_string((bytes + (up ? (1 << 20) - 1 : 0)) >> 20) + " MB";
}

}  // namespace

MemoryFacts MemoryNow() {
  MemoryFacts facts;
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) facts.addressLimit = limit.rlim_cur;
  // Read only under a limit, because RoomFor and MemoryShortfall ignore it otherwise.
  if (facts.addressLimit) facts.addressInUse = AddressInUse();
  facts.available = MemInfo("MemAvailable:");
  return facts;
}

std::string MemoryShortfall(size_t needed, const MemoryRoom& room, const MemoryFacts& facts) {
  std::string detail = "needs " + Megabytes(needed, true) + "; " + Megabytes(room.room) + " is free (";
  if (facts.addressLimit)
    detail +=
        "address-space limit " + Megabytes(*facts.addressLimit) + ", " + Megabytes(facts.addressInUse) + " in use; ";
  detail += facts.available ? Megabytes(*facts.available) + " available on the machine)" : "no limit known)";
  return detail;
}
