// The headless front end's loop: runs the director at a fixed step for a number
// of frames, delivering scripted input through the same path as a window's
// (window pixels into the touch and key dispatchers) and taking screenshots of
// given frames. Frames are numbered from 1: input of frame F is delivered just
// before step F, a screenshot of frame F is taken after it is drawn.
//
// Pixels come from a screenshot writer, which a renderer provides; until one is
// installed, `defaultScreenshotWriter` reports that none is available.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/headless/Script.h"

namespace engine {
class DrawList;
}

namespace headless {

struct ScreenshotRequest {
    std::string file;
    unsigned frame = 0;
};

// Writes the frame in `list` (design points, the director's viewport into the
// window) to `request.file`. Returns false with `error` set on failure.
using ScreenshotWriter =
    std::function<bool(const ScreenshotRequest& request, const engine::DrawList& list, std::string& error)>;

// The writer `findiff --headless` uses (a renderer installs a real one in its place).
ScreenshotWriter defaultScreenshotWriter();

// Input decided while the game runs (a bot): called before each frame with
// the frame's number; the events it appends are delivered before that frame's
// step, after the scripted ones. Returning false ends the run before the frame.
using LiveInput = std::function<bool(unsigned frame, std::vector<InputEvent>& events)>;

struct RunOptions {
    unsigned frames = 600;
    float frameSeconds = 1.0f / 60;
    std::vector<InputEvent> script;
    LiveInput live;                                        // empty: only the script
    std::function<void(const InputEvent&)> onDelivered;    // sees every event as it is delivered (a recorder)
    bool paced = false;  // frames no faster than `frameSeconds` of real time, as a window shows them
    std::vector<ScreenshotRequest> screenshots;
    ScreenshotWriter writeScreenshot;  // empty: screenshots are skipped with a log line
};

struct RunResult {
    unsigned framesRun = 0;
    unsigned eventsDelivered = 0;
    unsigned screenshotsWritten = 0;
    bool directorEnded = false;
    std::string error;  // the first failure (a screenshot that could not be written)
    bool ok() const { return error.empty(); }
};

// Runs the director, which must already hold the game's first scene.
RunResult run(const RunOptions& options);

}  // namespace headless
