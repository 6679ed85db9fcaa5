// UTF-8 encoding, checks and repairs for text that arrives from outside as raw bytes.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `bytes` with every sequence that is not well-formed UTF-8 (stray
// continuation bytes, truncated or overlong sequences, surrogates, code
// points above U+10FFFF) replaced by U+FFFD.
std::string repairUtf8(std::string_view bytes);

// Appends one code point, encoded as UTF-8.
void appendUtf8(std::string& out, char32_t point);

// The UTF-16 code units of `bytes`, with ill-formed sequences read as U+FFFD.
std::u16string utf8ToUtf16(std::string_view bytes);
std::string utf16ToUtf8(std::u16string_view units);

}  // namespace engine
