/*
 * Reads typed values from dictionary entries that are kept as text. A missing entry yields the
 * caller's fallback, or zeros for the geometry readers, which share numbersAt to get a fixed count
 * of numbers. Faults are not reported, so callers have to check the values themselves.
 */
#include "engine/plist/PlistFields.h"

#include "engine/core/Text.h"

namespace engine::plistfields {

float number(const Dictionary& dict, std::string_view key, float fallback) {
    const std::string* value = dict.string(key);
    if (!value || value->empty()) return fallback;
    return leadingNumberFloat(*value).value_or(fallback);
}

bool boolean(const Dictionary& dict, std::string_view key, bool fallback) {
    const std::string* value = dict.string(key);
    if (!value) return fallback;
    // Text without a leading number counts as 0, so "no" is false while "2" is true.
    return *value == "1" || *value == "true" || *value == "YES" || leadingNumber(*value).value_or(0) != 0;
}

std::string text(const Dictionary& dict, std::string_view key, std::string fallback) {
    const std::string* value = dict.string(key);
    return value ? *value : std::move(fallback);
}

namespace {
std::vector<float> numbersAt(const Dictionary& dict, std::string_view key, std::size_t count) {
    const std::string* value = dict.string(key);
    std::vector<float> numbers = value ? engine::numbersIn(*value) : std::vector<float>{};
    // Pads with zeros or cuts to `count`, so the callers may index directly: "{3,4}" read as a
    // rect gives 3, 4, 0, 0.
    numbers.resize(count, 0);
    return numbers;
}
}  // namespace

Vec2 point(const Dictionary& dict, std::string_view key) {
    auto n = numbersAt(dict, key, 2);
    return {n[0], n[1]};
}

Size size(const Dictionary& dict, std::string_view key) {
    auto n = numbersAt(dict, key, 2);
    return {n[0], n[1]};
}

Rect rect(const Dictionary& dict, std::string_view key) {
    auto n = numbersAt(dict, key, 4);
    return {n[0], n[1], n[2], n[3]};
}

}  // namespace engine::plistfields
