/*
 * Decides whether text may stand as a plist integer, real or date, and repairs strings so that XML
 * can hold them. The checks only answer yes or no: none hands back the parsed value, so callers
 * keep the original spelling. Nothing is shared between calls except the small character and
 * calendar helpers.
 */
#include "engine/plist/PlistSyntax.h"

#include <cstring>

#include "engine/base/Compat.h"
#include "engine/core/Utf8.h"

namespace engine::plistsyntax {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The number written with `count` digits at `text[at]`, or -1.
int digitsAt(std::string_view text, size_t at, size_t count) {
    // No bounds check here: the caller must know that `at + count` lies within the text, which
    // isDate ensures by comparing lengths first.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // `month` must already be 1 to 12, as it indexes the table. February 2000 gives 29, February
    // 1900 gives 28.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool isAscii(std::string_view text) {
    // Eight bytes at a time: every text the reader makes passes here.
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
    // The mask tests the top bit of every byte, so byte order does not matter and the tail bytes,
    // merged into the lowest byte, are covered too. Empty text counts as ASCII.
    return (high & 0x8080808080808080u) == 0;
}

void repairText(std::string& text) {
    if (isAscii(text)) return;
    text = repairUtf8(text);
    // Now well-formed: "\xEF\xBF" can only start U+FFC0–U+FFFF.
    for (size_t at = text.find("\xEF\xBF"); at != std::string::npos; at = text.find("\xEF\xBF", at + 2))
        if (text[at + 2] == '\xBE' || text[at + 2] == '\xBF') text[at + 2] = '\xBD';
}

bool isInteger(std::string_view text) {
    // A bare "0x" is too short to be hex, so it is tried as decimal and fails at the 'x'.
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) {
        text.remove_prefix(2);
    } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    for (char c : text)
        if (!(hex ? isHexDigit(c) : isDigit(c))) return false;
    return true;
}

bool isReal(std::string_view text) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+' || text.find('(') != std::string_view::npos) return false;
    double value;
    auto [end, error] = engine::fromChars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed. A number too large for a double, such as "1e999", is still
    // well written and passes.
    return end == text.data() + text.size() && (error == std::errc() || error == std::errc::result_out_of_range);
}

bool isDate(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
    if (text.size() != kShape.size()) return false;
    for (size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return false;
    int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    // A non-digit shows up here as -1. The month has to be bounded before daysInMonth is called
    // below.
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour < 0 || minute < 0 || second < 0) return false;
    return day <= daysInMonth(year, month) && hour <= 23 && minute <= 59 && second <= 59;
}

}  // namespace engine::plistsyntax
