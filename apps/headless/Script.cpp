/*
 * Turns script text into a list of input events and writes events back as text the same parser
 * accepts. Loading reads a whole file and hands it to the text parser, which turns each line into
 * one or two events and sorts them all by frame. The first bad line ends the parse with an error
 * and no events. Recording goes the other way: each event becomes one line, and remarks become '#'
 * lines, which the parser skips.
 */
#include "apps/headless/Script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>
#include <sstream>

#include "engine/core/Text.h"

namespace headless {

namespace {

constexpr unsigned kTapLength = 2;  // frames from a tap's down to its up
constexpr unsigned kLastFrame = std::numeric_limits<unsigned>::max();

template <class T>
bool parseNumber(std::string_view text, T& value) {
    const std::optional<T> number = engine::wholeNumber<T>(text);
    if (number) value = *number;
    return number.has_value();
}

// A window coordinate: a number, never NaN or infinite.
bool parseCoordinate(std::string_view text, float& value) { return parseNumber(text, value) && std::isfinite(value); }

// Parses one non-comment line into `out`; returns what is wrong, or empty.
std::string parseLine(const std::vector<std::string_view>& parts, std::vector<InputEvent>& out) {
    unsigned frame = 0;
    if (!parseNumber(parts[0], frame)) return "the frame \"" + std::string(parts[0]) + "\" is not a whole number";
    if (parts.size() < 2) return "a kind (down, move, up, tap or key) must follow the frame";
    std::string_view kind = parts[1];
    if (kind == "key") {
        if (parts.size() != 3 || (parts[2] != "back" && parts[2] != "menu")) return "expected \"key back\" or \"key menu\"";
        out.push_back({frame, InputKind::Key, {}, parts[2] == "back" ? engine::Key::Back : engine::Key::Menu});
        return {};
    }
    // A tap shares the entry value of a down; its up is added separately below, since events have
    // no kind for taps.
    static constexpr std::pair<std::string_view, InputKind> kPointKinds[] = {
        {"down", InputKind::Down}, {"move", InputKind::Move}, {"up", InputKind::Up}, {"tap", InputKind::Down}};
    auto found = std::find_if(std::begin(kPointKinds), std::end(kPointKinds),
                              [kind](auto& entry) { return entry.first == kind; });
    if (found == std::end(kPointKinds)) return "unknown kind \"" + std::string(kind) + "\"";
    float x = 0, y = 0;
    if (parts.size() != 4 || !parseCoordinate(parts[2], x) || !parseCoordinate(parts[3], y))
        return "expected \"" + std::string(kind) + " X Y\" with X and Y finite numbers of window pixels";
    // Subtracting on the right keeps frame + kTapLength from wrapping round to a small frame,
    // which would sort the up before its down. With a 32-bit unsigned the latest tap allowed is at
    // 4294967293, its up at 4294967295.
    if (kind == "tap" && frame > kLastFrame - kTapLength)
        return "a tap at frame " + std::to_string(frame) + " would end after the last frame, " + std::to_string(kLastFrame);
    out.push_back({frame, found->second, {x, y}});
    if (kind == "tap") out.push_back({frame + kTapLength, InputKind::Up, {x, y}});
    return {};
}

}  // namespace

std::optional<std::vector<InputEvent>> parseScript(std::string_view text, std::string_view source, std::string& error) {
    std::vector<InputEvent> events;
    unsigned lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line has no newline to find, so `end` becomes text.size() and `start` one more,
        // which ends the loop. Skipped lines are counted too, so error messages give the real line
        // number.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        auto parts = engine::words(line);
        if (parts.empty() || parts[0].starts_with('#')) continue;
        if (std::string problem = parseLine(parts, events); !problem.empty()) {
            error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
    }
    // A tap adds its up at once, so even an ordered script can give unordered events: "10 tap 5 5"
    // then "11 move 6 6" yields frames 10, 12, 11, sorted here to 10, 11, 12. Stability keeps line
    // order within a frame.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return events;
}

std::optional<std::vector<InputEvent>> loadScript(const std::filesystem::path& file, std::string& error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {  // opens, then reads as empty
        error = file.string() + ": is a folder, not a script";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), file.string(), error);
}

std::string scriptLine(const InputEvent& event) {
    char line[96];
    switch (event.kind) {
    case InputKind::Key:
        std::snprintf(line, sizeof line, "%u key %s", event.frame, event.key == engine::Key::Back ? "back" : "menu");
        break;
    default: {
        const char* kind = event.kind == InputKind::Down ? "down" : event.kind == InputKind::Move ? "move" : "up";
        // Nine significant digits are enough to read the same float back, so a replayed position
        // equals the recorded one.
        std::snprintf(line, sizeof line, "%u %s %.9g %.9g", event.frame, kind, event.windowPixels.x, event.windowPixels.y);
    }
    }
    return line;
}

ScriptRecorder::~ScriptRecorder() {
    if (file_) std::fclose(file_);
}

bool ScriptRecorder::open(const std::filesystem::path& file, std::string_view origin) {
    // Opening again closes the earlier file first. If the new one cannot be opened, `file_` is
    // null and later records and notes are dropped.
    if (file_) std::fclose(file_);
    file_ = std::fopen(file.c_str(), "w");
    if (file_) std::fprintf(file_, "# input recorded by %.*s; replay with --headless --script\n", int(origin.size()), origin.data());
    return file_ != nullptr;
}

void ScriptRecorder::record(const InputEvent& event) {
    if (file_) std::fprintf(file_, "%s\n", scriptLine(event).c_str());
}

void ScriptRecorder::note(unsigned frame, std::string_view what) {
    if (file_) std::fprintf(file_, "# %u %.*s\n", frame, int(what.size()), what.data());
}

}  // namespace headless
