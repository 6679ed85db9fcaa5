// The POSIX 48-bit generator and a xoshiro256** generator seeded from the system.
#include "engine/base/Random.h"

#ifdef __EMSCRIPTEN__
#include <unistd.h>
#else
#include <sys/random.h>
#endif

#include <chrono>

namespace engine {
namespace {

constexpr uint64_t kLrand48Start = 0x1234ABCD330EULL;
constexpr uint64_t kLrand48Multiplier = 0x5DEECE66DULL;
constexpr uint64_t kLrand48Increment = 0xB;
constexpr uint64_t kLrand48Mask = (1ULL << 48) - 1;

uint64_t lrand48State = kLrand48Start;

// Steps the state by a fixed odd amount and scrambles the result, so neighbouring seeds such as 1
// and 2 still give very different words.
uint64_t splitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Needs k from 1 to 63: with 0 the right shift would be by 64, which is undefined.
uint64_t rotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

class Xoshiro256 {
public:
    void seed(uint64_t seed) {
        // The seed is passed by reference and moves on with each word, so the four words differ.
        // They cannot all be zero, a state next() would never leave.
        for (uint64_t& word : state_) word = splitMix64(seed);
        seeded_ = true;
    }

    uint64_t next() {
        // Reached only if no seed was given before the first draw.
        if (!seeded_) seed(systemSeed());
        uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
        // Saved before state_[1] changes; the xors below must keep their order, since later ones
        // use words already updated.
        uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotateLeft(state_[3], 45);
        return result;
    }

private:
    static uint64_t systemSeed() {
        uint64_t seed = 0;
#ifdef __EMSCRIPTEN__
        const bool drawn = getentropy(&seed, sizeof seed) == 0;  // the browser's crypto source
#else
        const bool drawn = getrandom(&seed, sizeof seed, 0) == static_cast<ssize_t>(sizeof seed);
#endif
        // A short or failed read falls back to the clock.
        if (!drawn)
            seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return seed;
    }

    uint64_t state_[4] = {};
    bool seeded_ = false;
};

Xoshiro256& arc4Generator() {
    static Xoshiro256 generator;
    return generator;
}

}  // namespace

long lrand48() {
    // The product may pass 64 bits, but unsigned wrap-around leaves the low 48 bits correct.
    lrand48State = (kLrand48Multiplier * lrand48State + kLrand48Increment) & kLrand48Mask;
    // Keeps the top 31 of the 48 bits, so the result runs from 0 to 2^31 - 1.
    return static_cast<long>(lrand48State >> 17);
}

void resetLrand48ForTesting() { lrand48State = kLrand48Start; }

uint32_t arc4random() { return static_cast<uint32_t>(arc4Generator().next() >> 32); }

uint32_t arc4randomUniform(uint32_t upperBound) {
    if (upperBound < 2) return 0;
    // Values below `threshold` would make some results more likely; draw again.
    uint32_t threshold = (0u - upperBound) % upperBound;
    // The threshold equals 2^32 mod upperBound. For 10 it is 6: values 0 to 5 are redrawn, and the
    // 4294967290 left divide evenly among ten results.
    for (;;) {
        uint32_t value = arc4random();
        if (value >= threshold) return value % upperBound;
    }
}

void seedArc4random(uint64_t seed) { arc4Generator().seed(seed); }
void seedArc4randomForTesting(uint64_t seed) { seedArc4random(seed); }

}  // namespace engine
