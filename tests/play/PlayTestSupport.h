// The play scene driven like a player would: the real game headless, taps at
// the window pixels of the live differences, frames stepped through the real loop.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/data/DiffDef.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/play/PlayRequest.h"
#include "Classes/session/SessionHelper.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/nodes/progress/ProgressTimer.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/TextureCache.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

class PlayScenario : public testing::Test {
protected:
    // "go" takes 1.5 s before the countdown and taps start.
    static constexpr unsigned kGoFrames = 92;
    // After a pair's last find: 60 frames, then "great" and half a second.
    static constexpr unsigned kNextPairFrames = 60 + 30 + 2;
    // A pair's time-out shows what was missed for 1.5 s before play moves on.
    static constexpr unsigned kRevealFrames = 90 + 2;

    void SetUp() override {
        if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
        game = std::make_unique<GameHarness>(options());
    }
    void TearDown() override { game.reset(); }
    virtual HarnessOptions options() const { return {}; }

    // Opens the play scene for the session and waits for "go" unless asked not to.
    FindDiffGameHelper* start(PlaySession session, bool waitForGo = true) {
        engine::Audio::shared().clearHistory();
        game->openPlay<FindDiffGameHelper>(session);
        if (waitForGo) game->step(kGoFrames);
        return play();
    }
    FindDiffGameHelper* play() const { return dynamic_cast<FindDiffGameHelper*>(game->screen()); }
    static void setSkill(int skill, int level) { engine::UserDefault::shared().setInteger("Skill" + std::to_string(skill), level); }

    // The round as the harness's probe shows it.
    const play::Round& round() const { return *game->round(); }
    DiffDef* diff(std::size_t index) const { return round().diff(index); }
    std::size_t diffCount() const { return round().diffCount(); }
    static engine::Vec2 centre(const engine::Rect& r) { return {r.midX(), r.midY()}; }
    // Taps the centre of a difference's rectangle over the right (or left) picture.
    void tapDiff(std::size_t index, bool onLeft = false) {
        DiffDef* d = diff(index);
        game->tap(game->windowPixelsOf(centre(onLeft ? d->leftRect : d->rightRect)));
    }
    void tapDesign(engine::Vec2 point) { game->tap(game->windowPixelsOf(point)); }
    // A point on the picture that lies on no difference, as near its centre as can be
    // (the tool buttons overlap the pictures' outer corners).
    engine::Vec2 missOnRight() const { return missOn(play()->rightPicture); }
    engine::Vec2 missOnLeft() const { return missOn(play()->leftPicture); }
    engine::Vec2 missOn(const engine::Node* picture) const {
        const engine::Rect box = picture->boundingBox();
        for (float reach = 0; reach < box.size.width / 2; reach += 4)
            for (engine::Vec2 step : {engine::Vec2{1, 0}, engine::Vec2{-1, 0}, engine::Vec2{0, 1}, engine::Vec2{0, -1}}) {
                const engine::Vec2 p{box.midX() + step.x * reach, box.midY() + step.y * reach};
                bool onDiff = false;
                for (std::size_t i = 0; i < diffCount(); ++i)
                    onDiff = onDiff || diff(i)->rightRect.contains(p) || diff(i)->leftRect.contains(p);
                if (!onDiff) return p;
            }
        ADD_FAILURE() << "no free place on the picture";
        return {};
    }
    // Finds every difference of the pair not yet found.
    void clearPair() {
        for (std::size_t i = 0; i < diffCount(); ++i)
            if (!diff(i)->found) tapDiff(i);
    }
    // The tool menu's button showing `picture` (its normal sprite's texture).
    engine::MenuItem* toolButton(const std::string& picture) const {
        engine::Texture* texture = engine::TextureCache::shared().addImage(picture);
        for (engine::Node* child : play()->toolMenu->children())
            if (auto* item = dynamic_cast<engine::MenuItemSprite*>(child))
                if (auto* sprite = dynamic_cast<engine::Sprite*>(item->normalImage()); sprite && sprite->texture() == texture)
                    return item;
        ADD_FAILURE() << "no button " << picture;
        return nullptr;
    }
    void press(const std::string& picture) {
        if (engine::MenuItem* button = toolButton(picture)) game->tap(game->windowPixelsOf(*button));
    }
    bool effectPlayed(const std::string& name) const {
        const auto& history = engine::Audio::shared().effectHistory();
        return std::find(history.begin(), history.end(), name) != history.end();
    }
    std::size_t effectCount(const std::string& name) const {
        const auto& history = engine::Audio::shared().effectHistory();
        return static_cast<std::size_t>(std::count(history.begin(), history.end(), name));
    }
    std::size_t childrenTagged(int tag) const {
        std::size_t n = 0;
        for (engine::Node* child : play()->children()) n += child->tag() == tag;
        return n;
    }

    // The screens the play scene asked the registry for, in order (node kinds left out).
    static std::vector<std::string> screensOpened(const LogCapture& log) {
        static const std::set<std::string> destinations{"ClassicClear", "ClassicTimeOut", "UnlessTimeOut",
                                                        "VsTimeOut",    "LevelLayer",     "MenuLayer"};
        std::vector<std::string> screens;
        for (const std::string& line : log.startingWith(kCreateLine)) {
            std::string name = line.substr(std::string(kCreateLine).size());
            if (destinations.count(name)) screens.push_back(name);
        }
        return screens;
    }
    static constexpr const char* kCreateLine = "!!!!!!!!!!!! createInstance:";

    std::unique_ptr<GameHarness> game;
};
