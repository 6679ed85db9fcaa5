// The game configuration: the property list "GameConfiguration.plist" and
// the typed getters through which every node description is read.
//
// Every scalar in a property list reads as text, so the getters parse text:
// a boolean is true exactly when its text is "1"; integers and floats read as
// the C library's string conversions read them; a colour is four numbers,
// each cut to its lowest 8 bits; a point is one of three forms (see
// `pointFromText`). A missing key gives the getter's default, silently.
#pragma once

#include <optional>
#include <string>

#include "addon/Singleton.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

class GameConfiguration : public Singleton<GameConfiguration> {
public:
    // The one configuration, made on first use; it lives until the process ends.
    using Singleton::sharedInstance;

    // Reads the file (found through the resource search) as the new root.
    // Returns false, with a log line naming the problem, when the file is
    // missing or is not a property list with a dictionary at its top; the
    // root held before stays.
    bool load(const std::string& fileName);
    engine::Dictionary* root() const { return root_.get(); }
    // Puts a configuration in place without a file (tests only).
    void replaceRootForTesting(engine::Dictionary* root) { root_ = root; }

    // Whether `dict` holds `key` at all (whatever its value).
    static bool hasKey(const engine::Dictionary* dict, const std::string& key) { return dict && dict->get(key); }

    engine::Dictionary* dictionaryForKey(const std::string& key) const;
    static engine::Dictionary* dictionaryForDictionary(const engine::Dictionary* dict, const std::string& key);

    static bool boolForDictionary(const engine::Dictionary* dict, const std::string& key, bool defaultValue = false);
    bool boolForKey(const std::string& key, bool defaultValue = false) const;

    static std::string stringForKey(const engine::Dictionary* dict, const std::string& key, const std::string& defaultValue);
    std::string stringForKey(const std::string& key, const std::string& defaultValue) const;
    // The stored string object itself, or nullptr.
    static engine::String* stringForKey(const engine::Dictionary* dict, const std::string& key);
    engine::String* stringForKey(const std::string& key) const;

    static int intForDictionary(const engine::Dictionary* dict, const std::string& key, int defaultValue = 0);
    int intForKey(const std::string& key, int defaultValue = 0) const;

    static float floatForDictionary(const engine::Dictionary* dict, const std::string& key, float defaultValue = 0);
    float floatForKey(const std::string& key, float defaultValue = 0) const;

    // Absent: transparent black. Missing channels read 0.
    static engine::Color4B colorForDictionary(const engine::Dictionary* dict, const std::string& key);

    // In window coordinates; (0, 0) when absent or malformed.
    static engine::Vec2 pointForDictionary(const engine::Dictionary* dict, const std::string& key);
    engine::Vec2 pointForKey(const std::string& key) const;

    // The text parsers behind the getters.
    static int intFromText(const std::string& text);
    static float floatFromText(const std::string& text);
    static engine::Color4B colorFromText(const std::string& text);
    // "{x,y}" percent of the window, else "<x,y>" absolute points, else "x,y"
    // on the 1024 x 768 reference layout (768 x 1024 when the window is not wider than high).
    static engine::Vec2 pointFromText(const std::string& text);
    // The two numbers of "x,y" between `open` and `close` (no brackets when both are 0).
    static std::optional<engine::Vec2> pairFromText(const std::string& text, char open, char close);
    // A colour channel or opacity from a float, converted as the game's ARM
    // targets convert: the fraction is dropped, negatives and NaN give 0,
    // values beyond 32 bits saturate; then the lowest 8 bits.
    static uint8_t lowByteOf(float value);

private:
    friend class Singleton<GameConfiguration>;
    GameConfiguration() = default;
    GameConfiguration(const GameConfiguration&) = delete;
    GameConfiguration& operator=(const GameConfiguration&) = delete;

    engine::RefPtr<engine::Dictionary> root_;
};

extern template class Singleton<GameConfiguration>;
