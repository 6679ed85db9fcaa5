/*
 * Does the work of each instant action in `update`, whatever the progress passed in, so it runs
 * the same from its own `step` or from an enclosing sequence or spawn.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(Function function) { return autoreleased(new CallFunc(std::move(function))); }

void CallFunc::update(float /*t*/) {
    // Calling an empty `std::function` would throw, so an action without one does nothing.
    if (function_) function_();
}

CallFuncN* CallFuncN::create(Function function) { return autoreleased(new CallFuncN(std::move(function))); }

void CallFuncN::update(float /*t*/) {
    if (function_) function_(target_);
}

CallFuncND* CallFuncND::create(Function function, Ref* data) {
    return autoreleased(new CallFuncND(std::move(function), data));
}

void CallFuncND::update(float /*t*/) {
    if (function_) function_(target_, data_.get());
}

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

void RemoveSelf::update(float /*t*/) {
    // The target is null before a start and after `stop`, hence the check.
    if (target_) target_->removeFromParent(true);
}

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float /*t*/) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float /*t*/) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
