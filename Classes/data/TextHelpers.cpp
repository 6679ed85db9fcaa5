// Splitting texts, reading leading numbers and the unseeded random source.
#include "Classes/data/TextHelpers.h"

#include "engine/base/Random.h"
#include "engine/core/Text.h"

std::vector<std::string>& split(std::string_view text, char separator, std::vector<std::string>& pieces) {
    return engine::split(text, separator, engine::TrailingEmpty::Dropped, pieces);
}

// For example, "a,,b," split at commas gives "a", an empty piece and "b".
std::vector<std::string> split(std::string_view text, char separator) {
    return engine::split(text, separator, engine::TrailingEmpty::Dropped);
}

// A result of 0 may mean a real zero or no number at all; use engine::leadingDecimal where that
// matters.
double do_strtod(std::string_view text) { return engine::leadingDecimal(text).value_or(0.0); }

long do_lrand48() { return engine::lrand48(); }
