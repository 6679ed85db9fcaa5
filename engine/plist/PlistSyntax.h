// What the text of each property-list scalar may be, shared by the reader
// (which refuses anything else) and the writer (which never writes anything
// the reader would refuse).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::plistsyntax {

// A code point XML 1.0 can carry.
inline bool isXmlChar(uint32_t code) {
    if (code < 0x20) return code == 0x9 || code == 0xA || code == 0xD;
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

bool isAscii(std::string_view text);

// Replaces what raw XML text cannot hold, sequences that are not UTF-8 (as
// repairUtf8 does) and U+FFFE and U+FFFF, by U+FFFD. The reader does this to
// every text it reads and the writer to every text it writes, so a value
// read is the value that will be written.
void repairText(std::string& text);

// Decimal with an optional sign, or hexadecimal "0x…" without one.
bool isInteger(std::string_view text);
// A decimal, "inf", "infinity" or "nan" with an optional sign; no "nan(…)" payloads, no hexadecimal.
bool isReal(std::string_view text);
// "YYYY-MM-DDTHH:MM:SSZ", a real day of the Gregorian calendar in the years 1 to 9999.
bool isDate(std::string_view text);

}  // namespace engine::plistsyntax
