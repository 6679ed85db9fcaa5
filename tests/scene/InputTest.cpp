// Touch and key dispatch, and the window-to-design mapping of the show-all policy.
#include <gtest/gtest.h>

#include <functional>

#include "tests/scene/SceneTestSupport.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {

class InputTest : public scenetest::DirectorTest {
protected:
    TouchDispatcher& touches() { return Director::shared().touchDispatcher(); }
};

// Logs "<name>:<phase>" and claims touches as told.
class Handler : public TouchHandler {
public:
    // The journal is held by reference, so it has to outlive the handler; the tests declare it
    // first.
    Handler(std::string name, std::vector<std::string>& journal, bool claims = true)
        : name_(std::move(name)), journal_(journal), claims_(claims) {}
    // Runs after the began is logged and before the claim is returned, which lets a test change
    // the handler list in the middle of a dispatch.
    std::function<void()> onBegan;

    bool onTouchBegan(Touch*) override {
        journal_.push_back(name_ + ":began");
        if (onBegan) onBegan();
        // The answer decides what follows: a handler that returns false gets no moved, ended or
        // cancelled for this touch.
        return claims_;
    }
    void onTouchMoved(Touch*) override { journal_.push_back(name_ + ":moved"); }
    void onTouchEnded(Touch*) override { journal_.push_back(name_ + ":ended"); }
    void onTouchCancelled(Touch*) override { journal_.push_back(name_ + ":cancelled"); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
    bool claims_;
};

using Journal = std::vector<std::string>;

// Sends one whole touch under a single id, which is what ties the moved and the ended to their
// began.
void press(TouchDispatcher& dispatcher, int id = 1) {
    dispatcher.handleTouch(TouchPhase::Began, id, {10, 10});
    dispatcher.handleTouch(TouchPhase::Moved, id, {12, 10});
    dispatcher.handleTouch(TouchPhase::Ended, id, {12, 10});
}

// Lower numbers go first: -200, -128, 0, 1000. The handlers are added in the opposite order, so
// the result comes from the priorities and not from arrival. Swallowing takes effect on a claim:
// the refuser is added as swallowing but returns false, so the touch goes on to the watcher.
TEST_F(InputTest, PriorityOrderSwallowingAndClaims) {
    Journal journal;
    Handler late("late", journal), swallower("swallower", journal), watcher("watcher", journal),
        refuser("refuser", journal, false);
    touches().addTargetedHandler(&late, 1000, true);
    touches().addTargetedHandler(&swallower, 0, true);
    touches().addTargetedHandler(&watcher, -128, false);
    touches().addTargetedHandler(&refuser, -200, true);
    press(touches());
    // The refuser sees the began only; the watcher shares; the swallower keeps the touch from "late".
    EXPECT_EQ(journal, (Journal{"refuser:began", "watcher:began", "swallower:began", "watcher:moved",
                                "swallower:moved", "watcher:ended", "swallower:ended"}));
}

// Both handlers refuse the touch, otherwise the first would swallow it and the second would never
// show its place. Adding the first again neither moves it to -5 nor calls it twice.
TEST_F(InputTest, EqualPrioritiesGoInArrivalOrder) {
    Journal journal;
    Handler first("first", journal, false), second("second", journal, false);
    touches().addTargetedHandler(&first, 5, true);
    touches().addTargetedHandler(&second, 5, true);
    touches().addTargetedHandler(&first, -5, true);  // already there: ignored
    touches().handleTouch(TouchPhase::Began, 1, {});
    EXPECT_EQ(journal, (Journal{"first:began", "second:began"}));
}

// The handler "a" swallows the touch, so "b" does not even see the began. A cancel ends the touch
// just as an ended does, and its id means nothing until the next began.
TEST_F(InputTest, AClaimedTouchStaysWithItsHandlerWhateverItsId) {
    Journal journal;
    Handler a("a", journal), b("b", journal, false);
    touches().addTargetedHandler(&a, 0, true);
    touches().addTargetedHandler(&b, 1, false);
    touches().handleTouch(TouchPhase::Began, 1, {});
    touches().handleTouch(TouchPhase::Moved, 2, {});  // never began: dropped
    touches().handleTouch(TouchPhase::Cancelled, 1, {});
    touches().handleTouch(TouchPhase::Moved, 1, {});  // over: dropped
    EXPECT_EQ(journal, (Journal{"a:began", "a:cancelled"}));
}

// Ids 0 to 9 take the ten places and the rest are refused without reaching the handler, which
// bounds the state kept when a platform loses its ups.
TEST_F(InputTest, AtMostTenTouchesAreDownAndAnEleventhIsIgnoredToItsEnd) {
    Journal journal;
    Handler a("a", journal);
    touches().addTargetedHandler(&a, 0, true);
    for (int id = 0; id < 100000; ++id) touches().handleTouch(TouchPhase::Began, id, {});  // downs that never end
    EXPECT_EQ(touches().touchesDown(), TouchDispatcher::kMostTouchesDown);
    EXPECT_EQ(journal.size(), 10u);
    journal.clear();
    touches().handleTouch(TouchPhase::Moved, 10, {});  // the eleventh: never down
    touches().handleTouch(TouchPhase::Ended, 10, {});
    // The count goes 10, 10, 9, 10 here: beginning 3 again reuses its place and logs no cancel
    // first, lifting 9 frees one, and 500 takes it. The moved and ended of id 10 add nothing,
    // which leaves three entries.
    touches().handleTouch(TouchPhase::Began, 3, {});  // one already down begins afresh
    touches().handleTouch(TouchPhase::Ended, 9, {});  // a finger lifted leaves room for another
    touches().handleTouch(TouchPhase::Began, 500, {});
    EXPECT_EQ(journal, (Journal{"a:began", "a:ended", "a:began"}));
    EXPECT_EQ(touches().touchesDown(), 10u);

    journal.clear();
    touches().cancelAllTouches();  // the front end goes to the background
    // The handler had claimed each of the ten touches, so it gets one cancel for each.
    EXPECT_EQ(journal, Journal(10, "a:cancelled"));
    EXPECT_EQ(touches().touchesDown(), 0u);
    touches().handleTouch(TouchPhase::Ended, 500, {});  // its end after the cancel: dropped
    EXPECT_EQ(journal.size(), 10u);
}

// The remover neither claims nor swallows, so the touch would go on to "removed" if the removal
// did not count at once. A handler added during the dispatch waits for the next event, although
// -10 puts it ahead of the running one.
TEST_F(InputTest, HandlersAddedOrRemovedDuringDispatch) {
    Journal journal;
    Handler remover("remover", journal, false), removed("removed", journal), added("added", journal);
    remover.onBegan = [&] {
        touches().removeHandler(&removed);
        touches().addTargetedHandler(&added, -10, true);
    };
    touches().addTargetedHandler(&remover, 0, false);
    touches().addTargetedHandler(&removed, 1, true);
    touches().handleTouch(TouchPhase::Began, 1, {});
    EXPECT_EQ(journal, (Journal{"remover:began"})) << "removed at once; added from the next event";
    journal.clear();
    touches().handleTouch(TouchPhase::Began, 2, {});
    // The added handler now comes first and swallows the touch, so the remover is not reached and
    // its hook does not run a second time.
    EXPECT_EQ(journal, (Journal{"added:began"}));
}

// The dispatcher has to keep the layer alive until its callback has returned, because the removal
// inside drops the last reference. The later ended belongs to a touch whose handler is gone, and
// it must not fall through to the handler below.
TEST_F(InputTest, AHandlerMayDestroyItselfFromItsOwnCallback) {
    // A touch layer whose callback removes it from the scene, dropping its last owner.
    class Closing : public Layer {
    public:
        bool onTouchBegan(Touch*) override {
            // The layer may have no owner left after this call, so nothing after it uses a member.
            removeFromParent();
            return true;
        }
    };
    Journal journal;
    Handler below("below", journal);
    Director::shared().runWithScene(Scene::create());
    auto* layer = new Closing;
    layer->init();
    layer->setTouchEnabled(true);
    Director::shared().runningScene()->addChild(layer);
    layer->release();  // the scene is its only owner now
    touches().addTargetedHandler(&below, 10, true);
    touches().handleTouch(TouchPhase::Began, 1, {});
    touches().handleTouch(TouchPhase::Ended, 1, {});
    EXPECT_EQ(Director::shared().runningScene()->childrenCount(), 0u);
    EXPECT_EQ(journal, Journal{}) << "the layer swallowed the touch before it went";
}

// The handler is registered while two things hold at once: touch is enabled and the layer is on
// stage. Losing either one takes it out again.
TEST_F(InputTest, LayersRegisterWhileRunningAndSwallowAsTold) {
    class Tapped : public Layer {
    public:
        int began = 0;
        bool onTouchBegan(Touch*) override { return ++began, true; }
    };
    RefPtr<Tapped> layer(new Tapped);
    // The pointer above took its own reference, so this gives up the one from new. The test
    // remains an owner, and the layer outlives its removal from the scene below.
    layer->release();
    layer->init();
    // Late priority and swallowing, set before the layer registers.
    layer->setTouchMode(1000, true);
    layer->setTouchEnabled(true);
    EXPECT_FALSE(touches().hasHandler(layer.get())) << "not on stage yet";
    Director::shared().runWithScene(Scene::create());
    Director::shared().runningScene()->addChild(layer.get());
    EXPECT_TRUE(touches().hasHandler(layer.get()));
    touches().handleTouch(TouchPhase::Began, 1, {});
    EXPECT_EQ(layer->began, 1);
    layer->setTouchEnabled(false);
    touches().handleTouch(TouchPhase::Began, 2, {});
    EXPECT_EQ(layer->began, 1);
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    EXPECT_FALSE(touches().hasHandler(layer.get()));
}

// Three layers separate the two conditions: one is enabled and on stage, one is on stage but not
// enabled, and one is enabled but never added.
TEST_F(InputTest, KeysReachRunningLayersWithKeyHandlingOn) {
    class Keyed : public Layer {
    public:
        std::string keys;
        void keyBackClicked() override { keys += 'B'; }
        void keyMenuClicked() override { keys += 'M'; }
    };
    auto make = [] {
        auto* layer = new Keyed;
        layer->init();
        // The pool takes over the reference from new, so a layer that no scene holds needs another
        // owner to last.
        return static_cast<Keyed*>(layer->autorelease());
    };
    Director::shared().runWithScene(Scene::create());
    Scene* scene = Director::shared().runningScene();
    Keyed* on = make();
    Keyed* off = make();
    Keyed* offStage = make();
    // This layer is never added to the scene, so this pointer keeps it alive for the checks.
    RefPtr<Keyed> keepOffStage(offStage);
    on->setKeypadEnabled(true);
    offStage->setKeypadEnabled(true);
    scene->addChild(on);
    scene->addChild(off);
    KeyDispatcher& keys = Director::shared().keyDispatcher();
    keys.dispatch(Key::Back);
    keys.dispatch(Key::Menu);
    EXPECT_EQ(on->keys, "BM");
    EXPECT_EQ(off->keys, "");
    EXPECT_EQ(offStage->keys, "");

    // A modal interceptor takes keys first.
    keys.setInterceptor([](Key key) { return key == Key::Back; });
    // Returning true consumes the key. Back stops at the interceptor and Menu passes on, so "BM"
    // grows by a single M.
    keys.dispatch(Key::Back);
    keys.dispatch(Key::Menu);
    EXPECT_EQ(on->keys, "BMM");
    // With no interceptor set, keys go straight to the layers again.
    keys.setInterceptor(nullptr);

    on->removeFromParent();
    keys.dispatch(Key::Back);
    EXPECT_FALSE(keys.hasHandler(on));
}

struct LetterboxCase {
    Size window;
    Size design;
    float scale;
    Rect viewport;  // pixels, top-left origin
};

// The name becomes part of a test name, which may hold only letters, digits and underscores and
// has to be unique in the suite. Cutting the fraction keeps the point out: a design width of
// 426.67 gives 426, still distinct from the 568 used with the same window.
std::string caseName(const LetterboxCase& c) {
    auto whole = [](float v) { return std::to_string(static_cast<int>(v)); };
    return "window_" + whole(c.window.width) + "x" + whole(c.window.height) + "_design_" + whole(c.design.width) +
           "x" + whole(c.design.height);
}

// Found by the test library through the argument's type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const LetterboxCase& c, std::ostream* out) { *out << caseName(c); }

class Letterbox : public scenetest::DirectorTest, public ::testing::WithParamInterface<LetterboxCase> {};

// The smaller of the two ratios becomes the scale of both axes, and the space left over is split
// evenly. A 1024 x 768 window with a 568 x 320 design has ratios 1.803 and 2.4; at 1.803 the
// design is 576.9 pixels high, which leaves bars of about 95.6 above and below.
TEST_P(Letterbox, ShowAllFitsTheWholeDesignUniformly) {
    const LetterboxCase& c = GetParam();
    Director& director = Director::shared();
    director.setFrameSize(c.window);
    director.setDesignResolution(c.design, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(director.scaleX(), c.scale);
    EXPECT_FLOAT_EQ(director.scaleY(), c.scale);
    Rect viewport = director.viewportPixels();
    EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 0.01f);
    EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 0.01f);
    EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 0.01f);
    EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 0.01f);
    // The viewport's top-left pixel is the design's top-left point, its bottom-right the bottom-right.
    Vec2 topLeft = director.windowToDesign(viewport.origin);
    Vec2 bottomRight = director.windowToDesign({viewport.maxX(), viewport.maxY()});
    EXPECT_NEAR(topLeft.x, 0, 0.01f);
    // Window y grows downwards and design y upwards, so the top edge maps to the full design
    // height and the bottom edge to 0.
    EXPECT_NEAR(topLeft.y, c.design.height, 0.01f);
    EXPECT_NEAR(bottomRight.x, c.design.width, 0.01f);
    EXPECT_NEAR(bottomRight.y, 0, 0.01f);
    // And back: a design point lands on the window pixel it came from.
    const Vec2 back = director.designToWindow(director.windowToDesign({viewport.origin.x + 7, viewport.origin.y + 5}));
    // The offsets 7 and 5 differ, so swapped axes would show.
    EXPECT_NEAR(back.x, viewport.origin.x + 7, 0.01f);
    EXPECT_NEAR(back.y, viewport.origin.y + 5, 0.01f);
}

