// Scripted input for the headless runner, one event per line:
//
//   FRAME down X Y | FRAME move X Y | FRAME up X Y | FRAME tap X Y
//   FRAME key back | FRAME key menu
//
// X and Y are window pixels from the top-left corner, as a mouse reports them.
// A tap is a down at FRAME and an up at the same place two frames later. Empty
// lines and lines starting with '#' are skipped.
#pragma once

#include <cstdio>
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

// The script line that replays `event` ("12 down 300 200", "40 key back"), without a newline.
std::string scriptLine(const InputEvent& event);

// Writes input, as it is delivered, as a script that replays it (`--record FILE`).
class ScriptRecorder {
public:
    ScriptRecorder() = default;
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Starts the file with a comment saying where the input came from; false when it cannot be written.
    bool open(const std::filesystem::path& file, std::string_view origin);
    void record(const InputEvent& event);
    // What a script cannot replay (going to the background and back) is kept as a comment.
    void note(unsigned frame, std::string_view what);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace headless
