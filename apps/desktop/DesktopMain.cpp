/*
 * Turns the parsed command line into a window run, or into a headless one when there is no
 * display. The display check comes first: on success the options are copied over and the window's
 * exit code is returned. Otherwise `line` itself is changed, with headless set and screenshots
 * added, and the empty result tells the caller to run it that way.
 */
#include "apps/desktop/DesktopMain.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "apps/desktop/DesktopFrontEnd.h"

namespace {

// A few moments of the run: its first frame, a quarter, half and the end.
void addFallbackScreenshots(CommandLine& line, const std::filesystem::path& folder) {
    // With 600 frames this asks for 1, 150, 300 and 600. With 2 frames the quarter is 0 and is
    // skipped, and the half is 1 again, which the check below drops.
    const unsigned frames = std::max(line.frames, 1u);
    for (unsigned frame : {1u, frames / 4, frames / 2, frames}) {
        if (frame == 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05u.png", frame);
        std::string file = (folder / name).string();
        auto same = [&](const headless::ScreenshotRequest& r) { return r.frame == frame && r.file == file; };
        // A request counts as a duplicate only if both frame and file match, so the user's own
        // screenshots of the same frame stay.
        if (std::none_of(line.screenshots.begin(), line.screenshots.end(), same)) line.screenshots.push_back({file, frame});
    }
}

void prepareHeadlessFallback(CommandLine& line, const std::string& reason) {
    std::filesystem::path folder = FINDIFF_SCREENSHOT_DIR;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    line.launch.headless = true;
    addFallbackScreenshots(line, folder);
    std::printf("findiff: no display here (%s), so no window can open.\n"
                "findiff: running the game headless for %u frames instead; screenshots go to %s/\n",
                reason.c_str(), line.frames, folder.c_str());
    // Pushes the notice out before the headless run starts, even when stdout is a buffered pipe.
    std::fflush(stdout);
}

}  // namespace

std::optional<int> runDesktop(CommandLine& line) {
    std::string reason;
    if (!desktop::canOpenWindow(reason)) {
        prepareHeadlessFallback(line, reason);
        return std::nullopt;
    }
    desktop::DesktopOptions options;
    // line.frames holds a number even when none was given, so frameCountGiven decides; 0 lets the
    // window run until it is closed.
    options.frames = line.frameCountGiven ? line.frames : 0;
    options.loseContextAtFrame = line.loseContextAtFrame;
    options.recordFile = line.recordFile;
    for (const headless::ScreenshotRequest& shot : line.screenshots) options.screenshots.push_back({shot.file, shot.frame});
    return desktop::runDesktop(line.launch, options);
}
