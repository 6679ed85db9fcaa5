// The game configuration and its text parsers.
#include "addon/GameConfiguration.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "addon/PointForms.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/Text.h"
#include "engine/plist/Plist.h"
#include "engine/storage/FileUtils.h"

// Loads a plist file into one root dictionary and answers typed lookups by key. Values are looked
// up as text and parsed again at each numeric, colour or point lookup, so the text parsers at the
// end settle what malformed input gives. The getters that take only a key pass the root to their
// counterparts that take a dictionary, where a null dictionary counts as a missing key. A load
// must therefore have succeeded before the key-only getters can give anything but defaults.
template class Singleton<GameConfiguration>;

namespace {

// Null covers both a missing dictionary and a key without text, so callers need a single test
// before using their default.
const std::string* textFor(const engine::Dictionary* dict, const std::string& key) {
    return dict ? dict->string(key) : nullptr;
}

}  // namespace

// Drops the fraction and wraps at 256 instead of clamping: 255.9 gives 255, 256 gives 0 and 300
// gives 44.
uint8_t GameConfiguration::lowByteOf(float value) {
    if (!(value > 0)) return 0;  // negatives and NaN
    // From 2 to the power 32 on, the conversion to uint32_t would be undefined, so it is cut off
    // here.
    if (value >= 4294967296.0f) return 0xFF;
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu);
}

bool GameConfiguration::load(const std::string& fileName) {
    std::string path = engine::FileUtils::shared().fullPath(fileName);
    if (path.empty()) {
        engine::log("GameConfiguration: cannot find %s", fileName.c_str());
        return false;
    }
    // With an error code passed in, absolute() reports failure there instead of throwing, and the
    // path is then used as found.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // A search root may be relative; the reader takes it as a full path only when absolute.
    engine::PlistResult result = engine::readPlistFile(error ? path : absolute.string());
    if (!result) {
        engine::log("GameConfiguration: cannot read %s", result.error.describe().c_str());
        return false;
    }
    auto* top = dynamic_cast<engine::Dictionary*>(result.root.get());
    if (!top) {
        engine::log("GameConfiguration: %s has no dictionary at its top", path.c_str());
        return false;
    }
    // The root is replaced only after every check has passed, so a failed load keeps the earlier
    // configuration.
    root_ = top;
    return true;
}

engine::Dictionary* GameConfiguration::dictionaryForKey(const std::string& key) const {
    return dictionaryForDictionary(root_.get(), key);
}

engine::Dictionary* GameConfiguration::dictionaryForDictionary(const engine::Dictionary* dict, const std::string& key) {
    return dict ? dict->getAs<engine::Dictionary>(key) : nullptr;
}

bool GameConfiguration::boolForDictionary(const engine::Dictionary* dict, const std::string& key, bool defaultValue) {
    const std::string* text = textFor(dict, key);
    // Only the exact text "1" is true; "true" or "01" is false whatever the default, which serves
    // missing text alone.
    return text ? *text == "1" : defaultValue;
}

bool GameConfiguration::boolForKey(const std::string& key, bool defaultValue) const {
    return boolForDictionary(root_.get(), key, defaultValue);
}

std::string GameConfiguration::stringForKey(const engine::Dictionary* dict, const std::string& key,
                                            const std::string& defaultValue) {
    const std::string* text = textFor(dict, key);
    return text ? *text : defaultValue;
}

std::string GameConfiguration::stringForKey(const std::string& key, const std::string& defaultValue) const {
    return stringForKey(root_.get(), key, defaultValue);
}

engine::String* GameConfiguration::stringForKey(const engine::Dictionary* dict, const std::string& key) {
    return dict ? dict->getAs<engine::String>(key) : nullptr;
}

engine::String* GameConfiguration::stringForKey(const std::string& key) const {
    return stringForKey(root_.get(), key);
}

int GameConfiguration::intForDictionary(const engine::Dictionary* dict, const std::string& key, int defaultValue) {
    const std::string* text = textFor(dict, key);
    // Text that is present but has no leading integer gives 0, not the default.
    return text ? intFromText(*text) : defaultValue;
}

