// Hosts findiff's command line in the desktop window: the window options
// come from the shared command line (size, fullscreen, folders, first scene,
// --frames, --screenshot, --record, --lose-context-at).
#pragma once

#include <optional>

#include "apps/findiff/CommandLine.h"

// Runs the game in a window and returns the exit code. On a machine with no
// display it says so, turns `line` into a headless run that writes a few
// screenshots into a folder it names, and returns nothing: the caller then
// runs `line` headless.
std::optional<int> runDesktop(CommandLine& line);
