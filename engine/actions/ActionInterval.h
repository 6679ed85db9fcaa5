// Actions that last a while: movement, scaling, fading, waiting, running
// actions together (Spawn) or one after another (Sequence), repeating one for
// ever, and driving a percentage (ProgressFromTo).
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves the node to `end`. A node moved from outside while it moves (a
// window of a new shape re-placing what it belongs to) takes its course
// along: the rest of the move runs by as much beside the old one.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    // Heads for where `end` says at each step, so it lands on a place that moved meanwhile.
    static MoveTo* create(float duration, std::function<Vec2()> end);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* copy() const override { return endNow_ ? create(duration_, endNow_) : create(duration_, end_); }

protected:
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
    MoveTo(float duration, std::function<Vec2()> end) : ActionInterval(duration), endNow_(std::move(end)) {}

    Vec2 start_, end_;
    Vec2 delta_;

private:
    std::function<Vec2()> endNow_;  // empty for a fixed end
    Vec2 placed_;                   // where the last step put the node
};

// Moves by `delta` from wherever the node stands when the action starts.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    MoveBy* copy() const override { return create(duration_, by_); }

private:
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, Vec2{}), by_(delta) {}

    Vec2 by_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* copy() const override { return create(duration_, endX_, endY_); }

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Fades from the node's opacity at the start to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* copy() const override { return create(duration_, end_); }

protected:
    FadeTo(float duration, uint8_t end) : ActionInterval(duration), end_(end) {}

    uint8_t start_ = 255, end_;
};

// Fades from fully transparent to opaque, whatever the opacity at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
    FadeIn* copy() const override { return create(duration_); }

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades from opaque to fully transparent, whatever the opacity at the start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
    FadeOut* copy() const override { return create(duration_); }

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* copy() const override { return create(duration_); }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after another; the duration is their sum. Null
// entries are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* copy() const override;
    std::size_t size() const { return actions_.size(); }

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;  // the action being run
    bool currentStarted_ = false;
    float currentStart_ = 0;  // seconds into the sequence where `current_` began
};

// Runs its actions together; the duration is the longest one's. Null entries
// are skipped.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* copy() const override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Restarts its action each time it ends, carrying the overshoot over. Never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* copy() const override;
    ActionInterval* innerAction() const { return inner_.get(); }

private:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}

    RefPtr<ActionInterval> inner_;
};

// Drives a node that implements PercentageNode from one percentage to another.
// Other nodes are left alone.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;
    ProgressFromTo* copy() const override { return create(duration_, from_, to_); }

private:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}

    float from_, to_;
};

}  // namespace engine
