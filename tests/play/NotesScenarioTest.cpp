// What the play screen says about the clock, through real taps: the seconds a
// find bonus, an add-time tool or a wrong tap really changed float up (nothing
// where nothing changed), and an add-time tool that would add nothing is kept.
#include "Classes/play/PlayPopUps.h"
#include "engine/nodes/menu/MenuItem.h"
#include "tests/play/PlayTestSupport.h"

namespace {

class NotesPlay : public PlayScenario {
protected:
    // The texts of the floating seconds now on the screen ("+3", "-10"), in order.
    std::vector<std::string> floatingSeconds() const {
        std::vector<std::string> texts;
        for (engine::Node* child : play()->children())
            if (child->tag() == FindDiffGameHelper::kFlyingTag)
                for (engine::Node* part : child->children())
                    if (auto* label = dynamic_cast<CKNumberLabel*>(part)) texts.push_back(label->string());
        return texts;
    }
    // The flying pictures showing `file`.
    std::size_t flyingPictures(const std::string& file) const {
        engine::Texture* texture = engine::TextureCache::shared().addImage(file);
        std::size_t n = 0;
        for (engine::Node* child : play()->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && child->tag() == FindDiffGameHelper::kFlyingTag)
                n += sprite->texture() == texture;
        return n;
    }
    void pressAddTime() { game->tap(game->windowPixelsOf(*play()->tools.addTimeButton)); }
};

// Free's countdown starts at 999, past the find bonus's cap: a find adds nothing
// and nothing floats up; Classic's adds the bonus, and near the cap only what fits.
TEST_F(NotesPlay, AFindBonusShowsTheSecondsItAdded) {
    const struct {
        GameMode mode;
        int startSeconds, secondsAfter;
        std::vector<std::string> floating;
        const char* tapPicture;  // null: none
    } cases[] = {
        {GameModeFree, 999, 999, {}, nullptr},
        {GameModeClassic, 100, 103, {"+3"}, "tapright3.png"},
        {GameModeClassic, 228, 230, {"+2"}, "tapright2.png"},
        {GameModeClassic, 230, 230, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.startSeconds);
        setSkill(2, 3);
        FindDiffGameHelper* layer = start({c.mode, 1, 1, 1});
        layer->round().setRemainingSeconds(c.startSeconds);
        tapDiff(0);
        EXPECT_EQ(round().remainingSeconds(), c.secondsAfter);
        EXPECT_EQ(floatingSeconds(), c.floating);
        for (int i = 1; i <= 5; ++i) {
            const std::string file = "tapright" + std::to_string(i) + ".png";
            EXPECT_EQ(flyingPictures(file), c.tapPicture && file == c.tapPicture ? 1u : 0u) << file;
        }
    }
}

TEST_F(NotesPlay, AddTimeIsKeptWhenItWouldAddNothingAndSaysWhatItAdded) {
    const struct {
        int startSeconds, secondsAfter, toolsLeft;
        std::vector<std::string> floating;
        bool saysFull;
    } cases[] = {
        {199, 199, 5, {}, true},   // find bonuses took the count past the 180 s limit
        {180, 180, 5, {}, true},
        {165, 180, 4, {"+15"}, false},
        {100, 130, 4, {"+30"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startSeconds);
        engine::UserDefault::shared().setInteger("timeNum", 5);
        engine::UserDefault::shared().flush();
        FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
        layer->round().setRemainingSeconds(c.startSeconds);
        engine::Audio::shared().clearHistory();
        pressAddTime();
        EXPECT_EQ(round().remainingSeconds(), c.secondsAfter);
        EXPECT_EQ(game->savedInt("timeNum"), c.toolsLeft);
        EXPECT_EQ(layer->tools.addTimeLabel->string(), std::to_string(c.toolsLeft));
        EXPECT_EQ(floatingSeconds(), c.floating);
        EXPECT_EQ(flyingPictures(play::kTimeFullPicture), c.saysFull ? 1u : 0u);
        EXPECT_EQ(effectPlayed("sound/PassStage.wav"), !c.saysFull);
        // The note floats away; the tool still answers once time has run down.
        game->step(120);
        EXPECT_TRUE(floatingSeconds().empty());
        EXPECT_EQ(flyingPictures(play::kTimeFullPicture), 0u);
    }
}

// A wrong tap shows what it cost, with the wrong-tap skill's saving and the floor at 0.
TEST_F(NotesPlay, AWrongTapShowsTheSecondsItCost) {
    const struct {
        int skillLevel, startSeconds;
        std::vector<std::string> floating;
    } cases[] = {{0, 100, {"-10"}}, {4, 100, {"-6"}}, {0, 4, {"-4"}}, {0, 0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skillLevel << " at " << c.startSeconds);
        setSkill(3, c.skillLevel);
        FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
        layer->round().setRemainingSeconds(c.startSeconds);
        tapDesign(missOnRight());
        EXPECT_EQ(floatingSeconds(), c.floating);
    }
}

// Classic and Mirror show which of the level's three pairs is in play; the other modes have no such count.
TEST_F(NotesPlay, ThePairCounterFollowsTheLevelsPairs) {
    for (GameMode mode : {GameModeClassic, GameModeMirror}) {
        SCOPED_TRACE(mode);
        FindDiffGameHelper* layer = start({mode, 1, 1, 1});
        ASSERT_NE(layer->pairLabel, nullptr);
        for (int pair = 1; pair <= 3; ++pair) {
            EXPECT_EQ(layer->pairLabel->string(), std::to_string(pair) + "/3");
            clearPair();
            if (pair < 3) game->step(kNextPairFrames);
        }
    }
    for (GameMode mode : {GameModeUnless, GameModeFree, GameModeVs}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(start({mode, 1, 1, 1})->pairLabel, nullptr);
    }
}

}  // namespace
