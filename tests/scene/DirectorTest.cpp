// The director: scene changes with and without the fade, drawing, overlays, ending.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scene/SceneTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;
using scenetest::Journal;
using scenetest::RecordingScene;

namespace {

// Follows the director through scene changes, drawing and its end. SetUp starts scene A, and each
// RecordingScene writes its life cycle calls into the shared journal, which the tests compare as
// an exact order or search for single entries. A requested change takes effect only with
// stepFrames, so the tests ask first, step, and then look. The fade tests also replace a fade
// before it is over, where both of its scenes have to be left in order.
class DirectorScenes : public scenetest::DirectorTest {
protected:
    Journal journal;
    RecordingScene* a = nullptr;

    void SetUp() override {
        DirectorTest::SetUp();
        a = RecordingScene::create("A", journal);
        Director::shared().runWithScene(a);
        // Drops the entries from A's own start, so that a test's journal begins with the change it
        // makes.
        journal.clear();
    }

    // The alpha of the fade quad, or -1 when nothing is drawn.
    static int coverAlpha() {
        // The recording scenes draw nothing themselves, so the first vertex belongs to the fade
        // quad, and an empty list means that no fade is running.
        DrawList list;
        Director::shared().render(list);
        if (list.vertices().empty()) return -1;
        return list.vertices().front().color.a;
    }
};

TEST_F(DirectorScenes, ReplaceSceneSwapsAtTheNextStep) {
    Director& director = Director::shared();
    RecordingScene* b = RecordingScene::create("B", journal);
    director.replaceScene(b);
    EXPECT_EQ(director.runningScene(), a) << "nothing changes inside the call";
    stepFrames(1);
    EXPECT_EQ(director.runningScene(), b);
    // With a direct change the old scene is left and cleaned up completely before the new one
    // enters.
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit", "A:cleanup", "B:enter", "B:enterDone"}));
}

TEST_F(DirectorScenes, FadeTransitionLifecycleAndDrawing) {
    Director& director = Director::shared();
    RecordingScene* b = RecordingScene::create("B", journal);
    const Color3B colour{42, 184, 210};
    director.replaceScene(TransitionFade::create(0.5f, b, colour));
    stepFrames(1);
    // The first step only starts the fade: A begins to leave and B has entered, but B stays hidden
    // and neither touches nor keys are passed on.
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter"}));
    EXPECT_FALSE(director.touchDispatcher().isDispatchingEvents());
    EXPECT_FALSE(director.keyDispatcher().isDispatchingEvents());
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());

    // The quad covers the whole design area in the colour.
    DrawList list;
    director.render(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.commands().front().texture, nullptr);
    // Three of the four corners are enough to find the extent. The braces choose the form of
    // minmax that returns values, so the bindings don't refer to temporaries.
    auto [minX, maxX] = std::minmax({list.vertices()[0].x, list.vertices()[1].x, list.vertices()[3].x});
    auto [minY, maxY] = std::minmax({list.vertices()[0].y, list.vertices()[2].y, list.vertices()[3].y});
    EXPECT_EQ(Rect(minX, minY, maxX - minX, maxY - minY), Rect(0, 0, 568, 320));
    EXPECT_EQ(list.vertices()[0].color, (Color4B{42, 184, 210, 0}));

    // The first half lasts 15 frames, so at 8 of them an even rise gives about 255 * 8 / 15 = 136,
    // inside the limits below.
    stepFrames(8);
    int rising = coverAlpha();
    EXPECT_GT(rising, 100);
    EXPECT_LT(rising, 200);
    stepFrames(7);  // 0.25 s: fully covered, the scenes swap visibility
    EXPECT_EQ(coverAlpha(), 255);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    // Now 8 frames into the way down, with 7 of 15 left, so the cover is a little thinner than it
    // was at 8 frames on the way up.
    stepFrames(8);
    EXPECT_LT(coverAlpha(), rising);
    EXPECT_EQ(journal.size(), 2u) << "nothing more until the fade ends";

    stepFrames(7);  // 0.5 s
    EXPECT_EQ(director.runningScene(), b);
    // A gets its cleanup last, after B has been told that its entry is done.
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter", "A:exit", "B:enterDone", "A:cleanup"}));
    EXPECT_TRUE(director.touchDispatcher().isDispatchingEvents());
    EXPECT_TRUE(director.keyDispatcher().isDispatchingEvents());
    EXPECT_EQ(coverAlpha(), -1);
}

TEST_F(DirectorScenes, ATransitionReplacedMidwayLeavesBothScenesProperly) {
    Director& director = Director::shared();
    RecordingScene* b = RecordingScene::create("B", journal);
    director.replaceScene(TransitionFade::create(0.5f, b));
    stepFrames(5);
    RecordingScene* c = RecordingScene::create("C", journal);
    director.replaceScene(c);
    stepFrames(1);
    EXPECT_EQ(director.runningScene(), c);
    // B had entered, so it is taken through its full exit and cleanup, though it never gets
    // enterDone. A's exitStart came when the fade began and isn't repeated. C enters only after
    // both are cleaned up.
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter", "A:exit", "B:exitStart", "B:exit", "A:cleanup",
                                "B:cleanup", "C:enter", "C:enterDone"}));
    // The fade had switched dispatching off, and cutting it short has to switch it on again.
    EXPECT_TRUE(director.touchDispatcher().isDispatchingEvents());
}

