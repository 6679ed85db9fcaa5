// The window changing size: a design set by its height follows the window's
// shape with no bars, and the next step announces the change once.
#include <gtest/gtest.h>

#include <vector>

#include "tests/scene/SceneTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

// Drives the shared Director through window sizes and checks that design size, scale and viewport
// agree. The fixture observes the design-size notification and stores the size read at that
// moment, so a test can tell both how often a change was posted and which value its observers saw.
// A new frame size takes effect inside setFrameSize, while the announcement waits for stepFrames.
// Each test first sets a frame size and a design, and what follows is measured against that start.
class Resize : public scenetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        NotificationCenter::shared().addObserver(
            this, [this](Ref*) { announced.push_back(Director::shared().winSize()); }, Director::kDesignSizeChanged);
    }
    void TearDown() override {
        // The observer's callback captures the fixture and the center is shared by the whole
        // process, so the registration has to go before the fixture does.
        NotificationCenter::shared().removeAllObservers(this);
        DirectorTest::TearDown();
    }
    std::vector<Size> announced;  // the design size each announcement saw
};

// The viewport covers the whole window: nothing is letterboxed.
void expectNoBars(const Director& director) {
    const Rect viewport = director.viewportPixels();
    const Size frame = director.frameSize();
    EXPECT_NEAR(viewport.origin.x, 0, 0.01f);
    EXPECT_NEAR(viewport.origin.y, 0, 0.01f);
    EXPECT_NEAR(viewport.size.width, frame.width, 0.01f);
    EXPECT_NEAR(viewport.size.height, frame.height, 0.01f);
    // The window's corners are the design's corners.
    const Vec2 bottomRight = director.windowToDesign({frame.width, frame.height});
    // Window y grows downwards and design y upwards, so the bottom right corner of the window is
    // at y 0 in the design.
    EXPECT_NEAR(bottomRight.x, director.winSize().width, 0.01f);
    EXPECT_NEAR(bottomRight.y, 0, 0.01f);
}

TEST_F(Resize, TheDesignFollowsEveryWindowShapeThreeHundredTwentyHighWithNoBars) {
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignHeight(320);
    // The scale is 640 / 320 = 2, which leaves 1136 / 2 = 568 for the width.
    EXPECT_EQ(director.winSize(), (Size{568, 320})) << "the start-up size, as the game always had it";
    EXPECT_EQ(director.scaleX(), 2.0f);
    expectNoBars(director);
    struct Case {
        Size window;
        float designWidth, scale;
    } cases[] = {
        {{1024, 768}, 426.6667f, 2.4f},     // 4:3
        {{2048, 1536}, 426.6667f, 4.8f},    //
        {{1280, 800}, 512, 2.5f},           // 16:10
        {{1920, 1080}, 568.8889f, 3.375f},  // 16:9
        {{2340, 1080}, 693.3333f, 3.375f},  // 19.5:9
        {{2520, 1080}, 746.6667f, 3.375f},  // 21:9
        {{1137, 641}, 567.6131f, 2.003125f},
        {{1136, 640}, 568, 2},              // and back
    };
    // One scale, height / 320, serves both axes and the width follows from it: 1024x768 gives 768
    // / 320 = 2.4 and 1024 / 2.4 = 426.6667. The director is not reset between cases, so each one
    // also tests the change from the shape before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.width << "x" << c.window.height);
        director.setFrameSize(c.window);
        EXPECT_NEAR(director.winSize().width, c.designWidth, 0.001f);
        EXPECT_EQ(director.winSize().height, 320);
        EXPECT_FLOAT_EQ(director.scaleX(), c.scale);
        EXPECT_FLOAT_EQ(director.scaleY(), c.scale);
        expectNoBars(director);
    }
}

TEST_F(Resize, APortraitWindowShowsTheLandscapeDesignWholeAsAtStartUp) {
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignHeight(320);
    director.setFrameSize({768, 1024});
    // The shape is taken from the long side over the short one: 320 * 1024 / 768 = 426.6667.
    // Fitted across 768 pixels that is a scale of 1.8 and a height of 576, which leaves a bar of
    // 224 pixels above and below.
    EXPECT_NEAR(director.winSize().width, 426.6667f, 0.001f);
    EXPECT_FLOAT_EQ(director.scaleX(), 1.8f);
    EXPECT_NEAR(director.viewportPixels().origin.y, (1024 - 576) / 2.0f, 0.01f);
}

TEST_F(Resize, TheNextStepAnnouncesAChangeOnceBeforeAnythingRuns) {
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignHeight(320);
    stepFrames(1);
    EXPECT_TRUE(announced.empty()) << "the first size is no change";

    director.setFrameSize({1024, 768});
    EXPECT_TRUE(announced.empty()) << "nothing is posted from inside the front end's call";
    director.setFrameSize({1500, 768});  // a window dragged: many sizes between two frames
    director.setFrameSize({2520, 1080});
    bool announcedBeforeTheScheduler = false;
    // The flag turns true only if the announcement came earlier in the same step than the
    // scheduler's updates. The lambda refers to locals of this test, so it is unscheduled again
    // below.
    director.scheduler().scheduleUpdate(this, 0, false,
                                        [&](float) { announcedBeforeTheScheduler = announced.size() == 1; });
    stepFrames(1);
    ASSERT_EQ(announced.size(), 1u);
    // Only the last size of the drag is announced: 2520 / (1080 / 320) = 746.6667, where 1500x768
    // would have given 625.
    EXPECT_NEAR(announced[0].width, 746.6667f, 0.001f);
    EXPECT_TRUE(announcedBeforeTheScheduler);
    director.scheduler().unscheduleUpdate(this);

    director.setFrameSize({2520, 1080});  // the same size again
    director.setFrameSize({1260, 540});   // another size of the same shape: the design stays
    stepFrames(3);
    // 1260 / (540 / 320) is 746.6667 again: the scale changes but the design size does not, so
    // nothing more is posted.
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(Resize, ADesignOfFixedSizeStaysAndIsLetterboxedAsBefore) {
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
    EXPECT_FALSE(director.designFollowsFrame());
    director.setFrameSize({1024, 768});
    stepFrames(1);
    EXPECT_EQ(director.winSize(), (Size{568, 320}));
    // The smaller of the two scales wins, 1024 / 568 = 1.8028 against 768 / 320 = 2.4. The design
    // is then 320 * 1.8028 = 576.9014 pixels high, with a bar of about 95.55 on either side.
    EXPECT_NEAR(director.viewportPixels().origin.y, (768 - 576.9014f) / 2, 0.01f);
    EXPECT_TRUE(announced.empty());
}

}  // namespace
