/*
 * Turns elapsed seconds into the progress given to `update`; an instant action gets a single 1.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration never reaches the division, and a finished action gets exactly 1.
    double t = isDone() || duration_ <= 0 ? 1.0 : elapsed_ / duration_;
    update(static_cast<float>(t < 0 ? 0 : t));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    // Set before `update`, so a callback already sees the action as done.
    done_ = true;
    update(1);
}

}  // namespace engine
