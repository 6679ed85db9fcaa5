// The screen gallery: a screenshot of every screen, every mode in the middle of
// play, the pause screen, both shop tabs, the skills panel, a message box and
// each result screen, at every window shape the game holds (4:3, 16:10, 16:9,
// 19.5:9, 21:9), taken from the real game driven by taps. Each shot is also
// put through the layout check: nothing stands outside the window and nothing
// partly covers anything else but the overlaps named below. `scripts/gallery` runs it into build/gallery/ (FINDIFF_GALLERY_DIR)
// and lays the pictures out side by side in index.html; the tests run it into
// a scratch folder, so that every shot keeps being takeable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Classes/common/GameHelper.h"
#include "Classes/data/DiffDef.h"
#include "Classes/menus/CoverLayer.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/session/SessionHelper.h"
#include "Classes/shop/ShopLayer.h"
#include "addon/NodeServices.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

engine::Node* findTag(const engine::Node& node, int tag) {
    for (engine::Node* child : node.children()) {
        if (child->tag() == tag) return child;
        if (engine::Node* found = findTag(*child, tag)) return found;
    }
    return nullptr;
}

// A window shape and the language of the shots ("": the default, Chinese).
struct Shape {
    engine::Size size;
    const char* language = "";
};

constexpr char kPseudoLanguage[] = "qps";

std::string shapeName(const Shape& shape) {
    std::string name = std::to_string(int(shape.size.width)) + "x" + std::to_string(int(shape.size.height));
    if (*shape.language) name += std::string("_") + shape.language;
    return name;
}

void PrintTo(const Shape& shape, std::ostream* out) { *out << shapeName(shape); }

class Gallery : public testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
        const char* wanted = std::getenv("FINDIFF_GALLERY_DIR");
        folder_ = wanted && *wanted ? fs::path(wanted) : scratchDir("gallery");
        fs::create_directories(folder_);
        HarnessOptions options;
        options.windowSize = GetParam().size;
        options.language = GetParam().language;
        if (options.language == kPseudoLanguage) {
            options.assetsOverlay = GameHarness::pseudoLanguageOverlay();
            if (options.assetsOverlay.empty()) GTEST_SKIP() << "no pictures in the test language";
        }
        // FINDIFF_GALLERY_LANG=en|qps takes the default-language shots in that language.
        if (const char* language = std::getenv("FINDIFF_GALLERY_LANG"); language && options.language.empty())
            options.language = language;
        // FINDIFF_GALLERY_ASSETS=DIR: another built set, e.g. one with the test language (assetgen --pseudo).
        if (const char* assets = std::getenv("FINDIFF_GALLERY_ASSETS"); assets && *assets) options.assetsFolder = assets;
        options_ = options;
        game_ = std::make_unique<GameHarness>(options_);
    }
    void TearDown() override { game_.reset(); }
    // Starts the game again in this process, as the next test would.
    void relaunch() {
        game_.reset();
        game_ = std::make_unique<GameHarness>(options_);
    }

    void shot(const std::string& name) {
        EXPECT_TRUE(game_->screenshot(folder_ / (name + "-" + shapeName(GetParam()) + ".png"))) << name;
        checkLayout(name);
    }
    void checkLayout(const std::string& name) {
        for (const std::string& fault : screenLayoutFaults(*game_->runningScene())) ADD_FAILURE() << name << ": " << fault;
    }
    CoverLayer* cover() const { return dynamic_cast<CoverLayer*>(game_->screen()); }
    // Taps the button tagged `tag` on the open panel of the title screen.
    void tapTag(engine::Node* panel, int tag) {
        engine::Node* button = panel ? findTag(*panel, tag) : nullptr;
        ASSERT_NE(button, nullptr) << tag;
        game_->tap(game_->windowPixelsOf(*button));
    }
    FindDiffGameHelper* play() const { return dynamic_cast<FindDiffGameHelper*>(game_->screen()); }
    void tapLayerPoint(engine::Vec2 point) { game_->tap(game_->windowPixelsOf(play()->convertToWorldSpace(point))); }

    // Two finds (one on each picture) and a miss, shortly after "go".
    void playAWhile(GameMode mode) {
        game_->openPlay<FindDiffGameHelper>({mode, 2, 1, 4});
        game_->step(92);
        ASSERT_NE(play(), nullptr);
        for (std::size_t i = 0; i < 2 && play()->round().diffs() && i < play()->round().diffs()->size(); ++i) {
            const auto* diff = static_cast<DiffDef*>(play()->round().diffs()->at(i));
            const engine::Rect& r = i == 0 ? diff->leftRect : diff->rightRect;
            tapLayerPoint({r.midX(), r.midY()});
            game_->step(20);
        }
        const engine::Rect picture = play()->rightPicture->boundingBox();
        tapLayerPoint({picture.minX() + 6, picture.maxY() - 6});
        game_->step(8);
    }

    fs::path folder_;
    HarnessOptions options_;
    std::unique_ptr<GameHarness> game_;
};

TEST_P(Gallery, TheTitleScreenAndItsPanels) {
    GameHelper::saveCoin(120);
    shot("01-title");
    game_->tap("4-4");
    game_->stepSeconds(0.3f);
    shot("02-shop-tools");
    tapTag(cover()->shopLayer(), ShopLayer::kCoinsTabTag);
    game_->step(10);
    shot("03-shop-coins");
    tapTag(cover()->shopLayer(), 2000);
    game_->step(10);
    game_->tap("4-3");
    game_->stepSeconds(0.3f);
    shot("04-skills");
    tapTag(cover()->skillLayer(), 1);  // the first skill's upgrade
    game_->step(2);
    EXPECT_FALSE(game_->messageBoxes().empty());
    shot("05-message-box");
}

