// The real game, headless on the built assets, opened on a result screen with
// chosen session values; frames, taps on described nodes, keys, and the saved
// file as the last flush wrote it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <map>
#include <memory>
#include <string>

#include "Classes/session/SessionHelper.h"
#include "addon/CKScene.h"
#include "addon/NodeServices.h"
#include "apps/headless/HeadlessRunner.h"
#include "engine/app/Application.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

class ResultsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(FINDIFF_ASSETS_DIR) / "GameConfiguration.plist"))
            GTEST_SKIP() << "no built asset set in " << FINDIFF_ASSETS_DIR;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        data_ = std::filesystem::path(FINDIFF_TEST_WORK_DIR) / (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(data_);
        engine::Director::shared().resetForTesting();
        engine::MessageBoxQueue::shared().clear();
        engine::LaunchOptions options;
        options.assetsFolder = FINDIFF_ASSETS_DIR;
        options.dataFolder = data_;
        options.firstScene = "Layer-ClassicTimeOut";
        options.headless = true;
        std::string error;
        application_ = engine::launchApplication(options, error);
        ASSERT_TRUE(application_) << error;
    }
    void TearDown() override { engine::Director::shared().resetForTesting(); }

    SessionHelper& session() { return *SessionHelper::sharedInstance(); }
    engine::UserDefault& storage() { return engine::UserDefault::shared(); }

    // Replaces the running scene with the screen `name` at once and runs a frame.
    engine::Node* open(const std::string& name) {
        engine::Director::shared().replaceScene(CKScene::scene(name));
        frames(1);
        return screen();
    }
    engine::Node* screen() const {
        engine::Scene* scene = engine::Director::shared().runningScene();
        return scene ? scene->getChildByTag(1) : nullptr;
    }
    void frames(unsigned count, std::vector<headless::InputEvent> script = {},
                std::vector<headless::ScreenshotRequest> shots = {}) {
        headless::RunOptions options;
        options.frames = count;
        options.script = std::move(script);
        options.screenshots = std::move(shots);
        options.writeScreenshot = headless::defaultScreenshotWriter();
        headless::RunResult result = headless::run(options);
        EXPECT_TRUE(result.ok()) << result.error;
    }

    // The window pixel (from the top-left corner) over the centre of the node at `path` on the screen.
    engine::Vec2 windowPixelOf(const std::string& path) const {
        engine::Node* node = NodeServices::getChildByTagPath(*screen(), path);
        EXPECT_TRUE(node) << "no node " << path;
        if (!node) return {};
        engine::Rect box = NodeServices::worldBoundingBox(*node);
        engine::Director& director = engine::Director::shared();
        engine::Rect viewport = director.viewportPixels();
        engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        return {viewport.origin.x + centre.x * director.scaleX(),
                viewport.origin.y + (director.winSize().height - centre.y) * director.scaleY()};
    }
    // Taps the node at `path` with a real touch and runs the frames of the tap.
    void tap(const std::string& path) {
        engine::Vec2 at = windowPixelOf(path);
        frames(4, {{1, headless::InputKind::Down, at}, {3, headless::InputKind::Up, at}});
    }
    void key(engine::Key pressed) {
        headless::InputEvent event;
        event.frame = 1;
        event.kind = headless::InputKind::Key;
        event.key = pressed;
        frames(2, {event});
    }
    // The name of the screen the running scene shows, once a scene change has finished.
    std::string screenName() const {
        engine::Node* layer = screen();
        return layer ? layer->nodeName() : "";
    }

    // Every key of the saved file with its value as the file writes it: an
    // integer's digits, "true" or "false", or a string in quotes. Read from the
    // XML text itself, so a value stored with the wrong type shows.
    std::map<std::string, std::string> savedFile() const {
        std::map<std::string, std::string> values;
        std::ifstream in(data_ / "UserDefault.xml");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        static const std::regex entry(
            R"(<key>([^<]*)</key>\s*(?:<integer>(-?[0-9]+)</integer>|<(true|false)/>|<string>([^<]*)</string>))");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            values[m[1]] = m[2].matched ? m[2].str() : m[3].matched ? m[3].str() : "\"" + m[4].str() + "\"";
        }
        return values;
    }

    // The text of the number label that is the screen's direct child `tag`.
    std::string labelText(int tag) const {
        auto* label = dynamic_cast<engine::LabelAtlas*>(screen()->getChildByTag(tag));
        EXPECT_TRUE(label) << "no number label " << tag;
        return label ? label->string() : "";
    }
    // The screen's sprites that show the picture `file`.
    std::vector<engine::Sprite*> spritesShowing(const std::string& file) const {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : screen()->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || !sprite->texture()) continue;
            const std::string& path = sprite->texture()->path();
            if (path.size() >= file.size() + 1 && path.compare(path.size() - file.size() - 1, std::string::npos, "/" + file) == 0)
                found.push_back(sprite);
        }
        return found;
    }
    // The message boxes shown so far, as their texts.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : engine::MessageBoxQueue::shared().pending()) texts.push_back(box.text);
        return texts;
    }
    // The first-launch grant, which reaches the file with the first flush.
    static std::map<std::string, std::string> firstLaunchKeys() {
        return {{"firstentergame", "233"}, {"magnNum", "5"}, {"timeNum", "5"}};
    }
    static std::map<std::string, std::string> with(std::map<std::string, std::string> base,
                                                   const std::map<std::string, std::string>& more) {
        for (const auto& [key, value] : more) base[key] = value;
        return base;
    }

    std::filesystem::path data_;
    std::unique_ptr<engine::Application> application_;
};
