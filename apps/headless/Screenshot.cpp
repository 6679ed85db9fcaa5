// The screenshot writer of `findiff --headless`. No renderer turns a draw list
// into pixels yet, so it says so; the software renderer replaces this file's
// body with one that rasterises the list and writes a PNG.
#include "apps/headless/HeadlessRunner.h"

namespace headless {

ScreenshotWriter defaultScreenshotWriter() {
    return [](const ScreenshotRequest&, const engine::DrawList&, std::string& error) {
        error = "this build has no renderer to take screenshots with";
        return false;
    };
}

}  // namespace headless