TEST_P(Gallery, TheWayIntoPlay) {
    game_->open("ChooseSeason");
    game_->step(30);
    shot("06-season-chooser");
    SessionHelper::sharedInstance()->seasonId = 1;
    game_->open("MenuLayer");
    game_->step(30);
    shot("07-mode-menu");
    game_->tap("5-3");  // Mirror is closed without the season's stars
    game_->step(2);
    shot("08-mode-closed");
    game_->tapMessageBoxOk();
    game_->setSession({GameModeClassic, 1, 1, 1});
    game_->open("ChooseGuanka");
    game_->step(30);
    shot("09-stage-chooser");
    GameHelper::unlockLevel(7, GameModeClassic, 1, 1);
    GameHelper::setLevelStar(3, GameModeClassic, 1, 1, 1);
    GameHelper::setLevelStar(2, GameModeClassic, 1, 2, 1);
    game_->open("LevelLayer");
    game_->step(30);
    shot("10-level-grid");
}

// A new player's first level: the first-find hint stands between the tools until a find.
TEST_P(Gallery, ANewPlayersFirstLevel) {
    game_->openPlay<FindDiffGameHelper>({GameModeClassic, 1, 1, 1});
    game_->step(92);
    shot("11-play-first-level-hint");
}

TEST_P(Gallery, EveryModeInPlay) {
    for (auto [mode, name] : {std::pair{GameModeClassic, "11-play-classic"}, std::pair{GameModeMirror, "12-play-mirror"},
                              std::pair{GameModeUnless, "13-play-unless"}, std::pair{GameModeFree, "14-play-free"},
                              std::pair{GameModeVs, "15-play-vs"}}) {
        playAWhile(mode);
        shot(name);
    }
    playAWhile(GameModeClassic);
    engine::Node* pause = play()->toolMenu->children().front();  // the first tool button
    game_->tap(game_->windowPixelsOf(*pause));
    game_->stepSeconds(0.3f);
    shot("16-pause");
}

TEST_P(Gallery, EachResultScreen) {
    SessionHelper& session = *SessionHelper::sharedInstance();
    game_->setSession({GameModeClassic, 1, 1, 3});
    session.levelResult = 163;
    game_->open("ClassicClear");
    game_->stepSeconds(2);
    shot("17-classic-clear");
    game_->setSession({GameModeClassic, 1, 1, 30});  // the stage's last level: no "next"
    game_->open("ClassicClear");
    game_->stepSeconds(2);
    shot("17-classic-clear-last-level");
    game_->open("ClassicTimeOut");
    game_->step(30);
    shot("18-classic-time-out");
    game_->setSession({GameModeUnless, 1, 1, 1});
    session.unlessResult = 1200;
    game_->open("UnlessTimeOut");
    game_->step(30);
    shot("19-unless-time-out");
    game_->setSession({GameModeVs, 1, 1, 1});
    session.vsLeftScore = 450;
    session.vsRightScore = -50;
    game_->open("VsTimeOut");
    game_->step(30);
    shot("20-vs-time-out");
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A shot shows its own setup alone, so galleries run with different filters
// compare byte for byte: the same play, shot again after other play in the
// same process, is the same picture. The play between (the same level, then
// another mode) draws coin rolls and music and leaves its picture variant and
// track in the session, all of which the next play scene reads.
class GalleryRepeats : public Gallery {};

TEST_P(GalleryRepeats, APlayShotIsTheSameWhateverPlayedBefore) {
    const fs::path first = scratchDir("repeats") / "first.png", again = first.parent_path() / "again.png";
    playAWhile(GameModeClassic);
    ASSERT_TRUE(game_->screenshot(first));
    for (GameMode between : {GameModeClassic, GameModeMirror}) {
        relaunch();
        playAWhile(between);
    }
    relaunch();
    playAWhile(GameModeClassic);
    ASSERT_TRUE(game_->screenshot(again));
    EXPECT_TRUE(fileBytes(first) == fileBytes(again)) << first << " and " << again << " differ";
}

INSTANTIATE_TEST_SUITE_P(OneShape, GalleryRepeats, testing::Values(Shape{{1136, 640}}),
                         [](const testing::TestParamInfo<Shape>& info) { return shapeName(info.param); });

const engine::Size kWindowShapes[] = {{1024, 768}, {2048, 1536}, {1280, 800}, {1136, 640},
                                     {1920, 1080}, {2340, 1080}, {2520, 1080}};

std::vector<Shape> shapesIn(const char* language) {
    std::vector<Shape> shapes;
    for (engine::Size size : kWindowShapes) shapes.push_back({size, language});
    return shapes;
}

// English pictures and texts have widths of their own, so they go through the check too.
INSTANTIATE_TEST_SUITE_P(WindowShapes, Gallery, testing::ValuesIn(shapesIn("")),
                         [](const testing::TestParamInfo<Shape>& info) { return shapeName(info.param); });
INSTANTIATE_TEST_SUITE_P(WindowShapesInEnglish, Gallery, testing::ValuesIn(shapesIn("en")),
                         [](const testing::TestParamInfo<Shape>& info) { return shapeName(info.param); });
// The test language is longer still than any translation should be: what holds it holds them.
INSTANTIATE_TEST_SUITE_P(WindowShapesInThePseudoLanguage, Gallery, testing::ValuesIn(shapesIn(kPseudoLanguage)),
                         [](const testing::TestParamInfo<Shape>& info) { return shapeName(info.param); });

}  // namespace
