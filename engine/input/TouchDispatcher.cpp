/*
 * Keeps two lists: the touches now down and the handler entries in priority order. handleTouch
 * finds or makes the Touch, forgets it on an end or cancel, then dispatch walks the entries,
 * offering a new touch until one swallows it and later phases just to entries that claimed its id.
 * Callbacks may change the handlers, so during a walk a removal merely marks its entry and
 * additions wait in pending_; flushPending settles both when the outermost dispatch ends.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

struct TouchDispatcher::Entry {
    TouchHandler* handler;
    int priority;
    bool swallows;
    std::vector<int> claimed;  // ids of the touches it took on began
    bool removed = false;

    bool claims(int id) const { return std::find(claimed.begin(), claimed.end(), id) != claimed.end(); }
};

TouchHandler::~TouchHandler() {
    // A handler that was never added is not found and nothing happens. During a dispatch the entry
    // is marked, so the loop no longer calls the destroyed object.
    Director::shared().touchDispatcher().removeHandler(this);
}

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

// Searches pending_ too, so a handler added during a dispatch can already be found or removed.
// Marked entries are passed over, which lets a handler be removed and added again within one
// dispatch.
TouchDispatcher::Entry* TouchDispatcher::find(const TouchHandler* handler) const {
    for (auto* list : {&entries_, &pending_})
        for (auto& entry : *list)
            if (!entry->removed && entry->handler == handler) return entry.get();
    return nullptr;
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const { return find(handler) != nullptr; }

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches) {
    if (!handler || find(handler)) return;
    auto entry = std::make_unique<Entry>(Entry{handler, priority, swallowsTouches, {}});
    if (dispatching_)
        pending_.push_back(std::move(entry));
    else
        insertSorted(std::move(entry));
}

void TouchDispatcher::insertSorted(std::unique_ptr<Entry> entry) {
    int priority = entry->priority;
    // Stops at the first strictly higher priority, which keeps equal ones in the order they came:
    // 5 put into 0, 5, 9 lands between 5 and 9.
    auto place = std::find_if(entries_.begin(), entries_.end(),
                              [priority](auto& other) { return other->priority > priority; });
    entries_.insert(place, std::move(entry));
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    Entry* entry = find(handler);
    if (!entry) return;
    entry->removed = true;
    if (!dispatching_) flushPending();
}

void TouchDispatcher::removeAllHandlers() {
    for (auto* list : {&entries_, &pending_})
        for (auto& entry : *list) entry->removed = true;
    if (!dispatching_) flushPending();
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    Entry* entry = find(handler);
    if (!entry || entry->priority == priority) return;
    // Copied now because removeHandler may destroy the entry.
    bool swallows = entry->swallows;
    removeHandler(handler);
    addTargetedHandler(handler, priority, swallows);
}

void TouchDispatcher::flushPending() {
    std::erase_if(entries_, [](auto& entry) { return entry->removed; });
    // Walked in the order added, since insertSorted places each entry after its equals. One that
    // was added and removed during the same dispatch is dropped here.
    std::vector<std::unique_ptr<Entry>> added = std::move(pending_);
    pending_.clear();
    for (auto& entry : added)
        if (!entry->removed) insertSorted(std::move(entry));
}

void TouchDispatcher::handleWindowTouch(TouchPhase phase, int id, Vec2 windowPixels) {
    handleTouch(phase, id, Director::shared().windowToDesign(windowPixels));
}

void TouchDispatcher::handleTouch(TouchPhase phase, int id, Vec2 designPoint) {
    // This reference keeps the Touch alive for the callbacks once forgetTouch has taken it off the
    // list.
    RefPtr<Touch> touch(touchFor(phase, id, designPoint));
    if (!touch) return;
    // Done even while events are dropped, so ended touches do not use up the places in touches_.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) forgetTouch(id);
    if (dispatchEvents_) dispatch(phase, touch.get());
}

Touch* TouchDispatcher::touchFor(TouchPhase phase, int id, Vec2 designPoint) {
    auto found = std::find_if(touches_.begin(), touches_.end(), [id](auto& touch) { return touch->id() == id; });
    if (phase == TouchPhase::Began) {
        auto touch = makeRef<Touch>(id, designPoint);
        if (found != touches_.end())
            *found = touch;  // a down without its up: start afresh
        else if (touches_.size() < kMostTouchesDown)
            touches_.push_back(touch);
        else
            return nullptr;  // more fingers than a screen has
        return touch.get();
    }
    if (found == touches_.end()) return nullptr;  // moves and ends of touches never begun
    (*found)->moveTo(designPoint);
    return found->get();
}

void TouchDispatcher::cancelAllTouches() {
    // Moved out first, so callbacks that begin or end touches change touches_ and not the list
    // being walked.
    std::vector<RefPtr<Touch>> down = std::move(touches_);
    touches_.clear();
    for (const RefPtr<Touch>& touch : down)
        if (dispatchEvents_) dispatch(TouchPhase::Cancelled, touch.get());
}

void TouchDispatcher::forgetTouch(int id) {
    std::erase_if(touches_, [id](auto& touch) { return touch->id() == id; });
}

namespace {

// Keeps a handler that is also a reference-counted object alive through its
// own callback, which may drop the last owner (a button closing its panel).
RefPtr<Ref> keepAlive(TouchHandler* handler) { return RefPtr<Ref>(dynamic_cast<Ref*>(handler)); }

}  // namespace

void TouchDispatcher::dispatch(TouchPhase phase, Touch* touch) {
    // A callback may send another touch event. Only the outermost call clears the flag and
    // flushes, since an inner flush would erase entries the outer loop still uses.
    bool outer = !dispatching_;
    dispatching_ = true;
    int id = touch->id();
    // Entries are only erased when the dispatch is over, so indices stay valid.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry->removed) continue;
        bool stop = false;
        if (phase == TouchPhase::Began) {
            RefPtr<Ref> guard = keepAlive(entry->handler);
            if (entry->handler->onTouchBegan(touch)) {
                // A handler that claims and removes itself at once still swallows.
                if (!entry->removed) entry->claimed.push_back(id);
                stop = entry->swallows;
            }
        } else if (entry->claims(id)) {
            stop = entry->swallows;
            // Dropped before the callback, so an event sent from inside it cannot deliver this
            // touch's end twice.
            if (phase != TouchPhase::Moved) std::erase(entry->claimed, id);
            RefPtr<Ref> guard = keepAlive(entry->handler);
            if (phase == TouchPhase::Moved)
                entry->handler->onTouchMoved(touch);
            else if (phase == TouchPhase::Ended)
                entry->handler->onTouchEnded(touch);
            else
                entry->handler->onTouchCancelled(touch);
        }
        if (stop) break;
    }
    if (outer) {
        dispatching_ = false;
        flushPending();
    }
}

}  // namespace engine
