/*
 * Delivers a key to the registered handlers while letting them add or remove handlers, themselves
 * included, as it goes. During a dispatch, additions wait in pending_ and removals only mark their
 * entries, so the loop's index stays valid. Once the loop ends, marked entries are erased and
 * waiting ones appended, so a newly added handler first hears the next key.
 */
#include "engine/input/KeyDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/scene/Director.h"

namespace engine {

KeyHandler::~KeyHandler() { Director::shared().keyDispatcher().removeHandler(this); }

void KeyDispatcher::addHandler(KeyHandler* handler) {
    if (!handler || hasHandler(handler)) return;
    if (dispatching_)
        pending_.push_back(handler);
    else
        entries_.push_back({handler});
}

void KeyDispatcher::removeHandler(KeyHandler* handler) {
    std::erase(pending_, handler);
    for (Entry& entry : entries_)
        if (entry.handler == handler) entry.removed = true;
    if (!dispatching_) std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
}

void KeyDispatcher::removeAllHandlers() {
    pending_.clear();
    for (Entry& entry : entries_) entry.removed = true;
    if (!dispatching_) entries_.clear();
}

bool KeyDispatcher::hasHandler(const KeyHandler* handler) const {
    if (std::find(pending_.begin(), pending_.end(), handler) != pending_.end()) return true;
    // A marked entry counts as absent, so a handler removed during a dispatch can register again
    // at once, then taking a place at the end.
    return std::any_of(entries_.begin(), entries_.end(),
                       [handler](const Entry& entry) { return !entry.removed && entry.handler == handler; });
}

void KeyDispatcher::dispatch(Key key) {
    // Comes before the switch below, so the interceptor is offered keys even while handlers get
    // none.
    if (interceptor_ && interceptor_(key)) return;
    // A key sent from inside a handler is dropped, not nested.
    if (!dispatchEvents_ || dispatching_) return;
    dispatching_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        KeyHandler* handler = entries_[i].handler;
        // A handler may drop its own last owner (leaving the screen); keep it until it returns.
        RefPtr<Ref> guard(dynamic_cast<Ref*>(handler));
        if (key == Key::Back)
            handler->keyBackClicked();
        else
            handler->keyMenuClicked();
    }
    dispatching_ = false;
    std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    for (KeyHandler* handler : pending_) entries_.push_back({handler});
    pending_.clear();
}

}  // namespace engine
