// A small deterministic random generator for the asset tool.
//
// Every generated asset draws from a generator seeded by its own name, so the
// same recipe always gives the same bytes, on every machine and in any job order.
#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    // Seeds from a text and numbers, for example Rng::from("scene", season, level).
    template <typename... Numbers>
    static Rng from(std::string_view name, Numbers... numbers) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        ((h = (h ^ static_cast<uint64_t>(numbers)) * 1099511628211ull, h = mix(h)), ...);
        return Rng(h);
    }

    uint64_t next() { return mix(state_ += 0x9E3779B97F4A7C15ull); }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double low, double high) { return low + (high - low) * unit(); }
    // Uniform integer in [low, high].
    int between(int low, int high) { return low + static_cast<int>(next() % static_cast<uint64_t>(high - low + 1)); }
    bool chance(double probability) { return unit() < probability; }
    template <typename Container>
    const auto& pick(const Container& items) { return items[next() % items.size()]; }
    template <typename Container>
    void shuffle(Container& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[next() % i]);
    }

private:
    static uint64_t mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

}  // namespace assetgen
