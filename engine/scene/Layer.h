// A full-screen node that can take touches and the Back and Menu keys.
//
// With touch handling on, the layer registers as a targeted handler (its
// priority and swallowing) while it is running; with key handling on it
// receives Back and Menu while it is running. Override the onTouch* and
// key*Clicked hooks; `registerWithTouchDispatcher` may be overridden to
// register differently.
#pragma once

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public TouchHandler, public KeyHandler {
public:
    static Layer* create();
    // The plain layer initialisation: fills the design area. Returns true.
    virtual bool init();

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    int touchPriority() const { return touchPriority_; }
    bool swallowsTouches() const { return swallowsTouches_; }
    // Takes effect now when touch handling is on and the layer is running.
    void setTouchMode(int priority, bool swallowsTouches);
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeypadEnabled(bool enabled);

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* /*touch*/) override {}
    void onTouchEnded(Touch* /*touch*/) override {}
    void onTouchCancelled(Touch* /*touch*/) override {}
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

protected:
    Layer();

private:
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace engine
