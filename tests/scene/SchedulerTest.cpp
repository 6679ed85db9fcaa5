// The scheduler: timed calls, per-frame updates, changes from inside callbacks, pausing.
#include <gtest/gtest.h>

#include "tests/scene/SceneTestSupport.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

// Feeds a Scheduler fixed time steps and checks which callbacks run, when and in what order. Most
// tests own a local Scheduler and use the address of a plain int as the target, since a target
// serves as an identity here; the last one goes through Node and the Director instead. Timers are
// found by target and key, while per-frame updates are scheduled by target and priority. In the
// table below, times are in seconds, an interval of 0 means every frame, and repeat counts the
// calls after the first.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expectedFrames;  // the frames (from 1) on which the call runs
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes, so it has to stay in the namespace of TimerCase.
void PrintTo(const TimerCase& c, std::ostream* out) { *out << c.name; }

class TimerTiming : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTiming, RunsOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    int frame = 0;
    std::vector<int> calls;
    int target = 0;
    // The lambda holds frame by reference, so each call records the loop's current value.
    scheduler.schedule(&target, "t", [&](float) { calls.push_back(frame); }, c.interval, c.repeat, c.delay, false);
    for (frame = 1; frame <= c.frames; ++frame) scheduler.update(1.0f / 60);
    EXPECT_EQ(calls, c.expectedFrames);
    // A timer that has made all its calls must remove itself. Endless timers are excluded, and so
    // is a finite one that has not yet made its repeat + 1 calls.
    bool finite = c.repeat != Scheduler::kRepeatForever;
    if (finite && calls.size() == c.repeat + 1u) {
        EXPECT_FALSE(scheduler.isScheduled(&target, "t"));
    }
}

constexpr unsigned kForever = Scheduler::kRepeatForever;

// With 60 steps to the second, a delay of 0.25 ends on frame 15 and an interval of 1 adds 60
// frames, hence {15, 75}. Repeat 2 gives three calls. The case names become part of the test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTiming,
    ::testing::Values(TimerCase{"every_frame", 0, kForever, 0, 3, {1, 2, 3}},
                      TimerCase{"every_second", 1, kForever, 0, 150, {60, 120}},
                      TimerCase{"half_second_twice_more", 0.5f, 2, 0, 200, {30, 60, 90}},
                      TimerCase{"once_after_a_delay", 0, 0, 0.5f, 100, {30}},
                      TimerCase{"delay_then_interval", 1, 1, 0.25f, 200, {15, 75}},
                      TimerCase{"every_frame_three_times", 0, 2, 0, 10, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, CallbackGetsTheTimeSinceItsLastCall) {
    Scheduler scheduler;
    int target = 0;
    std::vector<float> seen;
    scheduler.schedule(&target, "t", [&](float dt) { seen.push_back(dt); }, 0.1f, kForever, 0, false);
    for (int i = 0; i < 4; ++i) scheduler.update(0.05f);
    // Four steps of 0.05 make two intervals of 0.1. The callback receives the whole time since its
    // last call, 0.1, and not the length of the last step.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.1f, 1e-5f);
}

TEST(Scheduler, UpdatesRunByPriorityThenArrivalBeforeTimers) {
    Scheduler scheduler;
    int a = 0, b = 0, c = 0, d = 0;
    std::string order;
    // The timer is registered first on purpose, yet runs last. Among the updates the lower
    // priority number goes first, so b at -1 precedes a and c, which share 5 and keep their order
    // of arrival.
    scheduler.schedule(&d, "timer", [&](float) { order += 'T'; }, 0, kForever, 0, false);
    scheduler.scheduleUpdate(&a, 5, false, [&](float) { order += 'a'; });
    scheduler.scheduleUpdate(&b, -1, false, [&](float) { order += 'b'; });
    scheduler.scheduleUpdate(&c, 5, false, [&](float) { order += 'c'; });
    scheduler.update(0.1f);
    EXPECT_EQ(order, "bacT");
}

TEST(Scheduler, ChangesFromInsideCallbacksAreSafe) {
    Scheduler scheduler;
    int self = 0, other = 0, late = 0;
    int selfCalls = 0, otherCalls = 0, lateCalls = 0;
    // The first call unschedules itself and the other target, and schedules a new one.
    scheduler.schedule(&self, "self", [&](float) {
        ++selfCalls;
        // The closure goes on using its captures after this call, so the scheduler has to keep a
        // removed callback alive until it returns.
        scheduler.unschedule(&self, "self");
        scheduler.unscheduleAllForTarget(&other);
        scheduler.schedule(&late, "late", [&](float) { ++lateCalls; }, 0, kForever, 0, false);
        scheduler.scheduleUpdate(&late, 0, false, [&](float) { ++lateCalls; });
    }, 0, kForever, 0, false);
    // Registered after self, so it is removed before its turn in the very first pass and must not
    // run even once.
    scheduler.schedule(&other, "other", [&](float) { ++otherCalls; }, 0, kForever, 0, false);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0);
    // The timer and the update added for late must both have run by the second pass. Whether they
    // already run in the pass that added them is left open, hence a lower bound.
    EXPECT_GE(lateCalls, 2);
    EXPECT_FALSE(scheduler.isScheduled(&self, "self"));

    // Rescheduling a key from its own callback replaces it without a crash.
    int again = 0;
    scheduler.schedule(&self, "again", [&](float) {
        ++again;
        scheduler.schedule(&self, "again", [&](float) { again += 100; }, 0, kForever, 0, false);
    }, 0, kForever, 0, false);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    // The first pass adds 1 and the second, through the replacement, 100. A replacement that ran
    // in the pass that created it would give 201.
    EXPECT_EQ(again, 101);
}

TEST(Scheduler, PausedTargetsHoldTheirCalls) {
    Scheduler scheduler;
    int target = 0, calls = 0;
    scheduler.schedule(&target, "t", [&](float) { ++calls; }, 0, kForever, 0, true);
    scheduler.scheduleUpdate(&target, 0, true, [&](float) { ++calls; });
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(&target);
    scheduler.update(0.1f);
    // One call comes from the timer and one from the update: resuming a target releases both.
    EXPECT_EQ(calls, 2);
    scheduler.pauseTarget(&target);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
}

class NodeScheduling : public scenetest::DirectorTest {};

TEST_F(NodeScheduling, PausedDirectorHoldsSchedulesButNodesStillDraw) {
    Director& director = Director::shared();
    director.runWithScene(Scene::create());
    Node* node = Node::create();
    director.runningScene()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick", 0);
    int onceCalls = 0;
    // The delay is longer than the two frames stepped before the pause but shorter than four. The
    // ten paused frames must not count towards it, or the call would come too early.
    node->scheduleOnce([&](float) { ++onceCalls; }, "once", 0.05f);
    stepFrames(2);
    director.pause();
    stepFrames(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(onceCalls, 0);
    director.resume();
    stepFrames(2);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(onceCalls, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

}  // namespace