// The last window is wider than the design: the height ratio 2 wins over 3.52, the picture is 1136
// wide, and (2000 - 1136) / 2 = 432 pixels stay free on each side.
INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    ::testing::Values(
        // The game's designs: as wide as the window's aspect, so no bars.
        LetterboxCase{{1136, 640}, {568, 320}, 2, {0, 0, 1136, 640}},
        LetterboxCase{{1024, 768}, {1024.0f / 768 * 320, 320}, 2.4f, {0, 0, 1024, 768}},
        LetterboxCase{{800, 480}, {800.0f / 480 * 320, 320}, 1.5f, {0, 0, 800, 480}},
        // A fixed 568 x 320 design in other windows: bars above and below, or at the sides.
        LetterboxCase{{1024, 768}, {568, 320}, 1024.0f / 568, {0, (768 - 320 * 1024.0f / 568) / 2, 1024, 320 * 1024.0f / 568}},
        LetterboxCase{{800, 480}, {568, 320}, 800.0f / 568, {0, (480 - 320 * 800.0f / 568) / 2, 800, 320 * 800.0f / 568}},
        LetterboxCase{{640, 1136}, {568, 320}, 640.0f / 568, {0, (1136 - 320 * 640.0f / 568) / 2, 640, 320 * 640.0f / 568}},
        LetterboxCase{{2000, 640}, {568, 320}, 2, {432, 0, 1136, 640}}),
    [](const auto& info) { return caseName(info.param); });

TEST_F(InputTest, WindowTouchesArriveInDesignPoints) {
    // 1136 x 640 pixels show 568 x 320 points: the pixel (200, 100) from the top-left is (100, 270).
    class Where : public TouchHandler {
    public:
        Vec2 at;
        bool onTouchBegan(Touch* touch) override { return at = touch->location(), true; }
    } where;
    touches().addTargetedHandler(&where, 0, true);
    touches().handleWindowTouch(TouchPhase::Began, 0, {200, 100});
    // Both axes are halved, and y is measured from the other edge: (640 - 100) / 2 = 270.
    EXPECT_EQ(where.at, (Vec2{100, 270}));
}

}  // namespace
