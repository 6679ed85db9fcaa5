/*
 * Turns one finger's touch into selection and activation of the menu items among a layer's
 * children. A touch claimed in onTouchBegan sets tracking_, and the later touch calls do nothing
 * useful without it. selected_ holds the item now highlighted, which may be none while the finger
 * is between items.
 */
#include "engine/nodes/menu/Menu.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() { return create({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    auto* menu = new Menu;
    if (!menu->init()) {
        menu->release();
        return nullptr;
    }
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return static_cast<Menu*>(menu->autorelease());
}

bool Menu::init() {
    Layer::init();
    setTouchMode(kMenuHandlerPriority, true);
    setTouchEnabled(true);
    // Placed at the centre of the design area, by its origin, like a layer.
    const Size size = Director::shared().winSize();
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    setPosition({size.width / 2, size.height / 2});
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Director::shared().touchDispatcher().addTargetedHandler(this, kMenuHandlerPriority, true);
}

// Walks up the parents because a hidden ancestor hides the menu although its own flag still says
// visible.
bool Menu::visibleWithAncestors() const {
    for (const Node* node = this; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

// Where items overlap, the first match in child order wins.
MenuItem* Menu::itemForTouch(const Touch* touch) const {
    for (Node* child : children()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertTouchToNodeSpace(touch);
        const Size size = item->contentSize();
        if (Rect{{0, 0}, size}.contains(local)) return item;
    }
    return nullptr;
}

void Menu::unselectCurrent() {
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, so there is only one selection at a time.
    if (tracking_ || !enabled_ || !visibleWithAncestors()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selected_ = item;
    item->selected();
    tracking_ = true;
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemForTouch(touch);
    if (item == selected_.get()) return;
    unselectCurrent();
    // May become null; tracking goes on, so sliding back onto an item selects it again.
    selected_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    // The item under the finger at the lift, if it is still the selected one.
    RefPtr<MenuItem> item = selected_;
    if (item && itemForTouch(touch) != item.get()) item = nullptr;
    // Unselects before activating, so the handler finds the menu at rest. The local reference
    // keeps the item alive, since this call drops the menu's own.
    unselectCurrent();
    if (item) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    tracking_ = false;
    unselectCurrent();
}

void Menu::onExit() {
    // Leaving the scene in mid-touch must not leave an item highlighted.
    if (tracking_) onTouchCancelled(nullptr);
    Layer::onExit();
}

}  // namespace engine
