// Splitting text into pieces and reading numbers from text: every reader of
// a separated list or a number written as text (descriptions, level data,
// saved values, scripts, the command line) uses these, so the same text
// means the same thing everywhere.
//
// Not here: property-list parsing (engine/plist), UTF-8 (engine/core/Utf8.h)
// and converting a number already read to an integer type safely
// (engine/core/NumberCast.h).
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

// ----- pieces

// What a separator at the very end of a text gives. Everything else is the
// same for both: the pieces between separators, left to right, an empty one
// between two adjacent separators.
enum class TrailingEmpty {
    // "a,,b," gives "a", "", "b" and ""; an empty text gives one empty piece.
    // For lists where every position counts (colours, points, a key's
    // pieces, "name-value" parameters).
    Kept,
    // "a,,b," gives "a", "" and "b"; an empty text gives no pieces. For lists
    // written with a closing separator (the level data's rectangles).
    Dropped,
};

std::vector<std::string> split(std::string_view text, char separator, TrailingEmpty trailing);
// The same, appending to `pieces`; returns `pieces`.
std::vector<std::string>& split(std::string_view text, char separator, TrailingEmpty trailing,
                                std::vector<std::string>& pieces);

// The words of a line: the runs between blanks (spaces, tabs, carriage
// returns); never an empty word. The views point into `line`.
std::vector<std::string_view> words(std::string_view line);

// ----- numbers

// The number that is the whole of `text`, in T's own form (digits and, for
// floating types, a point, an exponent, "inf" or "nan"; a '-' only for signed
// types; no blanks, no '+'). Nothing when there is any other character or the
// number does not fit T.
template <class T>
std::optional<T> wholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// The plain decimal number at the start of `text`: leading blanks skipped,
// an optional sign, digits with an optional point and exponent; what follows
// is ignored. No "inf", "nan" or hexadecimal forms. Nothing when there is no
// number or it does not fit a double.
std::optional<double> leadingDecimal(std::string_view text);

// The number at the start of `text` as C's strtod reads it: leading blanks,
// a sign, decimal or hexadecimal digits, also "inf" and "nan"; what follows
// is ignored; a number beyond the type's range comes as infinity. Nothing
// when no number starts there. For files whose readers must see "nan" and
// "inf" in order to refuse them (particle and frames sheets).
std::optional<double> leadingNumber(std::string_view text);
std::optional<float> leadingNumberFloat(std::string_view text);
// Every number in a text such as "{{1,2},{3,4}}", in order, each read as
// `leadingNumberFloat` reads it; characters that start no number are skipped.
std::vector<float> numbersIn(std::string_view text);

// The decimal integer at the start of `text`, as C's strtol reads it: leading
// blanks skipped, an optional sign, digits; what follows is ignored. A number
// beyond int is held at INT_MIN or INT_MAX. Nothing when there are no digits.
std::optional<int> leadingInteger(std::string_view text);

}  // namespace engine
