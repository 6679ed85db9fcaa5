// Helpers for the description-layer tests: descriptions written as property
// lists, captured log lines, and a director with a known window.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/core/Value.h"
#include "engine/plist/Plist.h"
#include "engine/scene/Director.h"

// The dictionary written between <dict> and </dict>.
inline engine::RefPtr<engine::Dictionary> describe(const std::string& entries) {
    std::string document = "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
    engine::PlistResult result = engine::parsePlist(document, "test");
    return engine::RefPtr<engine::Dictionary>(dynamic_cast<engine::Dictionary*>(result.root.get()));
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : lines_)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
    void clear() { lines_.clear(); }

private:
    engine::LogSink previous_;
    std::vector<std::string> lines_;
};

// A window of `width` x `height` design points.
inline void useWindow(float width, float height) {
    engine::Director& director = engine::Director::shared();
    director.setFrameSize({width, height});
    director.setDesignResolution({width, height}, engine::ResolutionPolicy::ShowAll);
}

// A folder of this test's own: ctest runs every case as its own process, in parallel.
inline std::filesystem::path testWorkDir(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string owner = test ? std::string(test->test_suite_name()) + "." + test->name() : std::to_string(::getpid());
    std::filesystem::path dir = std::filesystem::path(FINDIFF_TEST_WORK_DIR) / name / owner;
    std::filesystem::create_directories(dir);
    return dir;
}
