// The start-up sequence: design size, first-launch gifts, audio switches,
// the first scene, background and foreground.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/addon/AddonTestSupport.h"
#include "Classes/GameApplication.h"
#include "addon/GameConfiguration.h"
#include "addon/GameLanguage.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

// Launches GameApplication against a scratch folder and checks what the launch leaves behind in
// the shared director, storage, audio, file and language objects. SetUp writes a small
// configuration and opens an empty store. A test then changes either of them and calls launch,
// often several times. The application object is gone when launch returns, so the tests look at
// the singletons, which live on from one launch to the next.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        // The director outlives a test, so it is reset here as well as in TearDown.
        engine::Director::shared().resetForTesting();
        dir_ = scratchDir("startup");
        // The old store has to go before it is opened below, so that each test begins as a first
        // launch with no mark and no tool counts. Removing a file that is not there is no error.
        std::filesystem::remove(dir_ / "UserDefault.xml");
        // The node with tag 4 is what RunsTheConfiguredOrTheRequestedScene looks for inside the
        // cover layer.
        writeConfiguration("<key>FirstScene</key><string>Layer-Cover</string>"
                           "<key>Cover</key><dict><key>Node1</key><dict><key>Instance</key><string>Node</string>"
                           "<key>Tag</key><integer>4</integer></dict></dict>");
        engine::FileUtils::shared().setSearchRoots({dir_});
        engine::UserDefault::shared().open(dir_ / "UserDefault.xml");
    }
    void TearDown() override {
        engine::Director::shared().resetForTesting();
        // A launch leaves the resource directory at "normal", so it is emptied again for tests
        // that run later in the process.
        engine::FileUtils::shared().setResourceDirectory("");
    }

    void writeConfiguration(const std::string& entries) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a launch reads it. Earlier content is replaced, not added to.
        std::ofstream(dir_ / "GameConfiguration.plist") << "<plist version=\"1.0\"><dict>" << entries << "</dict></plist>";
    }

    bool launch(engine::Size window, std::string firstScene = "", engine::LaunchOptions options = {}) {
        // The director starts fresh for each launch, but the storage is left alone. That is how a
        // second launch in one test finds what the first one stored.
        engine::Director::shared().resetForTesting();
        engine::Director::shared().setFrameSize(window);
        GameApplication application;
        // This replaces any firstScene already set in options. An empty name leaves the choice to
        // the configuration's "FirstScene".
        options.firstScene = std::move(firstScene);
        application.setLaunchOptions(options);
        return application.applicationDidFinishLaunching();
    }

    std::filesystem::path dir_;
};

TEST_F(Startup, DesignSizeIsThreeHundredTwentyHighWhateverTheTurn) {
    // Both windows give the same design size, because the longer side is measured against the
    // shorter: 320 * 800 / 480 = 533.33.
    for (engine::Size window : {engine::Size{800, 480}, engine::Size{480, 800}}) {
        ASSERT_TRUE(launch(window));
        engine::Director& director = engine::Director::shared();
        EXPECT_NEAR(director.winSize().width, 533.33f, 0.01f);
        EXPECT_EQ(director.winSize().height, 320);
        EXPECT_EQ(director.resolutionPolicy(), engine::ResolutionPolicy::ShowAll);
        EXPECT_FALSE(director.displayStats());
        EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60);
        EXPECT_EQ(engine::FileUtils::shared().resourceDirectory(), "normal");
    }
}

