/*
 * Steps the game frame by frame without a window. Each pass of run sends the script's due events,
 * then the live source's, through one lambda that informs the observer, dispatches and counts;
 * then it waits if paced, advances the frame and writes the screenshots asked for. The loop ends
 * at the frame limit, when the director has ended or when the live source returns false.
 */
#include "apps/headless/HeadlessRunner.h"

#include <chrono>
#include <thread>

#include "engine/app/FrameStep.h"
#include "engine/base/Log.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace headless {

namespace {

// The one pointer a script drives.
constexpr int kScriptTouchId = 0;

void deliver(const InputEvent& event) {
    engine::Director& director = engine::Director::shared();
    switch (event.kind) {
    case InputKind::Key: director.keyDispatcher().dispatch(event.key); return;
    case InputKind::Down:
        director.touchDispatcher().handleWindowTouch(engine::TouchPhase::Began, kScriptTouchId, event.windowPixels);
        return;
    case InputKind::Move:
        director.touchDispatcher().handleWindowTouch(engine::TouchPhase::Moved, kScriptTouchId, event.windowPixels);
        return;
    case InputKind::Up:
        director.touchDispatcher().handleWindowTouch(engine::TouchPhase::Ended, kScriptTouchId, event.windowPixels);
        return;
    }
}

void takeScreenshots(const RunOptions& options, unsigned frame, const engine::DrawList& list, RunResult& result) {
    for (const ScreenshotRequest& request : options.screenshots) {
        if (request.frame != frame) continue;
        if (!options.writeScreenshot) {
            engine::log("headless: no screenshot writer; skipped %s@%u", request.file.c_str(), frame);
            continue;
        }
        std::string error;
        // Only the first error is kept and the run goes on; a missing writer, handled above,
        // leaves the result ok.
        if (options.writeScreenshot(request, list, error)) {
            ++result.screenshotsWritten;
        } else if (result.error.empty()) {
            result.error = request.file + ": " + error;
        }
    }
}

}  // namespace

RunResult run(const RunOptions& options) {
    engine::Director& director = engine::Director::shared();
    engine::FrameStep::attachMessageBoxes();  // boxes drawn and modal, as in a window
    RunResult result;
    engine::FrameStep frames;
    std::size_t next = 0;
    std::vector<InputEvent> live;
    auto send = [&](const InputEvent& event) {
        if (options.onDelivered) options.onDelivered(event);
        deliver(event);
        ++result.eventsDelivered;
    };
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.frameSeconds));
    Clock::time_point due = Clock::now();
    for (unsigned frame = 1; frame <= options.frames && !director.hasEnded(); ++frame) {
        // Expects the script in frame order, since one index walks it: with events for frames 5
        // and 3 in that order, the second waits for frame 5. An event for frame 0 goes out with
        // frame 1.
        for (; next < options.script.size() && options.script[next].frame <= frame; ++next) send(options.script[next]);
        if (options.live) {
            live.clear();
            // Stopping at frame 10 leaves framesRun at 9, though the scripted events of frame 10
            // have already been sent.
            if (!options.live(frame, live)) break;
            for (InputEvent& event : live) {
                event.frame = frame;
                send(event);
            }
        }
        if (options.paced) {
            // Counted from the start and not from now, so delays don't add up: at 1/60 s, frame 60
            // is due about one second in, and after a slow frame the next sleeps are shorter or
            // skipped.
            due += frameTime;
            std::this_thread::sleep_until(due);
        }
        frames.advance(options.frameSeconds);
        result.framesRun = frame;
        takeScreenshots(options, frame, frames.list(), result);
    }
    result.directorEnded = director.hasEnded();
    if (next < options.script.size())
        engine::log("headless: %zu scripted events fall after the last frame and were not delivered",
                    options.script.size() - next);
    return result;
}

}  // namespace headless
