// Pressable menu items. A menu calls `selected()` when a finger comes onto an
// item, `unselected()` when it leaves or lifts, and `activate()` when it lifts
// over it; `activate()` calls the handler. Subclasses add behaviour through
// these virtual hooks.
//
// MenuItemSprite shows a normal, selected or disabled node as its state asks;
// MenuItemImage makes those nodes from three pictures; MenuItemToggle holds
// sub-items, shows the selected one and moves to the next on activation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Handler = std::function<void(Ref* sender)>;

    // An enabled item calling `handler` (which may be empty).
    static MenuItem* create(Handler handler = {});
    template <class T>
    static MenuItem* create(T* target, void (T::*method)(Ref*)) { return create(bind(target, method)); }
    bool initWithHandler(Handler handler);

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    template <class T>
    void setTarget(T* target, void (T::*method)(Ref*)) { handler_ = bind(target, method); }

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void activate();
    bool isSelected() const { return selected_; }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    // The item's rectangle in its parent's space (position, anchor, content size).
    Rect rect() const;

protected:
    // An item made without an initialisation starts disabled.
    MenuItem();

    template <class T>
    static Handler bind(T* target, void (T::*method)(Ref*)) {
        if (!target || !method) return {};
        return [target, method](Ref* sender) { (target->*method)(sender); };
    }

private:
    Handler handler_;
    bool enabled_ = false;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Handler handler = {});
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Handler handler);

    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selected_; }
    Node* disabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Opacity and colour reach the pictures.
    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B color) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normal_ = nullptr;  // children of the item
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Empty selected or disabled names leave those states without a picture of their own.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = {}, Handler handler = {});
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             Handler handler);

protected:
    MenuItemImage() = default;
};

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(MenuItem* first, Handler handler = {});
    bool initWithItem(MenuItem* first, Handler handler);
    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& subItems() const { return items_; }

    std::size_t selectedIndex() const { return index_; }
    void setSelectedIndex(std::size_t index);
    MenuItem* selectedItem() const { return items_.empty() ? nullptr : items_[index_].get(); }

    void selected() override;
    void unselected() override;
    // Switches to the next sub-item, then calls the handler.
    void activate() override;
    void setEnabled(bool enabled) override;
    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B color) override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<RefPtr<MenuItem>> items_;
    std::size_t index_ = 0;
};

}  // namespace engine
