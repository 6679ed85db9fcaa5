// What `findiff --autoplay` is asked to do: which levels the bot plays, how
// it plays them (its share of wrong taps and tools) and how fast the frames go.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace autoplay {

struct AutoplayOptions {
    bool enabled = false;      // --autoplay
    bool fast = false;         // --autoplay-fast: headless frames as fast as they come
    unsigned levels = 0;       // --autoplay-levels N: levels to play, 0 for the whole tour
    std::string tour = "all-modes";  // --autoplay-tour NAME (see tourNames)
    double wrongShare = 0.1;   // --autoplay-wrong SHARE: taps that miss on purpose
    double toolShare = 0.04;   // --autoplay-tools SHARE: actions that use a tool or pause
    unsigned endlessPairs = 2;  // --autoplay-pairs N: pairs an Unless or Free run clears before it lets time run out
    bool measure = false;      // --autoplay-measure: memory and wall time in the summary (not reproducible)
};

enum class OptionTaken { No, Yes, Bad };

// Reads the --autoplay option at `arguments[i]` (moving `i` over its value).
// No: not an autoplay option; Bad: one with a bad value, `error` says why.
OptionTaken parseAutoplayOption(const std::vector<std::string>& arguments, std::size_t& i, AutoplayOptions& options,
                                std::string& error);

// The options' lines of findiff --help.
const char* autoplayUsage();

}  // namespace autoplay
