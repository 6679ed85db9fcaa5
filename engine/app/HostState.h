// What every front end keeps about the game it hosts between frames: how far
// one frame steps the director (the time since the last frame, capped after a
// stall, or a fixed step for runs that must repeat frame for frame), and
// whether the game is in the background, told to the application once per
// change however often the platform repeats itself.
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

private:
    double fixedStep_ = 0;
    bool inBackground_ = false;
};

}  // namespace engine
