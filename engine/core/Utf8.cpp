// A strict UTF-8 decoder (RFC 3629): one U+FFFD per ill-formed byte run start.
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `at` and advances past it; an ill-formed
// sequence yields U+FFFD and advances by one byte.
char32_t decodeNext(std::string_view bytes, std::size_t& at) {
    // Callers must pass `at` below bytes.size(), since the lead byte is read without a check.
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    // The lead byte fixes the length, its payload bits and the smallest point that needs that
    // length. C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so
    // they leave length at 0, as a stray continuation byte does.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; point = lead & 0x1F; minimum = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; point = lead & 0x0F; minimum = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; point = lead & 0x07; minimum = 0x10000; }
    // Also catches a sequence cut short by the end of the text, before the loop below would read
    // past it.
    if (length == 0 || at + static_cast<std::size_t>(length) > bytes.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        std::uint8_t next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        point = (point << 6) | (next & 0x3F);
    }
    // Some bad sequences show only once decoded: E0 80 80 gives 0, below its minimum of 0x800, and
    // ED A0 80 gives the surrogate D800. As only one byte is skipped, the continuation bytes are
    // then judged as leads, so ED A0 80 yields three replacements.
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<std::size_t>(length);
    return point;
}

}  // namespace

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

std::string repairUtf8(std::string_view bytes) {
    std::string out;
    // Only a first guess: U+FFFD takes three bytes, so a repaired text can outgrow its input.
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) appendUtf8(out, decodeNext(bytes, at));
    return out;
}

std::u16string utf8ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t point = decodeNext(bytes, at);
        if (point >= 0x10000) {
            // Removing 0x10000 leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600,
            // which splits into D83D and DE00.
            point -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (point >> 10));
            out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
        } else {
            out += static_cast<char16_t>(point);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Reverses that split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
            // step of i consumes the low half.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);  // an unpaired surrogate
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine
