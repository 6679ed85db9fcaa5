// Menus, toggles, the fade transition and the message box, driven through the
// director's touch and key dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/render/RenderFixture.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/messagebox/MessageBoxOverlay.h"
#include "engine/render/PixelDensity.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace rendertest {
namespace {

using namespace engine;

// An item that records its hooks.
class RecordingItem : public MenuItem {
public:
    // The caller gets an autoreleased item and owns nothing; adding it to a menu or toggle keeps
    // it alive. The log is borrowed and has to outlive the item.
    static RecordingItem* create(std::vector<std::string>* log, std::string name) {
        auto* item = new RecordingItem(log, std::move(name));
        // The handler belongs to the item it captures, so a plain pointer is enough; a retaining
        // one would let the item keep itself alive.
        item->initWithHandler([item](Ref*) { item->log_->push_back(item->name_ + " handler"); });
        // The item has no picture, so this size alone gives it an area to touch.
        item->setContentSize({40, 20});
        return static_cast<RecordingItem*>(item->autorelease());
    }
    // The base class runs first, so the item changes state as an ordinary one does and the log
    // only observes it.
    void selected() override { MenuItem::selected(); log_->push_back(name_ + " selected"); }
    void unselected() override { MenuItem::unselected(); log_->push_back(name_ + " unselected"); }

private:
    RecordingItem(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    std::vector<std::string>* log_;
    std::string name_;
};

// A touch layer at priority 0 that counts what reaches it.
class CountingLayer : public Layer {
public:
    static CountingLayer* create() {
        auto* layer = new CountingLayer;
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return static_cast<CountingLayer*>(layer->autorelease());
    }
    // Returning true claims the touch, so the count rises once per touch that nobody ahead of this
    // layer took.
    bool onTouchBegan(Touch*) override { ++touches; return true; }
    void keyBackClicked() override { ++keys; }
    int touches = 0, keys = 0;
};

class InteractionTest : public RenderFixture {
protected:
    // The touch id is the same in each call, so Began, Moved and Ended are seen as one finger.
    void touch(TouchPhase phase, Vec2 point) { Director::shared().touchDispatcher().handleTouch(phase, 1, point); }
    void tap(Vec2 point) { touch(TouchPhase::Began, point); touch(TouchPhase::Ended, point); }

    // A running scene with a counting layer below a menu at the origin.
    Menu* runMenuScene(std::initializer_list<MenuItem*> items) {
        scene_ = Scene::create();
        below_ = CountingLayer::create();
        scene_->addChild(below_);
        Menu* menu = Menu::create(items);
        // With the menu at the origin, an item's position is also its place in the scene, and
        // tests can touch at the same numbers.
        menu->setPosition({0, 0});
        scene_->addChild(menu);
        Director::shared().runWithScene(scene_.get());
        return menu;
    }

    // Holds the scene for the whole test. The scene in turn keeps its child below_ alive, which is
    // why that one can be a plain pointer.
    RefPtr<Scene> scene_;
    CountingLayer* below_ = nullptr;
};

// Follows the order of the hooks: the selection moves with the finger, and on lifting the item is
// unselected before its handler runs.
TEST_F(InteractionTest, MenuPressFollowsTheFingerAndActivatesOnLift) {
    std::vector<std::string> log;
    RecordingItem* a = RecordingItem::create(&log, "a");
    RecordingItem* b = RecordingItem::create(&log, "b");
    a->setPosition({100, 100});  // 80..120 x 90..110
    // This item covers 180..220 x 90..110, so x = 150 lies between the two items and x = 300
    // beyond both.
    b->setPosition({200, 100});
    runMenuScene({a, b});

    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {150, 100});  // off every item
    touch(TouchPhase::Moved, {105, 102});  // back onto a
    touch(TouchPhase::Ended, {105, 102});
    const std::vector<std::string> expected = {"a selected", "a unselected", "a selected", "a unselected", "a handler"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(below_->touches, 0);  // the menu claimed the touch first

    // Lifting off the item activates nothing; sliding to b moves the selection there.
    log.clear();
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {200, 100});
    touch(TouchPhase::Moved, {300, 100});
    // The move to x = 300 already dropped the selection of b, so lifting there adds no line to the
    // log.
    touch(TouchPhase::Ended, {300, 100});
    const std::vector<std::string> slid = {"a selected", "a unselected", "b selected", "b unselected"};
    EXPECT_EQ(log, slid);

