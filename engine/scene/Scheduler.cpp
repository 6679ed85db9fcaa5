/*
 * Calls per-frame updates in priority order and then keyed timers, grouped by the target that
 * asked for them. Each target has one record holding its paused flag, its timers and a link to its
 * update entry. Removal only marks an entry; `sweep` frees it, at once when idle or at the end of
 * the running frame. That lets callbacks schedule and unschedule freely while the loops still hold
 * pointers.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Float frame steps add up a hair short of round intervals; forgive that much.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// The scheduler's update list owns these; `Target::update` merely points at one and is cleared as
// soon as the entry is marked removed.
struct Scheduler::Update {
    Target* owner;
    int priority;
    Callback callback;
    bool removed = false;
};

struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval;
    double delay;
    unsigned repeat;
    unsigned timesRun = 0;
    double elapsed = 0;
    bool removed = false;
};

struct Scheduler::Target {
    const void* target;
    bool paused;
    std::vector<std::unique_ptr<Timer>> timers;
    Update* update = nullptr;

    Timer* find(const std::string& key) const {
        for (auto& timer : timers)
            if (!timer->removed && timer->key == key) return timer.get();
        return nullptr;
    }
    // Entries marked removed do not count. An empty record is freed by the next sweep, and its
    // paused flag is lost with it.
    bool empty() const {
        return !update && std::none_of(timers.begin(), timers.end(), [](auto& t) { return !t->removed; });
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Target* Scheduler::findTarget(const void* target) const {
    // Null marks a record whose target has been forgotten, so it must not match a lookup.
    if (!target) return nullptr;
    for (auto& entry : targets_)
        if (entry->target == target) return entry.get();
    return nullptr;
}

// `paused` matters only when the record is created; a known target keeps its current state.
// Records are allocated singly, so a pointer to one stays good when the list grows.
Scheduler::Target& Scheduler::targetFor(const void* target, bool paused) {
    if (Target* found = findTarget(target)) return *found;
    targets_.push_back(std::make_unique<Target>(Target{target, paused, {}, nullptr}));
    return *targets_.back();
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    if (!target || !callback) return;
    // A target has at most one update, so the old one goes first. This may sweep the record away,
    // which is why `targetFor` is called only afterwards.
    unscheduleUpdate(target);
    Target& owner = targetFor(target, paused);
    auto entry = std::make_unique<Update>(Update{&owner, priority, std::move(callback)});
    owner.update = entry.get();
    // Inserting before the first larger priority keeps equal priorities in the order they were
    // scheduled.
    auto place = std::find_if(updates_.begin(), updates_.end(),
                              [priority](auto& other) { return other->priority > priority; });
    updates_.insert(place, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    Target* owner = findTarget(target);
    if (!owner || !owner->update) return;
    owner->update->removed = true;
    owner->update = nullptr;
    needsSweep_ = true;
    if (!updating_) sweep();
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !callback) return;
    Target& owner = targetFor(target, paused);
    if (Timer* old = owner.find(key)) {
        old->removed = true;
        needsSweep_ = true;
    }
    owner.timers.push_back(std::make_unique<Timer>(
        Timer{key, std::move(callback), std::max(0.0, double(interval)), std::max(0.0, double(delay)), repeat}));
    // The sweep waits until the new timer is in place. Run earlier, it could find the record empty
    // after the old timer was marked, and free it while `owner` still refers to it.
    if (!updating_ && needsSweep_) sweep();
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    Target* owner = findTarget(target);
    Timer* timer = owner ? owner->find(key) : nullptr;
    if (!timer) return;
    timer->removed = true;
    needsSweep_ = true;
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    Target* owner = findTarget(target);
    return owner && owner->find(key);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    Target* owner = findTarget(target);
    if (!owner) return;
    for (auto& timer : owner->timers) timer->removed = true;
    if (owner->update) owner->update->removed = true;
    owner->update = nullptr;
    // Forget the address too: a dying target's successor may reuse it before the sweep.
    owner->target = nullptr;
    needsSweep_ = true;
    if (!updating_) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& owner : targets_) {
        for (auto& timer : owner->timers) timer->removed = true;
        owner->update = nullptr;
    }
    for (auto& update : updates_) update->removed = true;
    needsSweep_ = true;
    if (!updating_) sweep();
}

// Has no effect on a target with nothing scheduled, since there is no record to carry the flag.
void Scheduler::pauseTarget(const void* target) {
    if (Target* owner = findTarget(target)) owner->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (Target* owner = findTarget(target)) owner->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    Target* owner = findTarget(target);
    return owner && owner->paused;
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    runUpdates(dt);
    runTimers(dt);
    updating_ = false;
    if (needsSweep_) sweep();
}

void Scheduler::runUpdates(float dt) {
    // Entries added during the loop wait for the next frame, so the loop runs
    // over a snapshot; entries are only freed by the sweep after the frame.
    frameUpdates_.clear();
    for (auto& update : updates_) frameUpdates_.push_back(update.get());
    // Both flags are read just before each call, so an earlier callback can still remove or pause
    // a later one within the same frame.
    for (Update* update : frameUpdates_)
        if (!update->removed && !update->owner->paused) update->callback(dt);
}

void Scheduler::runTimers(float dt) {
    // The counts are fixed before each loop, so targets added by a timer callback, and timers it
    // adds to its own target, wait for the next frame.
    std::size_t targetCount = targets_.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        Target* owner = targets_[t].get();
        std::size_t timerCount = owner->timers.size();
        for (std::size_t i = 0; i < timerCount && !owner->paused; ++i) {
            Timer* timer = owner->timers[i].get();
            if (timer->removed) continue;
            timer->elapsed += dt;
            bool first = timer->timesRun == 0;
            // The delay replaces the interval for the first call only. With no delay, the first
            // call comes after one full interval.
            double due = first && timer->delay > 0 ? timer->delay : timer->interval;
            if (timer->elapsed + kTimeTolerance < due) continue;
            double sinceLast = timer->elapsed;
            // The overshoot carries over so that the rhythm does not drift: with an interval of 1
            // and steps of 0.75, the timer fires at 1.5 and keeps 0.5, then fires at 1.25 and
            // keeps 0.25. A long step still gives one call per frame.
            timer->elapsed = std::max(0.0, timer->elapsed - due);
            ++timer->timesRun;
            // `repeat` counts the runs after the first, so 2 means three runs and 0 means one. The
            // mark is set before the callback, which can therefore schedule the same key again as
            // a new timer.
            bool last = timer->repeat != kRepeatForever && timer->timesRun > timer->repeat;
            if (last) {
                timer->removed = true;
                needsSweep_ = true;
            }
            // Timers live until the sweep, so the callback may remove or replace this one.
            timer->callback(static_cast<float>(sinceLast));
        }
    }
}

// Updates go before targets because each one points at its owner's record. Must not run while the
// loops in `update` are active.
void Scheduler::sweep() {
    needsSweep_ = false;
    std::erase_if(updates_, [](auto& update) { return update->removed; });
    for (auto& owner : targets_) std::erase_if(owner->timers, [](auto& timer) { return timer->removed; });
    std::erase_if(targets_, [](auto& owner) { return owner->empty(); });
}

}  // namespace engine
