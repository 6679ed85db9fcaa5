// The result screens on the real game (GameHarness): opened with chosen
// session values, their number labels and pictures, the message boxes, and
// the saved file read from its XML text so that a value stored with the
// wrong type shows.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Classes/session/SessionHelper.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/GameHarness.h"

using SavedKeys = std::map<std::string, std::string>;

class ResultsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
        game_.emplace();
    }
    void TearDown() override { game_.reset(); }

    GameHarness& game() { return *game_; }
    SessionHelper& session() { return *SessionHelper::sharedInstance(); }
    engine::UserDefault& storage() { return engine::UserDefault::shared(); }
    engine::Node* screen() const { return game_->screen(); }

    // The text of the number label that is the screen's direct child `tag`.
    std::string labelText(int tag) const {
        auto* label = dynamic_cast<engine::LabelAtlas*>(screen()->getChildByTag(tag));
        EXPECT_TRUE(label) << "no number label " << tag;
        return label ? label->string() : "";
    }
    // The screen's own sprites that show the picture `file`.
    std::vector<engine::Sprite*> spritesShowing(const std::string& file) const {
        std::vector<engine::Sprite*> found;
        const std::string suffix = "/" + file;
        for (engine::Node* child : screen()->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || !sprite->texture()) continue;
            const std::string& path = sprite->texture()->path();
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(sprite);
        }
        return found;
    }
    // The texts of the message boxes asked for and not dismissed.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : game_->messageBoxes()) texts.push_back(box.text);
        return texts;
    }

    // Every key of the saved file with its value as the file writes it: an
    // integer's digits, "true" or "false", or a string in quotes.
    SavedKeys savedFile() const {
        SavedKeys values;
        std::ifstream in(game_->dataFolder() / "UserDefault.xml");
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
    static SavedKeys firstLaunchKeys() { return {{"firstentergame", "233"}, {"magnNum", "5"}, {"timeNum", "5"}}; }
    static SavedKeys with(SavedKeys base, const SavedKeys& more) {
        for (const auto& [key, value] : more) base[key] = value;
        return base;
    }

private:
    std::optional<GameHarness> game_;
};
