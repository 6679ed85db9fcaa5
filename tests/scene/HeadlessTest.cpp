// The headless front end: the input script and the fixed-step run.
#include <gtest/gtest.h>

#include "tests/scene/SceneTestSupport.h"
#include "apps/headless/HeadlessRunner.h"
#include "engine/render/DrawList.h"

using namespace engine;
using headless::InputEvent;
using headless::InputKind;

namespace {

// The script is out of frame order on purpose, so the parser has to sort, and the sort has to be
// stable: both events of frame 10 keep their order in the text, back before menu. One tap becomes
// two events, here at 30 and 32, and the move of 31 falls between them. Leading blanks, a carriage
// return and a last line without a newline are also accepted.
TEST(HeadlessScript, ParsesEveryKindInFrameOrder) {
    std::string error;
    auto events = headless::parseScript("# a comment\n"
                                        "\n"
                                        "30 tap 100 200\n"
                                        "  10 key back\r\n"
                                        "31 move 1.5 2\n"
                                        "10 key menu\n"
                                        "40 down 0 0\n"
                                        "41 up 3 4",
                                        "test.script", error);
    ASSERT_TRUE(events) << error;
    EXPECT_EQ(*events, (std::vector<InputEvent>{
                           {10, InputKind::Key, {}, Key::Back},
                           {10, InputKind::Key, {}, Key::Menu},
                           {30, InputKind::Down, {100, 200}},
                           {31, InputKind::Move, {1.5f, 2}},
                           {32, InputKind::Up, {100, 200}},  // the tap's up, two frames on
                           {40, InputKind::Down, {0, 0}},
                           {41, InputKind::Up, {3, 4}},
                       }));
}

// The number in the message counts from 1 and includes comments and blank lines: in "# ok\n\n5
// jump 1 2\n" the bad line is 3, not 1. One bad line fails the whole script, even after a good
// one.
TEST(HeadlessScript, AMalformedLineIsNamedByNumber) {
    // A tap needs room for its up two frames later. Frame numbers are 32-bit, so 4294967294 + 2
    // would wrap to 0, and that line is refused as well.
    const std::pair<const char*, const char*> cases[] = {
        {"1 tap 1 2\nx tap 1 2\n", "s:2: "},
        {"1 tap 1\n", "s:1: "},
        {"1 tap 1 2 3\n", "s:1: "},
        {"# ok\n\n5 jump 1 2\n", "s:3: "},
        {"5 key home\n", "s:1: "},
        {"5\n", "s:1: "},
        {"-5 tap 1 2\n", "s:1: "},
        {"5 tap one 2\n", "s:1: "},
        {"1 tap 1 2\n4294967295 tap 1 2\n", "s:2: "},  // its up would wrap round to frame 1
        {"4294967294 tap 1 2\n", "s:1: "},
        {"1 tap nan 2\n", "s:1: "},
        {"1 down 1 inf\n", "s:1: "},
        {"1 move -inf 2\n", "s:1: "},
    };
    for (auto [text, prefix] : cases) {
        std::string error;
        EXPECT_FALSE(headless::parseScript(text, "s", error)) << text;
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // is a starts-with check. The wording after the prefix is left free.
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << text << " gave: " << error;
    }
}

// For the missing file the message has to contain the path; for the folder the whole text is
// fixed.
TEST(HeadlessScript, AMissingFileOrAFolderIsAnError) {
    std::string error;
    EXPECT_FALSE(headless::loadScript("/nonexistent/input.script", error));
    EXPECT_NE(error.find("/nonexistent/input.script"), std::string::npos);
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(headless::loadScript(folder, error));
    EXPECT_EQ(error, folder.string() + ": is a folder, not a script");
}

// 4294967293 + 2 is 4294967295, the largest 32-bit frame number, so this tap is still accepted.
// Its up keeps the place of its down.
TEST(HeadlessScript, TheLastTapThatFitsEndsOnTheLastFrame) {
    std::string error;
    auto events = headless::parseScript("4294967293 tap 1 2\n", "s", error);
    ASSERT_TRUE(events) << error;
    EXPECT_EQ(events->back(), (InputEvent{4294967295u, InputKind::Up, {1, 2}}));
}

class HeadlessRun : public scenetest::DirectorTest {};

TEST_F(HeadlessRun, RunsTheFramesAndDeliversScriptedInputLikeAWindow) {
    class Pad : public Layer {
    public:
        std::vector<std::pair<unsigned, Vec2>> downs, ups;
        std::string keys;
        bool onTouchBegan(Touch* touch) override {
            // The frame count at delivery tells how many frames had finished before the event
            // arrived.
            downs.push_back({Director::shared().frameCount(), touch->location()});
            // The touch has to be claimed here, or its end would not be delivered to the pad.
            return true;
        }
        void onTouchEnded(Touch* touch) override { ups.push_back({Director::shared().frameCount(), touch->location()}); }
        void keyBackClicked() override { keys += 'B'; }
    };
    auto* pad = new Pad;
    pad->init();
    pad->setTouchEnabled(true);
    pad->setKeypadEnabled(true);
    Director::shared().runWithScene(Scene::create());
    Director::shared().runningScene()->addChild(pad);
    // The scene holds its own reference, so giving up the one from new leaves the scene as owner
    // and the pad stays valid for the checks below.
    pad->release();

    headless::RunOptions options;
    options.frames = 20;
    std::string error;
    // The tap gives a down at 5 and an up at 7; with the key at 7 that makes three events within
    // 20 frames.
    options.script = *headless::parseScript("5 tap 200 100\n7 key back\n99 key back\n", "s", error);
    std::vector<unsigned> shotFrames;
    // Frame 20 is the last of the run and still gets its picture, so requests count frames from 1.
    options.screenshots = {{"a.png", 3}, {"b.png", 20}};
    options.writeScreenshot = [&](const headless::ScreenshotRequest& request, const DrawList&, std::string&) {
        shotFrames.push_back(request.frame);
        return true;
    };
    headless::RunResult result = headless::run(options);

    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.framesRun, 20u);
    EXPECT_EQ(Director::shared().frameCount(), 20u);
    EXPECT_EQ(result.eventsDelivered, 3u) << "the event after the last frame is not delivered";
    EXPECT_EQ(result.screenshotsWritten, 2u);
    EXPECT_EQ(shotFrames, (std::vector<unsigned>{3, 20}));
    // Delivered before step F, so four frames have run; window pixels (200, 100) are design (100, 270).
    ASSERT_EQ(pad->downs.size(), 1u);
    EXPECT_EQ(pad->downs[0], (std::pair<unsigned, Vec2>{4, {100, 270}}));
    ASSERT_EQ(pad->ups.size(), 1u);
    // The up is scripted for frame 5 + 2 = 7, when six frames have run.
    EXPECT_EQ(pad->ups[0].first, 6u);
    EXPECT_EQ(pad->keys, "B");
}

// A failed picture at frame 2 does not stop the run: it goes on until the scheduled call ends the
// director. At 1/60 s a frame, 0.1 s is reached on the sixth. The result then reports both the end
// and the error, which is the file name followed by the writer's own text.
TEST_F(HeadlessRun, StopsWhenTheGameEndsAndReportsAFailedScreenshot) {
    Director::shared().runWithScene(Scene::create());
    Director::shared().runningScene()->scheduleOnce([](float) { Director::shared().end(); }, "end", 0.1f);
    headless::RunOptions options;
    options.frames = 100;
    options.screenshots = {{"x.png", 2}};
    options.writeScreenshot = [](const headless::ScreenshotRequest&, const DrawList&, std::string& error) {
        error = "disk full";
        return false;
    };
    headless::RunResult result = headless::run(options);
    EXPECT_TRUE(result.directorEnded);
    EXPECT_EQ(result.framesRun, 6u);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "x.png: disk full");
}

}  // namespace
