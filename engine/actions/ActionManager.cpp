/*
 * Keeps an element per target node, holding the node and its actions, and steps them from
 * update(). While update() runs, updating_ is set and a removal just empties the action's slot, so
 * the loop indices stay valid; sweep() later drops the empty slots and the elements left without
 * actions. Elements sit behind unique_ptr, so an Element pointer stays good when elements_ grows,
 * but not across a sweep(). Stopping or stepping an action may call back into the manager, so the
 * methods bring the lists into order first and hold references to what they still use.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Element {
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions;  // null where an action was removed during an update
    bool paused;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (auto& element : elements_)
        if (element->target.get() == target) return element.get();
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // Holds the action through removeAction(), which may drop the last other reference to it.
    RefPtr<Action> keep(action);
    if (action->target()) removeAction(action);
    // An element emptied during the current update is still found here; it is reused and keeps its
    // own paused flag.
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>(Element{RefPtr<Node>(target), {}, paused}));
        element = elements_.back().get();
    }
    // The action is listed before it starts, so code run by startWithTarget() can already find or
    // remove it.
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, std::size_t index) {
    // sweep() may destroy the element and its reference to the node, so the node is held until
    // this returns. After the action is taken out, the element is not touched again, because
    // stop() can lead to a sweep too.
    RefPtr<Node> keepTarget = element.target;
    RefPtr<Action> action = std::move(element.actions[index]);
    if (!updating_) element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    if (action->target()) action->stop();
    if (!updating_) sweep();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->target());
    // An action may currently act on another node than the one it was started on, while its
    // element is filed under the node given to addAction().
    if (!element) element = find(action->originalTarget());
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i].get() == action) return removeAt(*element, i);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->tag() == tag) return removeAt(*element, i);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    RefPtr<Node> keepTarget(target);
    // Stopping an action may run code that adds or stops others; take them out first.
    std::vector<RefPtr<Action>> stopped;
    for (auto& action : element->actions)
        if (action) stopped.push_back(std::move(action));
    // Outside an update the emptied element goes before the actions stop, so an action added by a
    // stop gets a fresh element.
    if (!updating_) sweep();
    for (auto& action : stopped)
        if (action->target()) action->stop();
}

void ActionManager::removeAllActions() {
    // The targets are listed first because each removal may erase elements from the vector being
    // walked.
    std::vector<Node*> targets;
    for (auto& element : elements_) targets.push_back(element->target.get());
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (auto& action : element->actions)
        if (action && action->tag() == tag) return action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                  [](auto& action) { return action != nullptr; }));
}

// The flag lives in the element, so pausing a target that has no element does nothing and is not
// remembered for later actions.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    // An action may call update() again; just the outermost call clears updating_ and sweeps,
    // otherwise the inner one would shift slots under the outer loop.
    bool outer = !updating_;
    updating_ = true;
    // Elements and actions added during the loop are appended and stepped this frame.
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e].get();
        // Size and pause are read again on each turn, so an action that pauses its own target also
        // holds back the ones after it.
        for (std::size_t i = 0; i < element->actions.size() && !element->paused; ++i) {
            // This copy keeps the action alive if its own step removes it from the list.
            RefPtr<Action> action = element->actions[i];
            if (!action) continue;
            action->step(dt);
            // The step may have stopped it, or stopped and re-run it elsewhere.
            if (i < element->actions.size() && element->actions[i] == action && action->isDone()) {
                // The slot is emptied before stop(), so code run by the stop no longer finds this
                // action.
                element->actions[i].reset();
                if (action->target()) action->stop();
            }
        }
    }
    if (outer) {
        updating_ = false;
        sweep();
    }
}

void ActionManager::sweep() {
    if (updating_) return;
    // Releasing a target may destroy it; let go of them after the vector is consistent.
    std::vector<RefPtr<Node>> released;
    for (auto& element : elements_) std::erase_if(element->actions, [](auto& action) { return !action; });
    // Moving the target out leaves it null, and that marks the element for the erase below.
    for (auto& element : elements_)
        if (element->actions.empty()) released.push_back(std::move(element->target));
    std::erase_if(elements_, [](auto& element) { return !element->target; });
}

}  // namespace engine
