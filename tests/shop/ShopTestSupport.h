// Helpers for the shop and skills tests: the built assets on the default
// 568 x 320 design, a scratch storage, captured log lines and message boxes,
// purchase results sent the way the Java side sends them, and buttons found
// by tag anywhere under a panel.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/bridge/BusinessNames.h"
#include "Classes/bridge/BusinessNatives.h"
#include "engine/audio/Audio.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/shop/FindTag.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SavedFile.h"
#include "tests/support/ScratchDir.h"

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = scratchDir() / "UserDefault.xml";
        engine::UserDefault::shared().open(file_);
        engine::FileUtils::shared().setSearchRoots({FINDIFF_ASSETS_DIR});
        engine::Director& director = engine::Director::shared();
        director.setFrameSize({1136, 640});
        director.setDesignResolution({568, 320}, engine::ResolutionPolicy::ShowAll);
        engine::MessageBoxQueue::shared().clear();
        engine::Audio::shared().clearHistory();
    }
    void TearDown() override { engine::ReleasePool::shared().drain(); }

    // The result of a purchase, through the purchase entry point.
    static void reportPurchase(const std::string& productId) {
        postJavaPayload(productId.data(), static_cast<long long>(productId.size()), "Java Native ProductPurchased",
                        kProductPurchased);
    }
    // One value of the backing file as text, "" when it is absent.
    std::string valueInBackingFile(const std::string& key) const {
        const engine::RefPtr<engine::Dictionary> file = readSavedFile(file_);
        const std::string* text = file->string(key);
        return text ? *text : "";
    }
    int storedCoins() const { return engine::UserDefault::shared().getInteger("coinNumber"); }
    int fileCoins() const { return std::atoi(valueInBackingFile("coinNumber").c_str()); }

    std::filesystem::path file_;

    static std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const auto& box : engine::MessageBoxQueue::shared().pending()) texts.push_back(box.text + " / " + box.title);
        return texts;
    }
    static std::string lastMessage() {
        const auto& pending = engine::MessageBoxQueue::shared().pending();
        return pending.empty() ? "" : pending.back().text;
    }

    static int audioEffects(const std::string& file) {
        const auto& played = engine::Audio::shared().effectHistory();
        return static_cast<int>(std::count(played.begin(), played.end(), file));
    }

    // Presses the button with `tag` as a finger does: selected, then activated.
    static void press(const engine::Node& panel, int tag) {
        auto* item = dynamic_cast<engine::MenuItem*>(findTag(panel, tag));
        ASSERT_NE(item, nullptr) << "no button with tag " << tag;
        item->selected();
        item->unselected();
        item->activate();
    }
};