    // A touch outside every item is left to the handlers below.
    tap({300, 300});
    EXPECT_EQ(below_->touches, 1);
}

TEST_F(InteractionTest, DisabledItemsAreNotPressed) {
    std::vector<std::string> log;
    RecordingItem* a = RecordingItem::create(&log, "a");
    a->setPosition({100, 100});
    // A disabled item must not claim the touch either, so the tap falls through to the layer below
    // and is counted there.
    a->setEnabled(false);
    runMenuScene({a});
    tap({100, 100});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(below_->touches, 1);
    a->setEnabled(true);
    tap({100, 100});
    EXPECT_EQ(log.back(), "a handler");
}

TEST_F(InteractionTest, ImageItemShowsItsPressedAndDisabledPictures) {
    writeSolidPicture("n.png", 40, 20, kRed);
    writeSolidPicture("s.png", 40, 20, kGreen);
    writeSolidPicture("d.png", 40, 20, kBlue);
    MenuItemImage* item = MenuItemImage::create("n.png", "s.png", "d.png");
    ASSERT_TRUE(item);
    item->setPosition({100, 100});
    runMenuScene({item});
    drawDirector();
    EXPECT_TRUE(near(at(100, 100), kRed));
    // Only Began is sent, so the item is still held down when the frame is drawn.
    touch(TouchPhase::Began, {100, 100});
    drawDirector();
    EXPECT_TRUE(near(at(100, 100), kGreen));
    touch(TouchPhase::Ended, {100, 100});
    // The touch has ended by now, so the blue picture comes from the disabled state alone.
    item->setEnabled(false);
    drawDirector();
    EXPECT_TRUE(near(at(100, 100), kBlue));
}

TEST_F(InteractionTest, ToggleSwitchesToTheNextSubItemOnActivation) {
    std::vector<std::string> log;
    RecordingItem* on = RecordingItem::create(&log, "on");
    RecordingItem* off = RecordingItem::create(&log, "off");
    int calls = 0;
    // The toggle starts with one sub-item and its own callback; the second is added afterwards and
    // stays hidden until an activation.
    MenuItemToggle* toggle = MenuItemToggle::create(on, [&](Ref*) { ++calls; });
    toggle->addSubItem(off);
    toggle->setPosition({100, 100});
    runMenuScene({toggle});

    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(on->parent(), toggle);
    tap({100, 100});
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    EXPECT_EQ(off->parent(), toggle);
    // Only the shown sub-item is a child of the toggle. The hidden one has no parent but must stay
    // alive, since the next tap shows it again.
    EXPECT_EQ(on->parent(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.front(), "on selected");  // the shown sub-item is pressed with the toggle
    // With two sub-items the step after index 1 wraps round to 0.
    tap({100, 100});
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->selectedItem(), off);
}

TEST_F(InteractionTest, FadeShowsThePlainColourAtItsMidpoint) {
    RefPtr<Scene> first = Scene::create();
    first->addChild(LayerColor::create({255, 0, 0, 255}));
    RefPtr<Scene> second = Scene::create();
    second->addChild(LayerColor::create({0, 0, 255, 255}));
    Director& director = Director::shared();
    director.runWithScene(first.get());
    director.replaceScene(TransitionFade::create(1, second.get(), {255, 255, 255}));
    // A step of zero seconds makes the switch without using up any of the fade, so the 15 frames
    // that follow are a quarter of its one second.
    director.step(0);  // the transition takes over

    auto advance = [&](int frames) { for (int i = 0; i < frames; ++i) director.step(1.0f / 60); };
    advance(15);  // a quarter: the old scene half covered
    drawDirector();
    // Half red and half white gives 255 in red and about 128 in green and blue. The tolerance of 6
    // absorbs rounding in the frame times and the opacity.
    EXPECT_TRUE(near(at(284, 160), {255, 128, 128, 255}, 6));
    advance(15);  // the midpoint: only the colour
    drawDirector();
    EXPECT_TRUE(near(at(284, 160), kWhite, 6));
    advance(15);  // three quarters: the new scene half uncovered
    drawDirector();
    EXPECT_TRUE(near(at(284, 160), {128, 128, 255, 255}, 6));
    // 45 + 20 = 65 frames pass the 60 of the fade, so the director must now run the second scene
    // itself and no longer the transition.
    advance(20);
    drawDirector();
    EXPECT_EQ(director.runningScene(), second.get());
    EXPECT_TRUE(near(at(284, 160), kBlue));
}

TEST_F(InteractionTest, MessageBoxSwallowsTouchesAndKeysUntilOk) {
    std::vector<std::string> log;
    RecordingItem* item = RecordingItem::create(&log, "item");
    item->setPosition({40, 40});
    runMenuScene({item});
    MessageBoxOverlay& overlay = MessageBoxOverlay::shared();
    overlay.attach();
    messageBox("网络连接失败，请稍后再试。The text wraps inside the panel when it is long enough to need it.", "提示");
    // Both boxes wait in one queue and the front one is shown, so this one appears only after the
    // first is dismissed.
    messageBox("second", "Assert error");

    const Rect ok = overlay.okButtonRect();
    const Rect panel = overlay.panelRect();
    // The taps below aim at the middle of this rectangle, so an empty one would make them
    // meaningless and the test stops here.
    ASSERT_GT(ok.size.width, 0);
    EXPECT_TRUE(panel.contains({ok.midX(), ok.midY()}));
    drawDirector();
    // The item has no picture and the scene stays black, so a lighter pixel here can only come
    // from the box.
    EXPECT_FALSE(near(at(panel.minX() + 3, panel.midY()), kBlack, 10));  // the panel is drawn

    // Taps beside the button, on the scene's own item, and keys reach nobody below.
    tap({panel.minX() + 2, panel.minY() + 2});
    // The item covers 20..60 x 30..50, so this tap would activate it if the box let it through.
    tap({40, 40});
    tap({500, 300});
    Director::shared().keyDispatcher().dispatch(Key::Back);
    EXPECT_EQ(below_->touches, 0);
    EXPECT_EQ(below_->keys, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(MessageBoxQueue::shared().pending().size(), 2u);

    // A press that leaves the button before lifting does not dismiss.
    touch(TouchPhase::Began, {ok.midX(), ok.midY()});
    // The finger goes 20 points past the right edge of the button, and the lift happens there too.
    touch(TouchPhase::Moved, {ok.maxX() + 20, ok.midY()});
    touch(TouchPhase::Ended, {ok.maxX() + 20, ok.midY()});
    EXPECT_EQ(MessageBoxQueue::shared().pending().size(), 2u);

    tap({ok.midX(), ok.midY()});
    ASSERT_EQ(MessageBoxQueue::shared().pending().size(), 1u);
    EXPECT_EQ(MessageBoxQueue::shared().front()->text, "second");
    // The rectangle is asked for again because a different box is now shown, and its layout need
    // not match the first.
    tap({overlay.okButtonRect().midX(), overlay.okButtonRect().midY()});
    EXPECT_TRUE(MessageBoxQueue::shared().empty());

    // The overlay is still attached here: an empty queue is enough to let touches and keys through
    // again.
    tap({40, 40});
    EXPECT_EQ(log.back(), "item handler");
    Director::shared().keyDispatcher().dispatch(Key::Back);
    EXPECT_EQ(below_->keys, 1);
    overlay.detach();
}

// A solid picture of `width` × `height` pixels kept in the cache under `name`.
void cacheSolidPicture(const std::string& name, int width, int height, Color4B colour) {
    // Four bytes per pixel, row after row. The picture goes straight into the cache, so no file is
    // needed for the name to be found.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    TextureCache::shared().addTexture(name, Texture::fromPixels(width, height, std::move(rgba), name));
}

TEST_F(InteractionTest, AStyledBoxDrawsItsPicturesAndAStyleWhosePicturesAreMissingFallsBackToFills) {
    // A menu without items draws nothing, so the colours sampled below come from the box.
    runMenuScene({});
    MessageBoxOverlay& overlay = MessageBoxOverlay::shared();
    overlay.attach();
    // Each part has its own solid colour, so one sample tells which picture was drawn: green
    // panel, blue ribbon, red button.
    cacheSolidPicture("test-panel", 40, 40, kGreen);
    cacheSolidPicture("test-ribbon", 200, 30, kBlue);
    cacheSolidPicture("test-ok", 100, 40, kRed);
    MessageBoxStyle style;
    style.panelPicture = "test-panel";
    style.panelCorner = 6;
    style.ribbonPicture = "test-ribbon";
    style.buttonPicture = "test-ok";
    style.centreText = true;
    overlay.setStyle(style);
    messageBox("centred text", "title");

    const Rect panel = overlay.panelRect(), ok = overlay.okButtonRect();
    // Holds the pixels per point, so dividing by it turns picture pixels into points: at 2, the
    // 100 x 40 button picture is 50 x 20 points.
    const float half = kPixelsPerPoint;
    EXPECT_EQ(ok.size, (Size{100 / half, 40 / half}));  // the button picture's own size
    EXPECT_FLOAT_EQ(ok.midX(), panel.midX());
    drawDirector();
    EXPECT_TRUE(near(at(panel.minX() + 2, panel.midY()), kGreen));  // the panel picture stretched over the panel
    EXPECT_TRUE(near(at(ok.minX() + 2, ok.midY()), kRed));
    // The ribbon reaches 100 pixels to each side of the middle, so 90 pixels to the left is still
    // on it, and two pixels above the panel's top edge only the ribbon can be blue.
    EXPECT_TRUE(near(at(panel.midX() - 90 / half, panel.maxY() + 2 / half), kBlue));  // the ribbon stands over the top edge
    // The press is held while the frame is drawn; the Ended below completes it and dismisses the
    // box.
    touch(TouchPhase::Began, {ok.midX(), ok.midY()});
    drawDirector();
    EXPECT_FALSE(near(at(ok.minX() + 2, ok.midY()), kRed));  // pressed: darkened
    touch(TouchPhase::Ended, {ok.midX(), ok.midY()});
    EXPECT_TRUE(MessageBoxQueue::shared().empty());

    // Neither the cache nor the resources folder has this name, so the panel, ribbon and button
    // must all fall back at once.
    style.panelPicture = style.ribbonPicture = style.buttonPicture = "no-such-picture.png";
    overlay.setStyle(style);
    messageBox("text", "title");
    drawDirector();
    // The layout has to be read again, as the button no longer takes its size from a picture.
    const Rect plain = overlay.okButtonRect();
    EXPECT_EQ(plain.size, (Size{84, 28}));  // the plain button
    tap({plain.midX(), plain.midY()});
    EXPECT_TRUE(MessageBoxQueue::shared().empty());
    // The overlay is shared by the whole process and keeps its style, so the default goes back
    // before another test uses it.
    overlay.setStyle({});
    overlay.detach();
}

}  // namespace
}  // namespace rendertest
