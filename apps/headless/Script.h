// Scripted input for the headless runner, one event per line:
//
//   FRAME down X Y | FRAME move X Y | FRAME up X Y | FRAME tap X Y
//   FRAME key back | FRAME key menu
//
// X and Y are window pixels from the top-left corner, as a mouse reports them.
// A tap is a down at FRAME and an up at the same place two frames later. Empty
// lines and lines starting with '#' are skipped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/KeyDispatcher.h"

namespace headless {

enum class InputKind { Down, Move, Up, Key };

struct InputEvent {
    unsigned frame = 0;
    InputKind kind = InputKind::Down;
    engine::Vec2 windowPixels;
    engine::Key key = engine::Key::Back;

    bool operator==(const InputEvent&) const = default;
};

// The events in frame order (same frame: the order of the lines), or nothing
// with `error` naming the first malformed line ("<source>:<line>: ...").
std::optional<std::vector<InputEvent>> parseScript(std::string_view text, std::string_view source, std::string& error);
std::optional<std::vector<InputEvent>> loadScript(const std::filesystem::path& file, std::string& error);

}  // namespace headless
