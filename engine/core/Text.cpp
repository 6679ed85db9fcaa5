/*
 * Cuts text into pieces or words and reads numbers from its start. The integer and plain decimal
 * readers share a helper that skips blanks and one sign, then apply the sign themselves. The
 * C-style readers run strtod or strtof over a copy, because those need a terminating NUL that a
 * string view does not promise. Text that starts no number gives an empty optional rather than
 * zero.
 */
#include "engine/core/Text.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "engine/base/Compat.h"

namespace engine {

std::vector<std::string>& split(std::string_view text, char separator, TrailingEmpty trailing,
                                std::vector<std::string>& pieces) {
    const std::size_t first = pieces.size();
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.emplace_back(text.substr(start));
    // At most one empty piece goes: with Dropped, "a,," still gives "a" and "".
    if (trailing == TrailingEmpty::Dropped && pieces.back().empty() && pieces.size() > first) pieces.pop_back();
    return pieces;
}

std::vector<std::string> split(std::string_view text, char separator, TrailingEmpty trailing) {
    std::vector<std::string> pieces;
    split(text, separator, trailing, pieces);
    return pieces;
}

std::vector<std::string_view> words(std::string_view line) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Blanks at the end of the line leave i equal to start, which would otherwise add an empty
        // word.
        if (i > start) result.push_back(line.substr(start, i - start));
    }
    return result;
}

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(std::string_view text, std::size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

// Where a leading number's digits start: after blanks and one optional sign.
std::size_t afterBlanksAndSign(std::string_view text, bool& negative) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    negative = false;
    // Takes a single sign: "-5" gives position 1 and negative, while "--5" stops at the second
    // '-', where the callers find no digit and return nothing.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    return at;
}

// Where the digits of a leading plain decimal start, with its sign; nothing
// when no decimal starts there.
std::optional<std::size_t> decimalStart(std::string_view text, bool& negative) {
    const std::size_t at = afterBlanksAndSign(text, negative);
    // Demanding a digit, or a point followed by one, keeps "inf", "nan" and a second sign from
    // reaching the parser.
    if (!isDigit(text, at) && !(at < text.size() && text[at] == '.' && isDigit(text, at + 1))) return std::nullopt;
    return at;
}

}  // namespace

std::optional<double> leadingDecimal(std::string_view text) {
    bool negative = false;
    const std::optional<std::size_t> at = decimalStart(text, negative);
    if (!at) return std::nullopt;
    double value = 0;
    // Parses the magnitude only; the sign skipped above is put back at the return.
    auto [end, error] = fromChars(text.data() + *at, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    return negative ? -value : value;
}

namespace {

// strtod or strtof over a NUL-terminated copy of `text`.
template <class T>
std::optional<T> leadingCNumber(std::string_view text, T (*read)(const char*, char**)) {
    const std::string copy(text);
    char* end = nullptr;
    const T value = read(copy.c_str(), &end);
    // The C functions leave `end` at the start when they convert nothing, which tells "abc" from a
    // real "0".
    if (end == copy.c_str()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> leadingNumber(std::string_view text) { return leadingCNumber<double>(text, std::strtod); }
std::optional<float> leadingNumberFloat(std::string_view text) { return leadingCNumber<float>(text, std::strtof); }

std::vector<float> numbersIn(std::string_view text) {
    std::vector<float> numbers;
    const std::string copy(text);
    for (const char* at = copy.c_str(); *at;) {
        char* end = nullptr;
        const float number = std::strtof(at, &end);
        // Moves one character on when no number starts here: in "{1,2}" the braces and the comma
        // are stepped over, and 1 and 2 are collected.
        if (end == at) { ++at; continue; }
        numbers.push_back(number);
        at = end;
    }
    return numbers;
}

std::optional<int> leadingInteger(std::string_view text) {
    bool negative = false;
    std::size_t at = afterBlanksAndSign(text, negative);
    if (!isDigit(text, at)) return std::nullopt;
    long long value = 0;
    for (; isDigit(text, at); ++at) {
        value = value * 10 + (text[at] - '0');
        // INT_MAX + 1 is the magnitude of INT_MIN, so with a 32-bit int 2147483648 stays exact
        // after a minus sign and becomes INT_MAX without one. Holding the value here also keeps a
        // long run of digits from overflowing long long.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;  // held: only the side matters now
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace engine
