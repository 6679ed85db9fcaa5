// Sends touches to targeted handlers, ordered by priority (lower first; equal
// priorities in the order they were added). A handler claims a touch by
// returning true from onTouchBegan and then gets that touch's moves, end or
// cancel. A swallowing handler keeps the touches it claims from every handler
// after it. Handlers may be added or removed while a touch is dispatched:
// removals take effect at once, additions with the next event.
//
// The front ends report window pixels (top-left origin); the dispatcher turns
// them into design points through the director. At most ten touches are down
// at once, as many as a phone reports: a touch that begins while ten are down
// is ignored, with its moves and its end.
//
// Does not: read a device; front ends deliver touches in window pixels.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchHandler {
public:
    virtual ~TouchHandler();  // removes itself from the director's dispatcher
    // Returns true to claim the touch.
    virtual bool onTouchBegan(Touch* /*touch*/) { return false; }
    virtual void onTouchMoved(Touch* /*touch*/) {}
    virtual void onTouchEnded(Touch* /*touch*/) {}
    virtual void onTouchCancelled(Touch* /*touch*/) {}
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Adding a handler that is already there changes nothing.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const TouchHandler* handler) const;
    void setPriority(TouchHandler* handler, int priority);

    // While off (during a transition), events are dropped.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchingEvents() const { return dispatchEvents_; }

    // Window pixels, top-left origin, as the front ends report them.
    void handleWindowTouch(TouchPhase phase, int id, Vec2 windowPixels);
    // Design points, bottom-left origin.
    void handleTouch(TouchPhase phase, int id, Vec2 designPoint);
    // Cancels every touch still down (a front end going to the background never gets their ends).
    void cancelAllTouches();

    static constexpr std::size_t kMostTouchesDown = 10;
    std::size_t touchesDown() const { return touches_.size(); }

private:
    struct Entry;

    Entry* find(const TouchHandler* handler) const;
    void insertSorted(std::unique_ptr<Entry> entry);
    void dispatch(TouchPhase phase, Touch* touch);
    void flushPending();
    Touch* touchFor(TouchPhase phase, int id, Vec2 designPoint);
    void forgetTouch(int id);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> pending_;
    std::vector<RefPtr<Touch>> touches_;  // the touches down now
    bool dispatchEvents_ = true;
    bool dispatching_ = false;
};

}  // namespace engine
