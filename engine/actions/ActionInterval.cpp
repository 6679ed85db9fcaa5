/*
 * Computes what lasting actions do to their node at a given progress, and runs actions inside
 * other actions. Starting an action captures the node's current state, so it has to come before
 * any `update`. `Sequence` and `Spawn` turn their own progress back into seconds and drive their
 * children through `update` alone, so a child's own elapsed time stays at 0. `RepeatForever` calls
 * its inner action's `step` instead, because it needs that elapsed time. A child's update may run
 * a callback that stops the whole action, so the containers look at `target_` again afterwards.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/PercentageNode.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

float lerp(float from, float to, float t) { return from + (to - from) * t; }

std::vector<RefPtr<FiniteTimeAction>> keepNonNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions)
        if (action) kept.emplace_back(action);
    return kept;
}

// The copies are autoreleased, so the caller must take references to them before the release pool
// lets go.
std::vector<FiniteTimeAction*> copies(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copied;
    for (auto& action : actions) copied.push_back(action->copy());
    return copied;
}

}  // namespace

// ----- MoveTo, MoveBy

MoveTo* MoveTo::create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position)); }

MoveTo* MoveTo::create(float duration, std::function<Vec2()> end) {
    return autoreleased(new MoveTo(duration, std::move(end)));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
    placed_ = start_;
    delta_ = (endNow_ ? endNow_() : end_) - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    // Whatever moved the node since the last step shifts the whole course. With start 0 and delta
    // 100, a node placed at 50 but found at 60 moves the start to 10, and t = 0.6 then gives 70.
    start_ = start_ + (target_->position() - placed_);
    // Measured from the shifted start, so t = 1 still lands on the current end.
    if (endNow_) delta_ = endNow_() - start_;
    placed_ = start_ + delta_ * t;
    target_->setPosition(placed_);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // The base start has just set `delta_` from an end this action doesn't use, so this must
    // follow that call.
    delta_ = by_;
}

// ----- ScaleTo

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

// ----- fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    // Rounds instead of truncating: from 0 to 255 at t = 0.25, 63.75 becomes 64.
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, end_, t))));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Must follow the base start, which stores the node's own opacity here.
    start_ = 0;
}

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    start_ = 255;
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

// ----- Sequence

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : ActionInterval(0), actions_(std::move(actions)) {
    for (auto& action : actions_) duration_ += action->duration();
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(keepNonNull(actions)));
}

Sequence* Sequence::copy() const { return create(copies(actions_)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    // Children start in `update` when their turn comes, so each reads the node as the previous one
    // left it.
    currentStarted_ = false;
    currentStart_ = 0;
}

void Sequence::stop() {
    // Only the current child can still be running; earlier ones were stopped as they ended.
    if (currentStarted_ && current_ < actions_.size() && actions_[current_]->target())
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// One call can pass several children. With lengths 1, 0 and 2, t = 0.5 means 1.5 seconds: the
// first two get their final 1 in order, and the third starts and gets 0.25.
void Sequence::update(float t) {
    float now = t * duration_;
    // Finishes every action whose time has passed, in order, then advances the current one.
    while (target_ && current_ < actions_.size()) {
        RefPtr<FiniteTimeAction> action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        float length = action->duration();
        float end = currentStart_ + length;
        // At t = 1 everything left is finished, even if rounding in the summed lengths puts `end`
        // slightly beyond `now`.
        if (t < 1 && now < end) {
            action->update(length > 0 ? (now - currentStart_) / length : 1);
            return;
        }
        action->update(1);
        // A callback may have stopped this sequence (and with it the action).
        if (!target_) return;
        if (action->target()) action->stop();
        currentStarted_ = false;
        currentStart_ = end;
        ++current_;
    }
}

// ----- Spawn

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions) : ActionInterval(0), actions_(std::move(actions)) {
    for (auto& action : actions_) duration_ = std::max(duration_, action->duration());
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(keepNonNull(actions)));
}

Spawn* Spawn::copy() const { return create(copies(actions_)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start before any is updated, so they read the same initial state.
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i] && actions_[i]->target()) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float now = t * duration_;
    // Checking the target on each pass leaves the remaining children alone once a callback has
    // stopped the spawn.
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        RefPtr<FiniteTimeAction> action = actions_[i];
        float length = action->duration();
        // Shorter children finish early: with lengths 1 and 4 at t = 0.5, `now` is 2, so the first
        // gets 1 and the second 0.5.
        float local = length > 0 ? std::min(1.0f, now / length) : 1;
        if (t >= 1) local = 1;
        action->update(local);
        // If the target is gone, `stop` has already dealt with this child, which was not yet
        // marked finished.
        if (local >= 1 && target_) {
            finished_[i] = true;
            if (action->target()) action->stop();
        }
    }
}

// ----- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever* RepeatForever::copy() const { return create(inner_->copy()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->target()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Read before the restart resets the elapsed time. For a length of 0.5, an overshoot of 0.7
    // starts the next round at 0.2, skipping a whole round. The tolerance in `isDone` can make it
    // slightly negative, which `ActionInterval::step` clamps to progress 0.
    float overshoot = inner_->elapsed() - inner_->duration();
    if (inner_->target()) inner_->stop();
    inner_->startWithTarget(target_);
    // An action without length would otherwise restart over and over within one frame.
    if (inner_->duration() > 0) inner_->step(std::fmod(overshoot, inner_->duration()));
}

// ----- ProgressFromTo

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return autoreleased(new ProgressFromTo(duration, fromPercentage, toPercentage));
}

void ProgressFromTo::update(float t) {
    // The cast gives null for a null target as well as for other node types, so both are skipped.
    if (auto* progress = dynamic_cast<PercentageNode*>(target_)) progress->setPercentage(lerp(from_, to_, t));
}

}  // namespace engine