TEST_F(Startup, TheLanguageIsThisRunsThenTheStoredOneThenTheSystems) {
    // Without a text table the window keeps the front end's own name.
    ASSERT_TRUE(launch({1136, 640}));
    // This object never launched anything, so the title comes from state that application objects
    // share.
    EXPECT_EQ(GameApplication().windowTitle(), "");
    // Each table holds its own language code as the window title, so the title shows which table
    // was loaded.
    for (const char* code : {"zh", "en"}) {
        std::filesystem::create_directories(dir_ / "texts");
        std::ofstream(dir_ / "texts" / (std::string(code) + ".plist"))
            << "<plist version=\"1.0\"><dict><key>window.title</key><string>" << code << "</string></dict></plist>";
    }
    struct Case { const char *once, *stored, *system, *language; };
    // The rows go through the order of precedence. The system's en_US gives "en", a stored "zh"
    // beats it, and this run's "en" beats a stored "zh". The locale "C" names no language, so the
    // result falls back to "zh".
    const Case cases[] = {
        {"", "", "en_US.UTF-8", "en"}, {"", "zh", "en_US.UTF-8", "zh"}, {"en", "zh", "", "en"}, {"", "", "C", "zh"},
    };
    engine::UserDefault& storage = engine::UserDefault::shared();
    for (const Case& c : cases) {
        // The store is kept between cases, so the choice is written each time. An empty string
        // counts as no choice.
        storage.setString(GameLanguage::kStoredChoiceKey, c.stored);
        engine::LaunchOptions options;
        options.language = c.once;
        options.systemLanguage = c.system;
        ASSERT_TRUE(launch({1136, 640}, "", options));
        const GameApplication application;
        EXPECT_EQ(GameLanguage::sharedInstance()->code(), c.language) << c.once << "/" << c.stored << "/" << c.system;
        EXPECT_EQ(application.windowTitle(), c.language);
        // Wrapping "en" in a std::string makes this compare text instead of two pointers. Chinese
        // has no language directory of its own.
        EXPECT_EQ(engine::FileUtils::shared().languageDirectory(), c.language == std::string("en") ? "lang/en" : "");
        // This run's choice is not stored.
        EXPECT_EQ(storage.getString(GameLanguage::kStoredChoiceKey), c.stored);
    }
    // TearDown does not reset the language, so it is put back here for later tests.
    GameLanguage::sharedInstance()->use("zh");
}

TEST_F(Startup, FirstLaunchGiftsAreGivenOnce) {
    engine::UserDefault& storage = engine::UserDefault::shared();
    ASSERT_TRUE(launch({1136, 640}));
    EXPECT_EQ(storage.getInteger("magnNum"), 5);
    EXPECT_EQ(storage.getInteger("timeNum"), 5);
    EXPECT_EQ(storage.getInteger("firstentergame"), 233);
    // A zero shows that a used-up tool is not topped up at the next launch, and 17 shows that a
    // larger count is not set back to 5.
    storage.setInteger("magnNum", 0);
    storage.setInteger("timeNum", 17);
    ASSERT_TRUE(launch({1136, 640}));
    EXPECT_EQ(storage.getInteger("magnNum"), 0);
    EXPECT_EQ(storage.getInteger("timeNum"), 17);
}

// A launch mark that is no number (a hand-edited save) still means the gifts were
// given: they come only while the mark is absent, and never overwrite the counts.
TEST_F(Startup, AnyLaunchMarkKeepsTheSavedToolCounts) {
    engine::UserDefault& storage = engine::UserDefault::shared();
    // An empty mark and "0" are the telling cases: the presence of the mark decides, not its
    // value.
    for (const char* mark : {"yes", "", "0", "-1"}) {
        SCOPED_TRACE(std::string("firstentergame \"") + mark + "\"");
        storage.setString("firstentergame", mark);
        storage.setInteger("magnNum", 40);
        storage.setInteger("timeNum", 2);
        ASSERT_TRUE(launch({1136, 640}));
        EXPECT_EQ(storage.getInteger("magnNum"), 40);
        EXPECT_EQ(storage.getInteger("timeNum"), 2);
        // The mark is compared as text because the launch must leave it as it was and not replace
        // it with 233.
        EXPECT_EQ(storage.getString("firstentergame"), mark);
    }
}

