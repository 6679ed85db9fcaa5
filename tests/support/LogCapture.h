// LogCapture: collects the lines the engine logs while it is alive, then
// gives the log back to whoever had it.
//
//   LogCapture log;
//   ... run something ...
//   EXPECT_TRUE(log.contains("!!!!!!!!!!!! First Scene:CoverLayer"));  // a whole line
//   EXPECT_TRUE(log.anyContains("sharedInstance_ == NULL"));           // part of a line
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when a line equals `line`.
    bool contains(const std::string& line) const { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }
    // True when a line holds `text` anywhere.
    bool anyContains(const std::string& text) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // The lines that start with `prefix`, in order.
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines_)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
    void clear() { lines_.clear(); }

private:
    engine::LogSink previous_;
    std::vector<std::string> lines_;
};