// The fade has just asked for its incoming scene when, in the same frame, that
// scene asks for another one: the incoming scene never takes over and leaves.
TEST_F(DirectorScenes, ASceneRequestedInTheFrameTheFadeEndsLeavesTheIncomingScene) {
    for (bool nextFades : {false, true}) {
        SCOPED_TRACE(nextFades ? "the next change fades too" : "the next change is direct");
        // Repeats the base set-up, so that the second pass doesn't start with the director as the
        // first one left it.
        DirectorTest::SetUp();
        a = RecordingScene::create("A", journal);
        Director& director = Director::shared();
        director.runWithScene(a);
        journal.clear();
        // Held for the whole pass, since b is asked whether it is running after the director has
        // left it.
        RefPtr<RecordingScene> b = RecordingScene::create("B", journal);
        RefPtr<Scene> c = RecordingScene::create("C", journal);  // asked for frames later
        TransitionFade* fade = TransitionFade::create(0.5f, b.get());
        director.replaceScene(fade);
        bool asked = false;
        b->schedule(
            [&](float) {
                // asked is tested first, so the plain pointer to the fade isn't read again after
                // the request below, when the director may have let the fade go.
                if (asked || !fade->isFinished()) return;
                asked = true;
                director.replaceScene(nextFades ? TransitionFade::create(0.5f, c.get()) : c.get());
            },
            "leave");
        // A fade of 0.5 s takes 30 frames, so two in a row need at least 60 and one is well over
        // within 40.
        stepFrames(nextFades ? 70 : 40);
        // Without this the checks below could pass although the request was never made in the
        // frame under test.
        ASSERT_TRUE(asked);
        EXPECT_EQ(director.runningScene(), c.get());
        EXPECT_FALSE(b->isRunning());
        EXPECT_TRUE(std::find(journal.begin(), journal.end(), "B:exit") != journal.end());
        EXPECT_TRUE(std::find(journal.begin(), journal.end(), "B:cleanup") != journal.end());
        EXPECT_TRUE(std::find(journal.begin(), journal.end(), "B:enterDone") == journal.end());
        EXPECT_TRUE(director.touchDispatcher().isDispatchingEvents());
        journal.clear();
    }
}

TEST_F(DirectorScenes, AFadeReplacedMidwayByAnotherFadeLeavesItsIncomingScene) {
    Director& director = Director::shared();
    RefPtr<RecordingScene> b = RecordingScene::create("B", journal);
    director.replaceScene(TransitionFade::create(0.5f, b.get()));
    stepFrames(5);
    RecordingScene* c = RecordingScene::create("C", journal);
    director.replaceScene(TransitionFade::create(0.5f, c));
    // More than the 30 frames of the second fade, so C has fully taken over before the checks.
    stepFrames(40);
    EXPECT_EQ(director.runningScene(), c);
    EXPECT_FALSE(b->isRunning());
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "B:cleanup") != journal.end());
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "B:enterDone") == journal.end());
}

TEST_F(DirectorScenes, PausedDirectorStillDrawsAndOverlaysDrawOnTop) {
    Director& director = Director::shared();
    std::vector<int> order;
    // The number returned is the handle for removing this overlay later.
    int first = director.addOverlay([&](DrawList&) { order.push_back(1); });
    director.addOverlay([&](DrawList&) { order.push_back(2); });
    director.pause();
    DrawList list;
    director.render(list);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    director.removeOverlay(first);
    director.render(list);
    // The second render adds only a 2 to the earlier {1, 2}, as the first overlay is gone.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST_F(DirectorScenes, EndDropsTheScene) {
    Director& director = Director::shared();
    director.end();
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(director.runningScene(), nullptr);
    // No step is needed: the scene is left and cleaned up inside the call to end.
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit", "A:cleanup"}));
}

TEST_F(DirectorScenes, DesignSizeFollowsTheFrameUntilOneIsSet) {
    Director& director = Director::shared();
    // Clears the design size, so that winSize reports the frame size until one is set again.
    director.resetForTesting();
    director.setFrameSize({800, 480});
    EXPECT_EQ(director.winSize(), (Size{800, 480}));
    director.setDesignResolution({800.0f / 480 * 320, 320}, ResolutionPolicy::ShowAll);
    // 800 / 480 * 320 = 533.33, the width that gives a height of 320 the shape of the frame.
    EXPECT_NEAR(director.winSize().width, 533.33f, 0.01f);
    EXPECT_EQ(director.winSize().height, 320);
}

}  // namespace
