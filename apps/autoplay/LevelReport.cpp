/*
 * Turns the bot's reports into JSON text, one object on each line, so the output can be read line
 * by line while the run goes on. Both writers build their line with fprintf, pass free text
 * through the quoting helpers and flush at the end. Memory and timing fields appear only when
 * measuring was asked for. The memory figure itself is read from the process status that Linux
 * provides.
 */
#include "apps/autoplay/LevelReport.h"

#include <fstream>

namespace autoplay {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Without the cast, bytes above 0x7f could be negative and pass for control characters;
        // with it, UTF-8 text goes through unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + quoted(items[i]);
    return out + "]";
}

}  // namespace

void writeLevelLine(std::FILE* out, const LevelReport& r, bool measured) {
    std::fprintf(out,
                 "{\"index\":%d,\"mode\":\"%s\",\"season\":%d,\"stage\":%d,\"level\":%d,\"result\":%s,"
                 "\"pairsCleared\":%d,\"finds\":%d,\"wrongTaps\":%d,\"toolsUsed\":%d,\"secondsLeft\":%d,",
                 r.index, modeName(r.target.mode), r.target.season, r.target.stage, r.target.level,
                 quoted(r.result).c_str(), r.pairsCleared, r.finds, r.wrongTaps, r.toolsUsed, r.secondsLeft);
    // Left out when the level earns no stars; an earned 0 is still written.
    if (r.stars >= 0) std::fprintf(out, "\"stars\":%d,", r.stars);
    if (r.points != -1) std::fprintf(out, "\"points\":%d,", r.points);
    std::fprintf(out, "\"coinsAfter\":%d,\"liveObjects\":%zu,\"storedKeys\":%zu,", r.coinsAfter, r.liveObjects,
                 r.storedKeys);
    if (measured) std::fprintf(out, "\"residentKb\":%ld,", r.residentKb);
    std::fprintf(out, "\"ok\":%s,\"problems\":%s}\n", r.ok() ? "true" : "false", list(r.problems).c_str());
    // A finished line is handed over at once, so it is not lost if the process dies in a later
    // level.
    std::fflush(out);
}

void writeSummaryLine(std::FILE* out, const RunSummary& s) {
    std::fprintf(out,
                 "{\"summary\":true,\"levels\":%u,\"failed\":%u,\"frames\":%u,\"seed\":%llu,"
                 "\"objectsAtLevel10\":%zu,\"objectsAtLast\":%zu,",
                 s.levels, s.failed, s.frames, s.seed, s.objectsAtLevel10, s.objectsAtLast);
    // The rate is guarded against a time of zero: 200 levels in 80 seconds give 2.50, no time
    // gives 0.
    if (s.measured)
        std::fprintf(out, "\"residentKbAtLevel10\":%ld,\"residentKbAtLast\":%ld,\"wallSeconds\":%.3f,\"levelsPerSecond\":%.2f,",
                     s.residentKbAtLevel10, s.residentKbAtLast, s.wallSeconds,
                     s.wallSeconds > 0 ? s.levels / s.wallSeconds : 0.0);
    std::fprintf(out, "\"ok\":%s,\"problems\":%s}\n", s.failed == 0 && s.problems.empty() ? "true" : "false",
                 list(s.problems).c_str());
    std::fflush(out);
}

// Reads word by word up to the label and takes the number after it. If the file cannot be opened,
// the loop never runs and the result is 0.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

}  // namespace autoplay