TEST_F(Startup, SavedSwitchesSetTheVolumes) {
    struct Case { bool musicMute, effectsMute, engineMute; float music, effects; };
    // Each volume follows its own switch. The third one, AudioEngineMute, changes neither: it is
    // on in the first and last rows, and the last row still expects both volumes at 1.
    const Case cases[] = {
        {true, false, true, 0.0f, 1.0f}, {false, true, false, 1.0f, 0.0f}, {false, false, true, 1.0f, 1.0f},
    };
    engine::UserDefault& storage = engine::UserDefault::shared();
    for (const Case& c : cases) {
        storage.setBool("BackgroundMusicMute", c.musicMute);
        storage.setBool("SoundEffectsMute", c.effectsMute);
        storage.setBool("AudioEngineMute", c.engineMute);
        ASSERT_TRUE(launch({1136, 640}));
        EXPECT_EQ(engine::Audio::shared().backgroundMusicVolume(), c.music);
        EXPECT_EQ(engine::Audio::shared().effectsVolume(), c.effects);
    }
}

TEST_F(Startup, RunsTheConfiguredOrTheRequestedScene) {
    // The capture is created before the launch so that it is in place when the first scene is
    // logged.
    LogCapture log;
    ASSERT_TRUE(launch({1136, 640}));
    EXPECT_TRUE(log.contains("!!!!!!!!!!!! First Scene:Layer-Cover"));
    engine::Director& director = engine::Director::shared();
    // One frame runs before the scene is looked up, so nothing is claimed about the running scene
    // straight after a launch.
    director.step(1.0f / 60);
    ASSERT_NE(director.runningScene(), nullptr);
    // The layer is found by tag 1 within its scene. The surface probe's screenName depends on the
    // same tag.
    engine::Node* layer = director.runningScene()->getChildByTag(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->getChildByTag(4), nullptr);

    log.clear();
    ASSERT_TRUE(launch({1136, 640}, "Node-Cover"));
    EXPECT_TRUE(log.contains("!!!!!!!!!!!! First Scene:Node-Cover"));

    // Without "FirstScene" the launch still succeeds, but it logs the gap and runs no scene.
    // launch resets the director, so the null scene below is not left over from before.
    writeConfiguration("<key>Cover</key><dict/>");
    log.clear();
    ASSERT_TRUE(launch({1136, 640}));
    EXPECT_TRUE(log.startingWith("!!!!!!!!!!!! First Scene:").empty());
    EXPECT_TRUE(log.anyContains("GameConfiguration.plist has no \"FirstScene\""));
    director.step(1.0f / 60);
    EXPECT_EQ(director.runningScene(), nullptr);

    // A requested scene needs none; a "FirstScene" that is not a name is missing too.
    log.clear();
    ASSERT_TRUE(launch({1136, 640}, "Node-Cover"));
    EXPECT_FALSE(log.anyContains("has no \"FirstScene\""));
    writeConfiguration("<key>FirstScene</key><dict/><key>Cover</key><dict/>");
    log.clear();
    ASSERT_TRUE(launch({1136, 640}));
    EXPECT_TRUE(log.anyContains("GameConfiguration.plist has no \"FirstScene\""));
}

TEST_F(Startup, MissingConfigurationStopsTheLaunchWithAReason) {
    std::filesystem::remove(dir_ / "GameConfiguration.plist");
    LogCapture log;
    EXPECT_FALSE(launch({1136, 640}));
    // Two lines are expected: the configuration names the missing file, and the application says
    // that it cannot start because of it.
    EXPECT_TRUE(log.contains("GameConfiguration: cannot find GameConfiguration.plist"));
    EXPECT_TRUE(log.contains("GameApplication: cannot start without a readable GameConfiguration.plist"));
}

TEST_F(Startup, BackgroundPausesDirectorAndMusic) {
    ASSERT_TRUE(launch({1136, 640}));
    // This is not the object that was launched. Pausing and resuming work on the shared director
    // and audio, so a new one will do.
    GameApplication application;
    engine::Audio& audio = engine::Audio::shared();
    audio.playBackgroundMusic("sound/cover.mp3");
    application.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    application.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::shared().isPaused());
    // TearDown leaves the audio alone, so the music is stopped here to keep it out of later tests.
    audio.stopBackgroundMusic();
}

}  // namespace
