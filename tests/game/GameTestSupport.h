// Helpers for the game-data tests: the user storage opened on a scratch file
// that can be read back (log capture and scratch folders from tests/support).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SavedFile.h"
#include "tests/support/ScratchDir.h"

// The user storage on an empty scratch file.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = scratchDir() / "UserDefault.xml";
        engine::UserDefault::shared().open(file_);
    }
    engine::UserDefault& storage() { return engine::UserDefault::shared(); }
    // The keys and values as the backing file holds them now (empty when it was never written).
    engine::RefPtr<engine::Dictionary> backingFile() const { return readSavedFile(file_); }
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
