// The frame scheduler: per-frame updates ordered by priority and timed calls
// under a key (interval, repeat count, first delay), grouped by target so a
// target's calls can be paused, resumed and removed together.
//
// Scheduling, unscheduling, pausing and resuming from inside a callback are
// safe: removed entries are skipped at once and swept after the frame; new
// entries take part from the next frame on. Targets are not owned; a target
// must unschedule itself before it dies (Node does so in its destructor).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One per-frame call per target; lower priorities run first, equal ones in
    // the order they were scheduled. Scheduling again replaces the call.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    // Calls `callback` every `interval` seconds (0: every frame), `repeat` extra
    // times after the first (kRepeatForever: no end), the first time after
    // `delay` seconds when it is above 0, else after `interval`. The callback
    // gets the time since its previous call. Scheduling a key again replaces it.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // A paused target keeps its calls but none of them run. Scheduling for a
    // target that already has calls keeps the target's paused state.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs one frame: the per-frame updates, then the timed calls.
    void update(float dt);

    // Multiplies every dt (1 is real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

private:
    struct Update;
    struct Timer;
    struct Target;

    Target* findTarget(const void* target) const;
    Target& targetFor(const void* target, bool paused);
    void runUpdates(float dt);
    void runTimers(float dt);
    void sweep();

    std::vector<std::unique_ptr<Update>> updates_;  // sorted by priority, then arrival
    std::vector<std::unique_ptr<Target>> targets_;
    std::vector<Update*> frameUpdates_;  // reused every frame
    float timeScale_ = 1;
    bool updating_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
