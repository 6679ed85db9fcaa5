// The coin roll.
#include "Classes/play/CoinRoll.h"

#include "Classes/rules/Skills.h"

namespace play {

namespace {
// Turns one raw draw into a roll and pays either the whole award or nothing; one skill sets the
// chance, another the amount.
constexpr int kRollSides = 100;
}

int coinsForFind(long lrand48Draw, int awardChanceLevel, int coinsPerAwardLevel) {
    const int roll = rules::rollFromLrand48(lrand48Draw, kRollSides);
    return rules::coinAwardWon(roll, awardChanceLevel) ? rules::coinsPerAward(coinsPerAwardLevel) : 0;
}

}  // namespace play
