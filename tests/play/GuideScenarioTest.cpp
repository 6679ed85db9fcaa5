// Through real taps: the first level's hint until the player's first find
// ever, and the pause screen's audio switches, the title screen's own.
#include "Classes/play/Pause.h"
#include "Classes/progress/ProgressKeys.h"
#include "addon/kinds/CKMenuItems.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/play/PlayTestSupport.h"

namespace {

class GuidePlay : public PlayScenario {
protected:
    engine::Sprite* hint() const { return play()->firstFindHint.sprite(); }
    bool hintShowing() const {
        for (engine::Node* child : play()->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                if (sprite->texture() && sprite->texture()->path().find("firstFindHint") != std::string::npos &&
                    sprite->isVisible() && sprite->opacity() > 0)
                    return true;
        return false;
    }
    engine::MenuItemToggle* pauseSwitch(int tag) const {
        for (engine::Node* child : play()->pauseLayer->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                if (auto* item = dynamic_cast<engine::MenuItemToggle*>(menu->getChildByTag(tag))) return item;
        return nullptr;
    }
};

TEST_F(GuidePlay, TheHintShowsUntilTheFirstFindEverAndNeverAfter) {
    start({GameModeClassic, 1, 1, 1});
    EXPECT_TRUE(hintShowing());
    game->tap(game->windowPixelsOf(missOnRight()));  // a wrong tap is no find
    game->step(30);
    EXPECT_TRUE(hintShowing());
    EXPECT_FALSE(game->savedValue(ProgressKeys::kFirstFindDone).has_value());

    tapDiff(0, true);  // on the left picture
    game->step(40);
    EXPECT_FALSE(hintShowing());
    EXPECT_EQ(game->savedValue(ProgressKeys::kFirstFindDone), "1");  // stored at once

    // Another level, another mode: no hint.
    for (PlaySession session : {PlaySession{GameModeClassic, 1, 1, 1}, PlaySession{GameModeVs, 1, 1, 1}}) {
        start(session);
        EXPECT_FALSE(hintShowing());
        EXPECT_EQ(hint(), nullptr);
    }
}

TEST_F(GuidePlay, AHintLeftWithoutAFindShowsAgainInTheNextLevel) {
    start({GameModeUnless, 1, 1, 1});
    EXPECT_TRUE(hintShowing());
    start({GameModeClassic, 2, 1, 3});
    EXPECT_TRUE(hintShowing());
    tapDiff(1);
    game->step(40);
    EXPECT_FALSE(hintShowing());
}

// The hint stays in the middle of the bottom bar at every shape, shrunk
// where it would reach the tools (4:3), also after the window changes shape.
TEST_F(GuidePlay, TheHintStaysBetweenTheToolsAtEveryShape) {
    start({GameModeClassic, 1, 1, 1});
    ASSERT_NE(hint(), nullptr);
    FindDiffGameHelper* layer = play();
    for (engine::Size size : {engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{2520, 1080}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        engine::Director::shared().setFrameSize(size);
        game->step(1);
        const engine::Rect box = hint()->boundingBox();
        EXPECT_NEAR(box.midX(), engine::Director::shared().winSize().width / 2, 0.01f);
        EXPECT_GT(box.minX(), layer->tools.addTimeLabel->boundingBox().maxX());
        EXPECT_GT(box.minX(), layer->tools.addTimeButton->boundingBox().maxX());
        EXPECT_LT(box.maxX(), layer->tools.magnifierButton->boundingBox().minX());
        EXPECT_EQ(hint()->scale() < 1, size.width == 1024) << "shrunk only where the room is short";
    }
}

TEST_F(GuidePlay, ThePauseScreensAudioSwitchesShowAndFlipTheTitleScreensStoredSwitches) {
    engine::UserDefault::shared().setBool(ProgressKeys::kEffectsMute, true);
    start({GameModeClassic, 1, 1, 1});
    press("pause.png");
    game->step(8);
    engine::MenuItemToggle* music = pauseSwitch(CKToggleItem::kBackgroundMusicTag);
    engine::MenuItemToggle* effects = pauseSwitch(CKToggleItem::kSoundEffectsTag);
    ASSERT_TRUE(music && effects);
    EXPECT_EQ(music->selectedIndex(), 0u);
    EXPECT_EQ(effects->selectedIndex(), 1u);  // muted before: shown muted

    game->tap(game->windowPixelsOf(*music));
    EXPECT_EQ(game->savedValue(ProgressKeys::kMusicMute), "1");  // flushed at once
    EXPECT_EQ(music->selectedIndex(), 1u);
    EXPECT_EQ(engine::Audio::shared().backgroundMusicVolume(), 0.0f);
    game->tap(game->windowPixelsOf(*effects));
    EXPECT_EQ(game->savedValue(ProgressKeys::kEffectsMute), "0");
    EXPECT_EQ(effects->selectedIndex(), 0u);
    EXPECT_EQ(engine::Audio::shared().effectsVolume(), 1.0f);
    game->tap(game->windowPixelsOf(*music));
    EXPECT_EQ(game->savedValue(ProgressKeys::kMusicMute), "0");
    EXPECT_EQ(engine::Audio::shared().backgroundMusicVolume(), 1.0f);

    // The switches leave the pause screen paused, and the title screen shows what they stored.
    EXPECT_TRUE(play()->pausedFlag);
    game->tap(game->windowPixelsOf(*music));
    game->open("CoverLayer");
    auto* coverMusic = game->node<engine::MenuItemToggle>("4-9997");
    ASSERT_NE(coverMusic, nullptr);
    EXPECT_EQ(coverMusic->selectedIndex(), 1u);
}

}  // namespace
