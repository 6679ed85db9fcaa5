// Small stand-ins for the C++20 library parts that older standard libraries
// lack (the browser build's libc++ has no <source_location> and no
// std::from_chars for floating point). Native builds use the standard ones
// themselves; the stand-ins behave the same, so the code that uses them reads
// the same either way.
#pragma once

#include <charconv>
#include <system_error>

#if __has_include(<source_location>) && !defined(__EMSCRIPTEN__)
#include <source_location>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace engine {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// The caller's file, function and line, as std::source_location::current() gives them.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE()) noexcept {
        SourceLocation where;
        where.file_ = file;
        where.function_ = function;
        where.line_ = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }
    constexpr std::uint_least32_t column() const noexcept { return 0; }

private:
    const char* file_ = "";
    const char* function_ = "";
    std::uint_least32_t line_ = 0;
};
#endif

#if !defined(__EMSCRIPTEN__)
// std::from_chars for a double.
inline std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                        std::chars_format format = std::chars_format::general) {
    return std::from_chars(first, last, value, format);
}
#else
// std::from_chars for a double in the general format, through strtod: no
// leading blanks or '+', no hexadecimal; `value` is untouched on failure.
inline std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                        std::chars_format = std::chars_format::general) {
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, std::errc::invalid_argument};
    // Only what a decimal or "inf"/"infinity"/"nan" can hold; "0x1" stops after the 0.
    std::string copy;
    for (const char* at = first; at != last; ++at) {
        const char c = *at;
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-' ||
                             c == 'i' || c == 'I' || c == 'n' || c == 'N' || c == 'f' || c == 'F' || c == 'a' ||
                             c == 'A' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
        if (!allowed) break;
        copy.push_back(c);
    }
    char* stop = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &stop);
    const std::ptrdiff_t used = stop - copy.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    value = parsed;
    return {first + used, std::errc()};
}
#endif

}  // namespace engine
