// Helpers for the game-data tests: a scratch folder per test, captured log
// lines and a user storage opened on a scratch file that can be read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/plist/Plist.h"
#include "engine/storage/UserDefault.h"

// An empty folder named after the running test.
inline std::filesystem::path scratchDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        std::filesystem::path(FINDIFF_TEST_WORK_DIR) / (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

class LogCapture {
public:
    LogCapture() { previous_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); }); }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    bool anyContains(const std::string& text) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    engine::LogSink previous_;
    std::vector<std::string> lines_;
};

// The user storage on an empty scratch file.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = scratchDir() / "UserDefault.xml";
        engine::UserDefault::shared().open(file_);
    }
    engine::UserDefault& storage() { return engine::UserDefault::shared(); }
    // The keys and values as the backing file holds them now (empty when it was never written).
    engine::RefPtr<engine::Dictionary> backingFile() const {
        if (!std::filesystem::exists(file_)) return engine::makeRef<engine::Dictionary>();
        return engine::readPlistDictionary(file_.string());
    }
    std::vector<std::string> keysInBackingFile() const {
        std::vector<std::string> keys;
        engine::RefPtr<engine::Dictionary> file = backingFile();
        for (const auto& [key, value] : *file) keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::string valueInBackingFile(const std::string& key) const {
        engine::RefPtr<engine::Dictionary> file = backingFile();
        const std::string* text = file->string(key);
        return text ? *text : "";
    }

    std::filesystem::path file_;
};
