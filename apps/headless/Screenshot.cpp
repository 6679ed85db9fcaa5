// The screenshot writer of `findiff --headless`: the software renderer draws
// the frame's draw list at the window size, with the director's show-all
// letterbox, and the result is written as a PNG.
#include "apps/headless/HeadlessRunner.h"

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
        const int width = int(window.width), height = int(window.height);
        if (width <= 0 || height <= 0) {
            error = "the window has no size to take a screenshot at";
            return false;
        }
        if (!engine::FrameStep::present(*renderer, list)) {
            error = "cannot make a frame of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
            return false;
        }
        if (!renderer->writePng(request.file)) {
            error = "cannot write the screenshot " + request.file;
            return false;
        }
        return true;
    };
}

}  // namespace headless
