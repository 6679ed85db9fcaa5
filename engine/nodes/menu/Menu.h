// A layer of menu items that takes touches before other handlers (priority
// kMenuHandlerPriority, swallowing). A touch that starts on an enabled, visible
// item is claimed and the item is selected; as the finger moves the selection
// follows it (unselecting the item it leaves, selecting the one it enters);
// lifting over an item unselects and activates it. Touches that start on no
// item are left to other handlers.
#pragma once

#include <initializer_list>

#include "engine/nodes/menu/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

constexpr int kMenuHandlerPriority = -128;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool init() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    MenuItem* selectedItem() const { return selected_.get(); }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    bool visibleWithAncestors() const;
    void unselectCurrent();

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selected_;
};

}  // namespace engine
