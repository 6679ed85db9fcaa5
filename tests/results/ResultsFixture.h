// The result screens on the real game (GameHarness), opened with chosen
// session values as play would leave them.
#pragma once

#include <optional>

#include "Classes/session/SessionHelper.h"
#include "engine/storage/UserDefault.h"
#include "tests/results/ResultChecks.h"

// Base for tests that run against a whole GameHarness: SetUp builds a new one for each test,
// TearDown destroys it, and the short helpers call the free functions of ResultChecks.h with the
// current harness and its screen filled in.
class ResultsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
        // Not reached on a skip, since GTEST_SKIP returns first, so game_ is then empty.
        game_.emplace();
    }
    void TearDown() override { game_.reset(); }

    GameHarness& game() { return *game_; }
    SessionHelper& session() { return *SessionHelper::sharedInstance(); }
    engine::UserDefault& storage() { return engine::UserDefault::shared(); }
    engine::Node* screen() const { return game_->screen(); }

    // The leading :: is needed, because the member of the same name hides the free function.
    std::string labelText(int tag) const { return ::labelText(screen(), tag); }
    std::vector<engine::Sprite*> spritesShowing(const std::string& file) const { return ::spritesShowing(screen(), file); }
    std::vector<std::string> messages() const { return messageTexts(*game_); }
    SavedKeys savedFile() const { return savedKeys(*game_); }

private:
    std::optional<GameHarness> game_;
};
