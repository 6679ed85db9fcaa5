// The session record, the fading scene change and the menu sounds.
#include <memory>

#include "Classes/common/GameHelper.h"
#include "Classes/session/SessionHelper.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "engine/audio/Audio.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/FileUtils.h"

namespace {

// The record is shared by the whole process, so these values hold only while nothing has written
// to it before this test.
TEST(Session, StartValues) {
    SessionHelper* session = SessionHelper::sharedInstance();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(SessionHelper::sharedInstance(), session);
    // The fields are matched with the start values by position, so a new field needs its value at
    // the same place in both arrays. Only pictureIndex (-1) and lastMusicTrack (1) don't start at
    // 0.
    const int fields[] = {session->seasonId,     session->mode,         session->levelId,
                          session->stageId,      session->levelResult,  session->pictureIndex,
                          session->vsLeftScore,  session->vsRightScore, session->lastMusicTrack,
                          session->unlessResult};
    const int start[] = {0, 0, 0, 0, 0, -1, 0, 0, 1, 0};
    // This form of std::equal takes its length from the first array, so the second must be at
    // least as long.
    EXPECT_TRUE(std::equal(std::begin(fields), std::end(fields), std::begin(start)));
}

TEST(Session, SecondRecordIsCaughtByTheAssertion) {
    SessionHelper* session = SessionHelper::sharedInstance();
    // Emptied first, so the box at the front below is the one raised by this test.
    engine::MessageBoxQueue::shared().clear();
    LogCapture log;
    // The failed assertion logs and queues a box but doesn't stop the program, so the second
    // object exists and has to be released.
    auto* second = new SessionHelper();
    EXPECT_TRUE(log.anyContains("sharedInstance_ == NULL"));
    ASSERT_FALSE(engine::MessageBoxQueue::shared().empty());
    EXPECT_EQ(engine::MessageBoxQueue::shared().front()->title, "Assert error");
    second->release();
    // Destroying the second object must leave the shared pointer on the first.
    EXPECT_EQ(SessionHelper::sharedInstance(), session);
    engine::MessageBoxQueue::shared().clear();
}

class SceneChange : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // A fade needs a scene to leave, so a plain one is already running when each test starts.
        engine::Director::shared().runWithScene(engine::Scene::create());
    }
    // Gives null when the running scene is no fade, which is also the case once a fade has
    // finished.
    static engine::TransitionFade* runningFade() {
        return dynamic_cast<engine::TransitionFade*>(engine::Director::shared().runningScene());
    }
};

TEST_F(SceneChange, FadesThroughTheGameColourForHalfASecond) {
    engine::RefPtr<engine::Scene> next = engine::Scene::create();
    GameHelper::replaceSceneEffect1(next.get());
    // The new scene takes over at the next frame, so the fade can't be seen before this step.
    stepFrames(1);
    engine::TransitionFade* fade = runningFade();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    EXPECT_EQ(fade->incomingScene(), next.get());

    // With the frame above this makes 15, half of the 30 frames that 0.5 seconds take at 60 per
    // second.
    stepFrames(14);  // a quarter of a second: the colour covers the window
    engine::DrawList list;
    engine::Director::shared().render(list);
    // The alpha only has to be above 200, so the cover needn't be fully opaque on this exact
    // frame.
    bool coloured = std::any_of(list.vertices().begin(), list.vertices().end(), [](const engine::DrawVertex& v) {
        return v.color.r == 42 && v.color.g == 184 && v.color.b == 210 && v.color.a > 200;
    });
    EXPECT_TRUE(coloured);

    // 45 frames in all, or 0.75 seconds, which is well past the end of the fade.
    stepFrames(30);
    EXPECT_EQ(engine::Director::shared().runningScene(), next.get());
}

TEST_F(SceneChange, ByNameBuildsTheNamedScreen) {
    GameHelper::replaceSceneEffect1("Layer-SomeScreen");
    stepFrames(1);
    engine::TransitionFade* fade = runningFade();
    ASSERT_NE(fade, nullptr);
    // The screen's layer sits in the new scene under tag 1, and its node name is the given text
    // without "Layer-".
    engine::Node* layer = fade->incomingScene()->getChildByTag(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->nodeName(), "SomeScreen");
}

TEST_F(SceneChange, NoSceneKeepsTheRunningOne) {
    engine::Scene* running = engine::Director::shared().runningScene();
    LogCapture log;
    // The casts choose between the scene and the name form, since a bare nullptr would fit both.
    GameHelper::replaceSceneEffect1(static_cast<engine::Scene*>(nullptr));
    GameHelper::replaceSceneEffect1(static_cast<const char*>(nullptr));
    stepFrames(1);
    EXPECT_EQ(engine::Director::shared().runningScene(), running);
    // Two refused calls, two log lines.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Sounds, PreloadsTheEightEffectsInOrder) {
    // The audio object is shared, so preloads from earlier tests would otherwise be in the list.
    engine::Audio::shared().clearHistory();
    GameHelper::preloadSoundResource();
    const std::vector<std::string> expected = {
        "sound/button.wav", "sound/JigSawCorrectSound.wav", "sound/ClickError.wav", "sound/Letusgo.wav",
        "sound/321.wav",    "sound/PassGreat.wav",          "sound/PassStage.wav",  "sound/PassLevelSound.wav"};
    EXPECT_EQ(engine::Audio::shared().preloaded(), expected);
}

TEST(Sounds, MenuMusicStartsOnlyWhenNoneIsPlaying) {
    std::filesystem::path dir = scratchDir();
    // Empty files are enough, because the backend only records what it is told to play.
    writeFile(dir / "sound/cover.mp3", "");
    writeFile(dir / "sound/gamebg1.mp3", "");
    engine::FileUtils::shared().setSearchRoots({dir});
    std::vector<std::string> played;
    engine::Audio& audio = engine::Audio::shared();
    audio.setBackend(std::make_unique<RecordingAudioBackend>(played));
    audio.stopBackgroundMusic();
    // Cleared after the stop, so nothing recorded during setup is counted below.
    played.clear();

    GameHelper::playMenuMusic();
    GameHelper::playMenuMusic();  // already playing: not restarted
    // Two calls leave one record. It holds the full path, while currentMusic keeps the name as it
    // was asked for.
    EXPECT_EQ(played, std::vector<std::string>{"music " + (dir / "sound/cover.mp3").string() + " loop"});
    EXPECT_EQ(audio.currentMusic(), "sound/cover.mp3");

    audio.playBackgroundMusic("sound/gamebg1.mp3");
    GameHelper::playMenuMusic();  // other music playing: left alone
    EXPECT_EQ(audio.currentMusic(), "sound/gamebg1.mp3");

    audio.stopBackgroundMusic();  // as the play scene does before a result screen
    GameHelper::playMenuMusic();
    EXPECT_EQ(played.back(), "music " + (dir / "sound/cover.mp3").string() + " loop");
    // Four calls to playMenuMusic started the cover music twice: once at first and once after the
    // stop.
    EXPECT_EQ(std::count(played.begin(), played.end(), played.back()), 2);

    audio.stopBackgroundMusic();
    // The backend writes into the local list, so it is removed before that list goes away.
    audio.setBackend(nullptr);
    engine::FileUtils::shared().setSearchRoots({});
}

}  // namespace
