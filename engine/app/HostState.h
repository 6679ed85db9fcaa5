// What every front end keeps about the game it hosts between frames: how far
// one frame steps the director (the time since the last frame, capped after a
// stall, or a fixed step for runs that must repeat frame for frame), and
// whether the game is in the background, told to the application once per
// change however often the platform repeats itself. A host with several
// reasons to keep the game away (a hidden page, a viewport standing upright)
// names each: the game stays away while any of them holds.
//
// Does not: read a clock, pace frames or watch the platform's events; the
// front end measures the time and reports what the platform says.
#pragma once

namespace engine {

class Application;

class HostState {
public:
    // The longest step after a stall (a breakpoint, a slow disk, a minimised window).
    static constexpr double kLongestStep = 0.1;
    // The step of a frame-exact run: frame N shows the same moment on every front end.
    static constexpr double kFrameExactStep = 1.0 / 60;

    // Every frame then steps exactly `seconds` (0: the time that passed).
    void setFixedStep(double seconds) { fixedStep_ = seconds > 0 ? seconds : 0; }
    bool hasFixedStep() const { return fixedStep_ > 0; }
    // The step for a frame `elapsedSeconds` after the previous one.
    float step(double elapsedSeconds) const;

    bool inBackground() const { return inBackground_; }
    // Tells `application` the game went to the background; false (and
    // nothing told) when it already was.
    bool enterBackground(Application& application);
    // Tells `application` the game is coming back; false when it was not away.
    bool enterForeground(Application& application);

    enum class AwayReason : unsigned { Hidden = 1, Upright = 2 };
    // Sets or clears one reason to be away; the game goes to the background
    // with the first reason and comes back when the last one clears. True when
    // `application` was told.
    bool setAway(Application& application, AwayReason reason, bool away);
    bool isAway(AwayReason reason) const { return (awayReasons_ & static_cast<unsigned>(reason)) != 0; }

private:
    double fixedStep_ = 0;
    bool inBackground_ = false;
    unsigned awayReasons_ = 0;
};

}  // namespace engine
