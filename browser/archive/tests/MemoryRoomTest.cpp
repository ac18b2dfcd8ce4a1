// Whether what opening an archive takes fits in what the process may still have.

#include <gtest/gtest.h>

#include "MemoryRoom.h"

namespace {

// RoomFor() is checked to give the lower of two figures, the limit less what is in use and what
// the machine has available, and to say whether the need fits in it. MemoryShortfall() then puts
// the same figures into words.
constexpr size_t MB = size_t(1) << 20;
constexpr std::nullopt_t kNoLimit = std::nullopt, kNotSaid = std::nullopt;

struct Case {
  const char* name;
  size_t needed;
  MemoryFacts facts;
  // SIZE_MAX when neither figure is known, so that any need fits.
  size_t room;
  bool fits;
};

// The facts are limit, in use, available: 512 less 448 leaves 64 MB, below the machine's 3000, so
// 100 MB does not fit. With 300 in use of 256 the room is 0; an unsigned difference would wrap to
// a huge one.
const Case kCases[] = {
    {"NoLimitAndNothingKnownFitsAnything", 4096 * MB, {kNoLimit, 0, kNotSaid}, SIZE_MAX, true},
    {"OnlyTheMachineKnownFits", 100 * MB, {kNoLimit, 0, 3000 * MB}, 3000 * MB, true},
    {"MoreThanTheMachineHasDoesNot", 3001 * MB, {kNoLimit, 0, 3000 * MB}, 3000 * MB, false},
    {"ExactlyWhatIsLeftFits", 64 * MB, {512 * MB, 448 * MB, kNotSaid}, 64 * MB, true},
    {"OneByteMoreDoesNot", 64 * MB + 1, {512 * MB, 448 * MB, kNotSaid}, 64 * MB, false},
    {"TheLimitCountsWhatIsInUse", 100 * MB, {512 * MB, 448 * MB, 3000 * MB}, 64 * MB, false},
    {"TheMachineCountsWhenItHasLessThanTheLimitLeaves", 100 * MB, {4096 * MB, 100 * MB, 80 * MB}, 80 * MB, false},
    {"AProcessPastItsLimitHasNoRoom", 1, {256 * MB, 300 * MB, kNotSaid}, 0, false},
    {"NothingNeededAlwaysFits", 0, {256 * MB, 300 * MB, kNotSaid}, 0, true},
};

class Room : public testing::TestWithParam<Case> {};

TEST_P(Room, IsTheLowerOfWhatTheLimitLeavesAndTheMachineHas) {
  const MemoryRoom room = RoomFor(GetParam().needed, GetParam().facts);
  EXPECT_EQ(room.room, GetParam().room);
  EXPECT_EQ(room.fits, GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(Memory, Room, testing::ValuesIn(kCases), [](const auto& info) { return info.param.name; });

TEST(MemoryShortfall, SaysWhatIsNeededAndWhereTheRoomWent) {
  // The odd bytes show the rounding: the need goes up to 101 MB, the 64 MB less one byte that is
  // free goes down to 63.
  const MemoryFacts facts{512 * MB, 448 * MB + 1, 3000 * MB};
  EXPECT_EQ(MemoryShortfall(100 * MB + 1, RoomFor(100 * MB + 1, facts), facts),
            "needs 101 MB; 63 MB is free (address-space limit 512 MB, 448 MB in use; 3000 MB available on the "
            "machine)");
}

}  // namespace
