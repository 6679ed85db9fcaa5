// The base of every action: something that changes a node over time, run by
// the action manager once per frame. `FiniteTimeAction` has a duration;
// `ActionInterval` spreads its work over that duration (`update(t)` with t
// from 0 to 1); `ActionInstant` does its work in one step.
//
// `create` functions return autoreleased actions. `copy()` returns a fresh,
// not yet started, autoreleased action with the same parameters, so a stored
// action can be run again while (or after) the original runs.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to a node and resets its progress; the manager calls it.
    virtual void startWithTarget(Node* target);
    // Ends the action where it stands and unbinds it.
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float /*t*/) {}
    virtual bool isDone() const { return true; }
    virtual Action* copy() const = 0;

    // The node the action runs on while it runs, else nullptr.
    Node* target() const { return target_; }
    // The node it was last started on (kept after it stops).
    Node* originalTarget() const { return originalTarget_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // For `create` functions: hands a new action to the release pool.
    template <class T>
    static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    FiniteTimeAction* copy() const override = 0;

protected:
    explicit FiniteTimeAction(float duration = 0) : duration_(duration) {}

    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ + kTolerance >= duration_; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    ActionInterval* copy() const override = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration < 0 ? 0 : duration) {}

    // Frame steps summed in floating point land a hair off round durations.
    static constexpr double kTolerance = 1e-7;
    double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* copy() const override = 0;

protected:
    ActionInstant() = default;

    bool done_ = false;
};

}  // namespace engine
