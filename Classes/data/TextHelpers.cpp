// Splitting texts, reading leading numbers and the unseeded random source.
#include "Classes/data/TextHelpers.h"

#include <cctype>
#include <charconv>

#include "engine/base/Random.h"

std::vector<std::string>& split(std::string_view text, char separator, std::vector<std::string>& pieces) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    split(text, separator, pieces);
    return pieces;
}

std::optional<double> leadingDecimal(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Only plain decimals: no "inf", "nan" or hexadecimal forms.
    auto isDigit = [&](std::size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    if (!isDigit(at) && !(at < text.size() && text[at] == '.' && isDigit(at + 1))) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc()) return std::nullopt;
    return negative ? -value : value;
}

double do_strtod(std::string_view text) { return leadingDecimal(text).value_or(0.0); }

long do_lrand48() { return engine::lrand48(); }
