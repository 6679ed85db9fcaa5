// The coin roll after a find: one draw of the never-seeded lrand48 makes a
// roll of 1 to 100; a roll within the award chance (skill 5) wins the coins
// one award brings (skill 4). Node-free.
#pragma once

namespace play {

// The coins a find earns: 0, or the award.
int coinsForFind(long lrand48Draw, int awardChanceLevel, int coinsPerAwardLevel);

}  // namespace play
