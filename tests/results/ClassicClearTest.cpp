// The level-cleared screen on the real game, opened with the session values
// play leaves: stars and coins from the score, the stored best stars and
// passed level, the mode announcements, the star animation and the buttons.
#include "tests/results/ResultsFixture.h"

#include "addon/PointForms.h"
#include "engine/scene/Director.h"
#include "engine/nodes/particles/ParticleSystem.h"

namespace {

class ClassicClearTest : public ResultsFixture {
protected:
    // Classic, season 2, stage 3 unless said otherwise.
    void clear(int score, int level, int season = 2, int stage = 3, int mode = 5) {
        session().mode = mode;
        session().seasonId = season;
        session().stageId = stage;
        session().levelId = level;
        session().levelResult = score;
        game().open("ClassicClear");
    }
    // Stores `stars` on each of `levels` levels of a stage, with its sum, as earlier clears would have.
    void storeEarlierStars(int season, int stage, int levels, int stars, int mode = 5) {
        for (int level = 1; level <= levels; ++level)
            storage().setInteger("star_" + std::to_string(mode) + "_" + std::to_string(season) + "_" +
                                     std::to_string(stage) + "_" + std::to_string(level), stars);
        storage().setInteger("STAR_season" + std::to_string(season) + "_MODE" + std::to_string(mode) + "_Guanka" +
                                 std::to_string(stage), levels * stars);
        storage().flush();
    }
    // The messages shown once the screen's fade has ended and its last star has landed.
    std::vector<std::string> messagesOnceTheStarsHaveLanded() {
        game().settle();
        game().stepSeconds(1.5f);
        return messages();
    }
    static constexpr const char* kTenStars = "恭喜您获得10颗星！挑战模式已经开启了有木有！";
    static constexpr const char* kThirtyStars = "恭喜您获得30颗星！镜面模式已经开启了有木有！";
    static constexpr const char* kSixtyStars = "恭喜您获得60颗星！休闲模式已经开启了有木有！";
};

struct RewardCase {
    int score, clearRewardSkill, stars, coins;
};

class ClassicClearReward : public ClassicClearTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ClassicClearReward, StarsCoinsAndTheSavedFile) {
    const RewardCase c = GetParam();
    storage().setInteger("coinNumber", 40);
    storage().setInteger("Skill6", c.clearRewardSkill);
    clear(c.score, 17);
    EXPECT_EQ(labelText(6), std::to_string(c.score));
    EXPECT_EQ(labelText(7), std::to_string(c.coins));
    EXPECT_EQ(labelText(8), std::to_string(40 + c.coins));
    EXPECT_EQ(spritesShowing("star0.png").size(), 3u);
    EXPECT_EQ(spritesShowing("coinjia.png").size(), 1u);

    SavedKeys expected = with(firstLaunchKeys(), {
        {"coinNumber", std::to_string(40 + c.coins)},
        {"Skill6", std::to_string(c.clearRewardSkill)},
        {"PASSED_LEVEL_MODE2_season5_GuanKa3", "17"},  // even with no star the level counts as passed
    });
    if (c.stars > 0) {
        expected["star_5_2_3_17"] = std::to_string(c.stars);
        expected["STAR_season2_MODE5_Guanka3"] = std::to_string(c.stars);
    }
    EXPECT_EQ(savedFile(), expected);

    // Every lit star falls in and bursts; none at all with no star.
    game().step(90);
    EXPECT_EQ(spritesShowing("star1.png").size(), static_cast<std::size_t>(c.stars));
    EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Scores, ClassicClearReward,
                         ::testing::Values(RewardCase{29, 0, 0, 0}, RewardCase{30, 0, 1, 1}, RewardCase{99, 0, 1, 1},
                                           RewardCase{100, 0, 2, 2}, RewardCase{149, 0, 2, 2}, RewardCase{150, 0, 3, 3},
                                           RewardCase{29, 2, 0, 0}, RewardCase{30, 2, 1, 3}, RewardCase{99, 2, 1, 3},
                                           RewardCase{100, 2, 2, 6}, RewardCase{149, 2, 2, 6}, RewardCase{150, 2, 3, 9},
                                           // hand-edited skill levels pay as levels 0 and 5
                                           RewardCase{150, -1000, 3, 3}, RewardCase{150, 1000000, 3, 18}),
                         [](const auto& info) {
                             const int skill = info.param.clearRewardSkill;
                             return "score" + std::to_string(info.param.score) + "skill" +
                                    (skill < 0 ? "minus" + std::to_string(-skill) : std::to_string(skill));
                         });

