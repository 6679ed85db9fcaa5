// The screenshot writer of `findiff --headless`: the software renderer draws
// the frame's draw list at the window size, with the director's show-all
// letterbox, and the result is written as a PNG.
#include "apps/headless/HeadlessRunner.h"

#include <cstdio>
#include <memory>

#include "engine/app/FrameStep.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Director.h"

namespace headless {

ScreenshotWriter defaultScreenshotWriter() {
    auto renderer = std::make_shared<engine::SoftwareRenderer>();
    return [renderer](const ScreenshotRequest& request, const engine::DrawList& list, std::string& error) {
        engine::Director& director = engine::Director::shared();
        const engine::Size window = director.frameSize();
        if (!(window.width >= 1 && window.height >= 1)) {
            error = "the window has no size to take a screenshot at";
            return false;
        }
        if (!engine::FrameStep::present(*renderer, list)) {
            char size[64];
            std::snprintf(size, sizeof size, "%.0fx%.0f", window.width, window.height);
            error = std::string("cannot make a frame of ") + size + " pixels";
            return false;
        }
        if (!renderer->writePng(request.file, error)) return false;
        return true;
    };
}

}  // namespace headless
