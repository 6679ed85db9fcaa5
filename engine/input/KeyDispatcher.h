// Sends the Back and Menu keys to key handlers (the layers of the running
// scene that have key handling on), in the order they registered. A modal
// interceptor (the message boxes) may take keys before any handler. Handlers
// may be added or removed while a key is dispatched.
//
// Does not: read a keyboard; front ends map their keys to Back and Menu.
#pragma once

#include <functional>
#include <vector>

namespace engine {

enum class Key { Back, Menu };

class KeyHandler {
public:
    virtual ~KeyHandler();  // removes itself from the director's dispatcher
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeyDispatcher {
public:
    void addHandler(KeyHandler* handler);  // once per handler
    void removeHandler(KeyHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const KeyHandler* handler) const;

    // Returns true when it took the key.
    using Interceptor = std::function<bool(Key)>;
    void setInterceptor(Interceptor interceptor) { interceptor_ = std::move(interceptor); }

    // While off (during a transition), keys are dropped.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchingEvents() const { return dispatchEvents_; }

    void dispatch(Key key);

private:
    struct Entry {
        KeyHandler* handler;
        bool removed = false;
    };

    std::vector<Entry> entries_;
    std::vector<KeyHandler*> pending_;
    Interceptor interceptor_;
    bool dispatchEvents_ = true;
    bool dispatching_ = false;
};

}  // namespace engine