int GameConfiguration::intForKey(const std::string& key, int defaultValue) const {
    return intForDictionary(root_.get(), key, defaultValue);
}

float GameConfiguration::floatForDictionary(const engine::Dictionary* dict, const std::string& key, float defaultValue) {
    const std::string* text = textFor(dict, key);
    return text ? floatFromText(*text) : defaultValue;
}

float GameConfiguration::floatForKey(const std::string& key, float defaultValue) const {
    return floatForDictionary(root_.get(), key, defaultValue);
}

engine::Color4B GameConfiguration::colorForDictionary(const engine::Dictionary* dict, const std::string& key) {
    const std::string* text = textFor(dict, key);
    return text ? colorFromText(*text) : engine::Color4B{0, 0, 0, 0};
}

engine::Vec2 GameConfiguration::pointForDictionary(const engine::Dictionary* dict, const std::string& key) {
    const std::string* text = textFor(dict, key);
    return text ? pointFromText(*text) : engine::Vec2{};
}

engine::Vec2 GameConfiguration::pointForKey(const std::string& key) const {
    return pointForDictionary(root_.get(), key);
}

int GameConfiguration::intFromText(const std::string& text) {
    return engine::leadingInteger(text).value_or(0);
}

float GameConfiguration::floatFromText(const std::string& text) {
    return static_cast<float>(engine::leadingNumber(text).value_or(0));
}

engine::Color4B GameConfiguration::colorFromText(const std::string& text) {
    std::vector<std::string> pieces = engine::split(text, ',', engine::TrailingEmpty::Kept);
    // Too few numbers are only logged: "255,128,0" still yields a colour, with its fourth channel
    // left at 0. Pieces past the fourth are ignored.
    if (pieces.size() < 4) engine::log("GameConfiguration: colour \"%s\" needs four numbers", text.c_str());
    uint8_t channels[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && i < pieces.size(); ++i) channels[i] = lowByteOf(floatFromText(pieces[i]));
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Reads "x,y", between the brackets if `open` is given or from the whole text if it is 0. Text
// outside the brackets is ignored.
std::optional<engine::Vec2> GameConfiguration::pairFromText(const std::string& text, char open, char close) {
    std::string inner = text;
    if (open) {
        std::size_t first = text.find(open);
        std::size_t last = text.find(close);
        if (first == std::string::npos || last == std::string::npos || last < first) return std::nullopt;
        inner = text.substr(first + 1, last - first - 1);
        // Nested brackets are refused: "{{1,2}}" is cut at its first closing bracket, leaving
        // "{1,2", which still holds an opening one.
        if (inner.find(open) != std::string::npos || inner.find(close) != std::string::npos) return std::nullopt;
    }
    if (inner.empty()) return std::nullopt;
    std::vector<std::string> pieces = engine::split(inner, ',', engine::TrailingEmpty::Kept);
    // Empty pieces are kept by the split so that "10," and "10,20," are refused here instead of
    // passing as a pair. A piece that is not a number still counts, as 0.
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) return std::nullopt;
    return engine::Vec2{floatFromText(pieces[0]), floatFromText(pieces[1])};
}

// The brackets choose the coordinate system: "{50,25}" goes through windowPercentPoint, "<50,25>"
// is taken unchanged, and "50,25" goes through designPoint. Braces are tested first, so they win
// if both kinds occur. Malformed text gives a zero point that skips the conversion.
engine::Vec2 GameConfiguration::pointFromText(const std::string& text) {
    if (text.find('{') != std::string::npos) {
        auto percent = pairFromText(text, '{', '}');
        return percent ? windowPercentPoint(percent->x, percent->y) : engine::Vec2{};
    }
    if (text.find('<') != std::string::npos) return pairFromText(text, '<', '>').value_or(engine::Vec2{});
    auto layout = pairFromText(text, 0, 0);
    return layout ? designPoint(layout->x, layout->y) : engine::Vec2{};
}
