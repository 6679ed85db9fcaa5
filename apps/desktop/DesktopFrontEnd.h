// The desktop front end: the game in an SDL2 window.
//
// Platform: Linux, macOS, Windows through SDL2. Rendering: OpenGL ES 2.0
// where the driver offers it, else desktop GL 2.1 with the same shaders.
// Input: the left mouse button and touch-screen fingers are touches; Escape,
// Backspace and the Android Back key are Back; F1 and the Menu key are Menu;
// F11 toggles fullscreen; F3 toggles the frame-time overlay. Losing focus or
// being minimised sends the game to the background.
#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"

namespace desktop {

struct WindowScreenshot {
    std::string file;
    unsigned frame = 0;
};

struct DesktopOptions {
    // Drops and re-creates the GL context at this frame (0 = never), as a
    // phone does when the app comes back from the background.
    unsigned loseContextAtFrame = 0;
    // Ends after this many frames (0 = when the player closes the window).
    unsigned frames = 0;
    // PNGs of the window, read back from the GL frame buffer.
    std::vector<WindowScreenshot> screenshots;
};

// False, with the reason, when no window can be opened here (no display).
bool canOpenWindow(std::string& reason);

// Runs the game until the window closes or the game ends; returns the exit code.
int runDesktop(const engine::LaunchOptions& launch, const DesktopOptions& options);

}  // namespace desktop