TEST_F(ClassicClearTest, AReplayForFewerStarsPaysButKeepsTheBest) {
    clear(160, 5);
    clear(120, 4);
    clear(40, 5);  // 1 star where 3 are stored
    EXPECT_EQ(labelText(7), "1");
    EXPECT_EQ(labelText(8), "6");
    storage().flush();  // what the play scene's teardown does after every game
    EXPECT_EQ(savedFile(), with(firstLaunchKeys(), {{"coinNumber", "6"},
                                                    {"star_5_2_3_5", "3"},
                                                    {"star_5_2_3_4", "2"},
                                                    {"STAR_season2_MODE5_Guanka3", "5"},
                                                    {"PASSED_LEVEL_MODE2_season5_GuanKa3", "5"}}));
}

TEST_F(ClassicClearTest, MirrorKeepsItsOwnStarsAndCountsForTheSeason) {
    storeEarlierStars(1, 1, 3, 3);  // Classic: 9 stars in season 1
    clear(150, 2, 1, 2, 4);
    EXPECT_EQ(messagesOnceTheStarsHaveLanded(), std::vector<std::string>{kTenStars});
    EXPECT_EQ(savedFile()["star_4_1_2_2"], "3");
    EXPECT_EQ(savedFile()["STAR_season1_MODE4_Guanka2"], "3");
    EXPECT_EQ(savedFile()["PASSED_LEVEL_MODE1_season4_GuanKa2"], "2");
}

TEST_F(ClassicClearTest, TheTenStarMessageShowsOnceEver) {
    storeEarlierStars(2, 1, 3, 3);  // 9 stars in season 2
    clear(150, 4, 2, 1);            // 12
    EXPECT_EQ(messagesOnceTheStarsHaveLanded(), std::vector<std::string>{kTenStars});
    EXPECT_EQ(game().messageBoxes().front().title, "确认");
    EXPECT_EQ(savedFile()["UnlockVsSold"], "true");

    clear(150, 5, 2, 1);           // 15 in the same season
    storeEarlierStars(3, 2, 4, 3);  // 12 in another season
    clear(100, 7, 3, 2);
    EXPECT_EQ(messagesOnceTheStarsHaveLanded().size(), 1u);
    EXPECT_EQ(savedFile(), with(firstLaunchKeys(), {
        {"coinNumber", "8"}, {"UnlockVsSold", "true"},
        {"star_5_2_1_1", "3"}, {"star_5_2_1_2", "3"}, {"star_5_2_1_3", "3"}, {"star_5_2_1_4", "3"}, {"star_5_2_1_5", "3"},
        {"STAR_season2_MODE5_Guanka1", "15"}, {"PASSED_LEVEL_MODE2_season5_GuanKa1", "5"},
        {"star_5_3_2_1", "3"}, {"star_5_3_2_2", "3"}, {"star_5_3_2_3", "3"}, {"star_5_3_2_4", "3"}, {"star_5_3_2_7", "2"},
        {"STAR_season3_MODE5_Guanka2", "14"}, {"PASSED_LEVEL_MODE3_season5_GuanKa2", "7"},
    }));
}

TEST_F(ClassicClearTest, OnlyTheHighestReachedMessageShows) {
    // A season at 28 stars before the flags existed: one clear lifts it past 30.
    storeEarlierStars(1, 1, 28, 1);
    clear(150, 29, 1, 1);  // 31
    EXPECT_EQ(messagesOnceTheStarsHaveLanded(), std::vector<std::string>{kThirtyStars});
    EXPECT_EQ(savedFile().count("UnlockVsSold"), 0u);
    EXPECT_EQ(savedFile()["Unlockendless"], "true");

    clear(150, 30, 1, 1);  // 34: nothing more
    EXPECT_EQ(messagesOnceTheStarsHaveLanded().size(), 1u);

    clear(30, 1, 4, 1);  // 1 star in season 4: still below ten
    EXPECT_EQ(messagesOnceTheStarsHaveLanded().size(), 1u);
    storeEarlierStars(4, 2, 3, 3);
    clear(30, 2, 4, 1);  // 1 + 1 + 9 = 11 in season 4: the ten-star message at last
    EXPECT_EQ(messagesOnceTheStarsHaveLanded(), (std::vector<std::string>{kThirtyStars, kTenStars}));
}

