// Reading typed fields out of property-list dictionaries, where every scalar
// is kept as text: numbers, booleans ("1"/"true") and the brace forms that
// frames sheets use ("{x,y}", "{{x,y},{w,h}}"). Numbers are read as
// engine::leadingNumber reads them (engine/core/Text.h): "nan" and "inf" stay
// visible, so callers can refuse them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

namespace engine::plistfields {

float number(const Dictionary& dict, std::string_view key, float fallback = 0);
bool boolean(const Dictionary& dict, std::string_view key, bool fallback = false);
std::string text(const Dictionary& dict, std::string_view key, std::string fallback = {});
Vec2 point(const Dictionary& dict, std::string_view key);
Size size(const Dictionary& dict, std::string_view key);
Rect rect(const Dictionary& dict, std::string_view key);

}  // namespace engine::plistfields
