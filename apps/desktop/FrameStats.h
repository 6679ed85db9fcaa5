// The frame-time overlay (F3): frames per second, the time spent making a
// frame (milliseconds) and the draw calls of the last frame, averaged over
// half a second and drawn with plain quads in the top-left corner of the
// design area.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"

namespace desktop {

class FrameStats {
public:
    void toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    // Records one frame: the time since the previous one, the time spent
    // making it (seconds) and the draw calls it took.
    void addFrame(double intervalSeconds, double workSeconds, unsigned drawCalls);
    void draw(engine::DrawList& list, engine::Size designSize) const;

    double framesPerSecond() const { return fps_; }
    double frameMilliseconds() const { return frameMs_; }

private:
    bool shown_ = false;
    double elapsed_ = 0;
    double working_ = 0;
    unsigned frames_ = 0;
    double fps_ = 0, frameMs_ = 0;
    unsigned drawCalls_ = 0;
};

}  // namespace desktop