TEST_F(ClassicClearTest, SixtyStarsAnnounceFree) {
    storeEarlierStars(2, 2, 29, 2);  // 58
    clear(100, 30, 2, 2);            // 60
    EXPECT_EQ(messagesOnceTheStarsHaveLanded(), std::vector<std::string>{kSixtyStars});
    EXPECT_EQ(savedFile()["UnlockRelax"], "true");
}

TEST_F(ClassicClearTest, TheStarsFallInOneAfterAnother) {
    clear(150, 3);
    engine::Node* layer = screen();
    auto litStars = spritesShowing("star1.png");
    ASSERT_EQ(litStars.size(), 3u);
    auto particles = [&] {
        std::size_t count = 0;
        for (engine::Node* child : layer->children()) count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        return count;
    };
    const engine::Vec2 firstPlace = designPoint(410, 500);
    EXPECT_GT(litStars[0]->position().y, firstPlace.y);  // above its place, not yet grown
    EXPECT_EQ(litStars[0]->scale(), 0);
    game().step(24);  // 0.4 s: the first star has landed and burst, the second waits
    EXPECT_EQ(litStars[0]->position(), firstPlace);
    EXPECT_EQ(litStars[0]->scale(), 1);
    EXPECT_EQ(litStars[1]->scale(), 0);
    EXPECT_EQ(particles(), 1u);
    game().step(30);  // 0.9 s: the second has landed
    EXPECT_EQ(litStars[1]->position(), designPoint(520, 500));
    game().step(100);  // every star in place; the bursts are over and gone
    EXPECT_EQ(litStars[2]->position(), designPoint(630, 500));
    EXPECT_EQ(particles(), 0u);
}

// At every window shape the row keeps its 16:9 spacing about the middle; a
// star still falling when the shape changes lands on its star's new place.
TEST_F(ClassicClearTest, TheStarRowHoldsTogetherAtEveryShapeAndFallingStarsFollowIt) {
    clear(150, 3);
    const auto litStars = spritesShowing("star1.png"), unlitStars = spritesShowing("star0.png");
    ASSERT_EQ(litStars.size(), 3u);
    ASSERT_EQ(unlitStars.size(), 3u);
    game().step(36);  // 0.6 s: the first star has landed, the second is falling, the third waits
    ASSERT_GT(litStars[1]->numberOfRunningActions(), 0u);
    engine::Director& director = engine::Director::shared();
    for (engine::Size size : {engine::Size{2520, 1080}, engine::Size{1024, 768}, engine::Size{1136, 640}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        director.setFrameSize(size);
        game().step(12);
        const float middle = director.winSize().width / 2, pointsPerReference = 568.0f / 1024;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(unlitStars[i]->position().x, middle + (410 + 110 * i - 512) * pointsPerReference, 1e-3f) << i;
    }
    game().stepSeconds(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(litStars[i]->numberOfRunningActions(), 0u) << i;
        EXPECT_EQ(litStars[i]->position(), unlitStars[i]->position()) << i;
    }
}

TEST_F(ClassicClearTest, LevelThirtyHasNoNextButton) {
    clear(100, 30);
    EXPECT_EQ(game().node("4-3"), nullptr);
    EXPECT_NE(game().node("4-1"), nullptr);
    clear(100, 29);
    EXPECT_NE(game().node("4-3"), nullptr);
}

// The message waits until the third star has landed, so it never covers them.
TEST_F(ClassicClearTest, TheUnlockMessageComesAfterTheLastStarHasLanded) {
    storeEarlierStars(2, 1, 3, 3);  // 9 stars in season 2
    clear(150, 4, 2, 1);            // 3 stars: 12
    game().settle();
    game().stepSeconds(1.2f);  // the third star starts falling at 1 s and lands at 1.3 s
    EXPECT_TRUE(messages().empty());
    game().stepSeconds(0.2f);
    EXPECT_EQ(messages(), std::vector<std::string>{kTenStars});
}

}  // namespace
