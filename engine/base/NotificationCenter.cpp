// Synchronous notifications. A post walks a snapshot of the observers, so
// handlers may add or remove observers; removed ones are flagged and skipped.
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, Handler handler, const std::string& name, const Ref* sender) {
    // The sender plays no part in this test: a second registration for the same target and name is
    // dropped even when its sender differs, and the first handler and filter stay in force.
    if (isObserving(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, std::move(handler), name, sender}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        bool match = observer->target == target && observer->name == name;
        // A post in progress may still hold this observer in its snapshot, so erasing it from the
        // list is not enough to keep it from being called.
        if (match) observer->removed = true;
        return match;
    });
}

void NotificationCenter::removeAllObservers(const void* target) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        bool match = observer->target == target;
        if (match) observer->removed = true;
        return match;
    });
}

void NotificationCenter::post(const std::string& name, Ref* object) {
    // Sharing ownership keeps an observer alive until the post ends, even if its own handler
    // removes it while running. One added by a handler is not in the snapshot and first hears the
    // next post.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& observer : observers_)
        if (observer->name == name && (!observer->sender || observer->sender == object)) snapshot.push_back(observer);
    for (const auto& observer : snapshot)
        if (!observer->removed) observer->handler(object);
}

bool NotificationCenter::isObserving(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& observer) {
        return observer->target == target && observer->name == name;
    });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(observers_.begin(), observers_.end(),
                                                  [&](const std::shared_ptr<Observer>& observer) { return observer->name == name; }));
}

}  // namespace engine
