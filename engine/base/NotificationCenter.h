// Synchronous notifications by name. An observer is a target with a member
// handler; at most one registration per target and name. An optional sender
// filter restricts which posts reach it. Observers removed during a post are
// not called afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    // Ignored when `target` already observes `name`.
    void addObserver(const void* target, Handler handler, const std::string& name, const Ref* sender = nullptr);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    // Calls every observer of `name` whose sender filter is empty or equals `object`.
    void post(const std::string& name, Ref* object = nullptr);

    bool isObserving(const void* target, const std::string& name) const;
    std::size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* target;
        Handler handler;
        std::string name;
        const Ref* sender;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
