// What the result-screen tests read off the real game: the number labels and
// pictures of a screen, the message boxes, and the saved file read from its
// XML text so that a value stored with the wrong type shows.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/GameHarness.h"

using SavedKeys = std::map<std::string, std::string>;

// The text of the number label that is the screen's direct child `tag`.
inline std::string labelText(const engine::Node* screen, int tag) {
    auto* label = screen ? dynamic_cast<engine::LabelAtlas*>(screen->getChildByTag(tag)) : nullptr;
    EXPECT_TRUE(label) << "no number label " << tag;
    return label ? label->string() : "";
}

// The screen's own sprites that show the picture `file`.
inline std::vector<engine::Sprite*> spritesShowing(const engine::Node* screen, const std::string& file) {
    std::vector<engine::Sprite*> found;
    if (!screen) return found;
    const std::string suffix = "/" + file;
    for (engine::Node* child : screen->children()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (!sprite || !sprite->texture()) continue;
        const std::string& path = sprite->texture()->path();
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(sprite);
    }
    return found;
}

// The texts of the message boxes asked for and not dismissed.
inline std::vector<std::string> messageTexts(const GameHarness& game) {
    std::vector<std::string> texts;
    for (const auto& box : game.messageBoxes()) texts.push_back(box.text);
    return texts;
}

// Every key of the saved file with its value as the file writes it: an
// integer's digits, "true" or "false", or a string in quotes.
inline SavedKeys savedKeys(const GameHarness& game) {
    SavedKeys values;
    std::ifstream in(game.dataFolder() / "UserDefault.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex entry(
        R"(<key>([^<]*)</key>\s*(?:<integer>(-?[0-9]+)</integer>|<(true|false)/>|<string>([^<]*)</string>))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        values[m[1]] = m[2].matched ? m[2].str() : m[3].matched ? m[3].str() : "\"" + m[4].str() + "\"";
    }
    return values;
}

// The first-launch grant, which reaches the file with the first flush.
inline SavedKeys firstLaunchKeys() { return {{"firstentergame", "233"}, {"magnNum", "5"}, {"timeNum", "5"}}; }

inline SavedKeys with(SavedKeys base, const SavedKeys& more) {
    for (const auto& [key, value] : more) base[key] = value;
    return base;
}
