/*
 * Implements pressable items whose handler runs from activate, and variants that show their state
 * through child nodes. The sprite item keeps up to three image children and recomputes which one
 * is visible after each change of state or image; the image item only builds those nodes and hands
 * them on. The toggle owns its sub-items but has just the current one as a child, so switching
 * means swapping children. Overrides call the MenuItem version first where they depend on the
 * state it stores.
 */
#include "engine/nodes/menu/MenuItem.h"

#include "engine/nodes/sprite/Sprite.h"

namespace engine {
namespace {
// Takes over the reference that new gave: a good item goes to the autorelease pool, a failed one
// is released at once and null returned.
template <class T>
T* finish(T* item, bool ok) {
    if (ok) return static_cast<T*>(item->autorelease());
    item->release();
    return nullptr;
}
}  // namespace

// ----- MenuItem

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

MenuItem* MenuItem::create(Handler handler) {
    auto* item = new MenuItem;
    return finish(item, item->initWithHandler(std::move(handler)));
}

bool MenuItem::initWithHandler(Handler handler) {
    handler_ = std::move(handler);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !handler_) return;
    RefPtr<Ref> keepAlive(this);  // the handler may remove the item
    // Calls a copy, because the handler may set a new handler on this item and so destroy the
    // function while it runs.
    Handler handler = handler_;
    handler(this);
}

Rect MenuItem::rect() const {
    const Size size = contentSize();
    // With position (100, 50), size 40 by 20 and anchor (0.5, 0.5) the rectangle starts at (80,
    // 40).
    return {position().x - size.width * anchorPoint().x, position().y - size.height * anchorPoint().y, size.width,
            size.height};
}

// ----- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Handler handler) {
    auto* item = new MenuItemSprite;
    return finish(item, item->initWithNormalSprite(normal, selected, disabled, std::move(handler)));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Handler handler) {
    if (!normal) return false;
    // Comes before the images because it enables the item, and the choice of the visible image
    // depends on that.
    initWithHandler(std::move(handler));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slots are plain pointers; being children of the item keeps the nodes alive. A null image
// empties the slot, and visibility is worked out again so that another image can stand in.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (image) {
        addChild(image);
        image->setAnchorPoint({0, 0});
        image->setPosition({0, 0});
    }
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Only the normal image sets the size, so the touch area stays the same while the item is
    // pressed or disabled.
    if (normal_) setContentSize(normal_->contentSize());
}
void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

// Falls back to the normal image when the state has none of its own. A disabled item never shows
// the selected image, even if it is still marked selected.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_) shown = disabled_;
    else if (isEnabled() && isSelected() && selected_) shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() { MenuItem::selected(); updateImagesVisibility(); }
void MenuItemSprite::unselected() { MenuItem::unselected(); updateImagesVisibility(); }
void MenuItemSprite::setEnabled(bool enabled) { MenuItem::setEnabled(enabled); updateImagesVisibility(); }

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setOpacity(opacity);
}

void MenuItemSprite::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setColor(color);
}

// ----- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Handler handler) {
    auto* item = new MenuItemImage;
    return finish(item, item->initWithNormalImage(normal, selected, disabled, std::move(handler)));
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Handler handler) {
    Node* normalSprite = Sprite::create(normal);
    Node* selectedSprite = selected.empty() ? nullptr : Sprite::create(selected);
    Node* disabledSprite = disabled.empty() ? nullptr : Sprite::create(disabled);
    // A null normal sprite makes the initialisation fail; null for the other two just leaves their
    // slots empty.
    return initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, std::move(handler));
}

// ----- MenuItemToggle

MenuItemToggle* MenuItemToggle::create(MenuItem* first, Handler handler) {
    auto* item = new MenuItemToggle;
    return finish(item, item->initWithItem(first, std::move(handler)));
}

bool MenuItemToggle::initWithItem(MenuItem* first, Handler handler) {
    if (!first) return false;
    initWithHandler(std::move(handler));
    items_.clear();
    addSubItem(first);
    // An index no item can have, so that the next call does not return early for index 0 and finds
    // no old item to remove.
    index_ = static_cast<std::size_t>(-1);
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item) items_.emplace_back(item);
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= items_.size() || index == index_) return;
    // Removed without cleanup, as the sub-item stays in items_ and may be shown again.
    if (index_ < items_.size()) removeChild(items_[index_].get(), false);
    index_ = index;
    MenuItem* item = items_[index_].get();
    addChild(item);
    const Size size = item->contentSize();
    setContentSize(size);
    // The centre suits the middle anchor that MenuItem's constructor sets, so the sub-item covers
    // the toggle exactly.
    item->setPosition({size.width / 2, size.height / 2});
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::activate() {
    // Moves on before the handler runs, so the handler reads the new index. With three sub-items,
    // index 2 wraps to (2 + 1) % 3 = 0.
    if (isEnabled() && !items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Reaches the sub-items not shown too, so that they are in the right state when their turn
    // comes.
    for (auto& item : items_) item->setEnabled(enabled);
}

void MenuItemToggle::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (auto& item : items_) item->setOpacity(opacity);
}

void MenuItemToggle::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (auto& item : items_) item->setColor(color);
}

}  // namespace engine
