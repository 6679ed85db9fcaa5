// Small text and random helpers used by the level data and the play scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces of `text` between `separator`s, in order. Adjacent separators
// give an empty piece; a separator at the very end adds none; an empty text
// gives no pieces (engine::split with TrailingEmpty::Dropped).
std::vector<std::string> split(std::string_view text, char separator);
// The same, appending to `pieces`; returns `pieces`.
std::vector<std::string>& split(std::string_view text, char separator, std::vector<std::string>& pieces);

// The decimal number at the start of `text` (leading blanks skipped, trailing
// characters ignored), or 0 when there is none (engine::leadingDecimal, which
// says when there is none).
double do_strtod(std::string_view text);

// 0 to 2^31 - 1 from the 48-bit generator that the game never seeds, so the
// sequence is the same on every launch.
long do_lrand48();
