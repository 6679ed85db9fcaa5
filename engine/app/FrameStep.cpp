/*
 * Runs a frame in two halves that meet in list_: advance() steps the shared director and records
 * its drawing, and present() fits the renderer to the director's frame and draws the list.
 */
#include "engine/app/FrameStep.h"

#include <climits>

#include "engine/core/NumberCast.h"
#include "engine/messagebox/MessageBoxOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

void FrameStep::attachMessageBoxes() { MessageBoxOverlay::shared().attach(); }

bool FrameStep::advance(float seconds) {
    Director& director = Director::shared();
    director.step(seconds);
    record();
    // The frame is recorded even when this step ended the director.
    return !director.hasEnded();
}

const DrawList& FrameStep::record() {
    list_.clear();
    Director::shared().render(list_);
    return list_;
}

bool FrameStep::present(Renderer& renderer, Color4B background) const { return present(renderer, list_, background); }

bool FrameStep::present(Renderer& renderer, const DrawList& list, Color4B background) {
    const Director& director = Director::shared();
    // Brings the frame size into 0..INT_MAX, so it can be compared with the renderer's size.
    const int width = clampedInteger<int>(director.frameSize().width, 0, INT_MAX);
    const int height = clampedInteger<int>(director.frameSize().height, 0, INT_MAX);
    // Resizes just when a side differs, not on every frame.
    if ((renderer.width() != width || renderer.height() != height) && !renderer.resize(width, height)) return false;
    renderer.setDesignMapping(director.viewportPixels(), director.scaleX(), director.scaleY());
    renderer.clear(background);
    renderer.render(list);
    return true;
}

}  // namespace engine
