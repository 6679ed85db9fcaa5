// The desktop front end: the game in an SDL2 window.
//
// Platform: Linux, macOS, Windows through SDL2. Rendering: the engine's GL
// renderer on OpenGL ES 2.0 where the driver offers it, else desktop GL 2.1
// with the same shaders. Audio: SDL2_mixer, or silence after one log line
// when there is no sound device.
//
// Input: the left mouse button and touch-screen fingers are touches; Escape,
// Backspace and the Android Back key are Back; F1 and the Menu key are Menu;
// F11 toggles fullscreen; F3 toggles the frame-time overlay. Losing focus or
// being minimised sends the game to the background; coming back resumes it.
// Resizing the window (and F11) gives the director the new size: a design set
// by its height follows the window's shape (engine/scene/Director.h).
//
// Time: frames come no faster than the director's frame interval (vsync
// paces them where the display has it); each steps the director by the time
// that passed, at most 0.1 s after a stall. With a frame count every frame is
// exactly 1/60 s instead, as in the headless runner, so frame N shows the
// same game moment in both; input recorded with `recordFile` replays there.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/headless/HeadlessRunner.h"
#include "engine/app/Application.h"

namespace desktop {

struct WindowScreenshot {
    std::filesystem::path file;
    unsigned frame = 0;  // from 1, numbered as in the headless runner
};

struct DesktopOptions {
    // Drops and re-creates the GL context just before this frame (0 = never),
    // as a phone does when the app comes back from the background.
    unsigned loseContextAtFrame = 0;
    // Ends after this many frames of 1/60 s (0 = when the player closes the window).
    unsigned frames = 0;
    // PNGs of the window, read back from the GL frame buffer after the frame is drawn.
    std::vector<WindowScreenshot> screenshots;
    // Writes the mouse and key input, frame by frame, as a headless script.
    std::filesystem::path recordFile;
    // Input decided while the game runs (the autoplay bot), delivered like the
    // mouse's after each frame's events; every frame is then exactly 1/60 s.
    headless::LiveInput live;
    // Called after each frame is on the screen (swapped), with its number: a
    // watcher of what the game shows, such as findiff --log-state.
    std::function<void(unsigned frame)> afterFrame;
};

// False, with the reason, when no window can be opened here (no display).
// Leaves SDL's video subsystem initialised when it returns true.
bool canOpenWindow(std::string& reason);

// Launches the game in a window and runs it until the window closes, the game
// ends or the frame count is reached. Returns the exit code: 0, or 1 when the
// window, the GL context or the game cannot start, a screenshot cannot be
// written or the context cannot be made again.
int runDesktop(const engine::LaunchOptions& launch, const DesktopOptions& options);

}  // namespace desktop
