// The two random number sources the game uses.
//
// `lrand48` is the POSIX 48-bit linear congruential generator, starting from
// the classic unseeded state 0x1234ABCD330E (as on BSD and Android; glibc
// starts from 0) and never seeded, so every launch sees the same sequence.
// glibc declares ::arc4random too: call these as engine::arc4random. `arc4random` is a good generator seeded from the
// system, or from a number (`seedArc4random`, `findiff --seed N`) so that a run can be repeated draw for draw.
#pragma once

#include <cstdint>

namespace engine {

long lrand48();
// Back to the unseeded state (tests only).
void resetLrand48ForTesting();

uint32_t arc4random();
uint32_t arc4randomUniform(uint32_t upperBound);  // 0 <= result < upperBound, without bias
// Every later draw follows from `seed`: the same seed gives the same sequence.
void seedArc4random(uint64_t seed);
void seedArc4randomForTesting(uint64_t seed);

}  // namespace engine
