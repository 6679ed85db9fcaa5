/*
 * Checks the random generators, the notification centre and the audio player through what they
 * return, call or log. Random tests fix the generator state first so that each run draws the same
 * values. Audio tests point the shared file lookup at a scratch folder and install a backend that
 * writes the calls it receives into a local list, then undo both, because the player and the
 * lookup outlive the test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/core/Value.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

TEST(Random, Lrand48MatchesTheCLibraryFromTheStandardInitialState) {
    // glibc starts an unseeded generator from 0 rather than the classic
    // 0x1234ABCD330E (BSD, Android), so give it that state explicitly.
    unsigned short classicState[3] = {0x330E, 0xABCD, 0x1234};
    ::seed48(classicState);
    // Both generators must start from the same 48-bit state, since the loop compares them value by
    // value. The array above gives that state with its lowest 16 bits first.
    resetLrand48ForTesting();
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(engine::lrand48(), ::lrand48()) << "value " << i;
    resetLrand48ForTesting();
    EXPECT_EQ(engine::lrand48(), 851401618L);  // the well-known first values of an unseeded generator
    EXPECT_EQ(engine::lrand48(), 1804928587L);
}

TEST(Random, Arc4randomIsSeedableAndUniformWithoutBias) {
    seedArc4randomForTesting(42);
    uint32_t first = engine::arc4random();
    // Seeding again with the same number restarts the sequence, so the next draw must repeat the
    // first.
    seedArc4randomForTesting(42);
    EXPECT_EQ(engine::arc4random(), first);

    // A bound of 0 leaves no value to choose and still gives 0; a bound of 1 allows nothing but 0.
    EXPECT_EQ(engine::arc4randomUniform(0), 0u);
    EXPECT_EQ(engine::arc4randomUniform(1), 0u);
    // A bound just above 2^31 is where modulo reduction would favour small values most.
    const uint32_t bound = 0x80000001u;
    int low = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) low += engine::arc4randomUniform(bound) < bound / 2;
    EXPECT_NEAR(low, draws / 2, draws / 20);
    // Six equally likely results over 6000 draws come to about 1000 each. The seed set above makes
    // the counts repeatable, so the margin of 150 does not fail at random.
    std::array<int, 6> counts{};
    for (int i = 0; i < 6000; ++i) ++counts[engine::arc4randomUniform(6)];
    for (int count : counts) EXPECT_NEAR(count, 1000, 150);
}

namespace {
// Serves as both the observer's identity, through its address, and the tally of its calls.
struct Counter {
    int calls = 0;
};
}  // namespace

TEST(NotificationCenter, SenderFilterAndOneRegistrationPerTargetAndName) {
    NotificationCenter center;
    Counter any, filtered;
    auto sender = makeRef<String>("s");
    auto other = makeRef<String>("o");
    center.addObserver(&any, [&](Ref*) { ++any.calls; }, "ProductPurchased");
    // Adding 100 instead of 1 makes a wrongly accepted second registration stand out in the total
    // checked below.
    center.addObserver(&any, [&](Ref*) { any.calls += 100; }, "ProductPurchased");  // ignored
    center.addObserver(&filtered, [&](Ref* object) { filtered.calls += object == sender.get(); }, "ProductPurchased", sender.get());
    EXPECT_EQ(center.observerCount("ProductPurchased"), 2u);

    // Two of the three posts carry the observed name, so the unfiltered observer counts 2. The
    // filtered one counts just the post from its own sender, and the last post has a name nobody
    // registered for.
    center.post("ProductPurchased", other.get());
    center.post("ProductPurchased", sender.get());
    center.post("GetOnlineParam");
    EXPECT_EQ(any.calls, 2);
    EXPECT_EQ(filtered.calls, 1);

    center.removeAllObservers(&any);
    center.post("ProductPurchased", sender.get());
    EXPECT_EQ(any.calls, 2);
    EXPECT_FALSE(center.isObserving(&any, "ProductPurchased"));
}

TEST(NotificationCenter, ObserversChangedDuringAPost) {
    NotificationCenter center;
    Counter first, second, added;
    center.addObserver(&first, [&](Ref*) {
        ++first.calls;
        center.removeObserver(&second, "n");  // not called afterwards
        center.removeObserver(&first, "n");   // removing itself while running is safe
        // The callback still uses its captured references after removing its own registration, so
        // the centre has to keep the running function alive until it returns.
        center.addObserver(&added, [&](Ref*) { ++added.calls; }, "n");
    }, "n");
    center.addObserver(&second, [&](Ref*) { ++second.calls; }, "n");
    // The first observer runs and takes the second out before its turn. The one it adds waits, so
    // the next post reaches that one alone.
    center.post("n");
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(added.calls, 0);  // joins from the next post
    center.post("n");
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(added.calls, 1);
}

TEST(Audio, KeepsStateAndResolvesFilesAndPlaysOnWhenOneIsMissing) {
    namespace fs = std::filesystem;
    fs::path root = scratchDir();
    std::ofstream(root / "click.wav") << "x";
    FileUtils::shared().setSearchRoots({root});
    std::vector<std::string> calls;
    auto& audio = Audio::shared();
    audio.setBackend(std::make_unique<RecordingAudioBackend>(calls));
    audio.clearHistory();
    // Held by pointer so that the capture can end before the expectations run; its lines are
    // copied out first.
    auto log = std::make_unique<LogCapture>();

    // A missing track still counts as playing, and the backend hears just the stop for whatever
    // ran before. That is the first entry in the expected calls.
    audio.playBackgroundMusic("missing.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // as if it played
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playEffect("click.wav");
    // A missing effect enters the history each time but never reaches the backend, and its name is
    // logged once. With the missing music that makes two log lines for three failed plays.
    audio.playEffect("gone.wav");
    audio.playEffect("gone.wav");
    // Volumes are held to at most 1, so 3 reads back as 1.
    audio.setEffectsVolume(3);
    audio.stopBackgroundMusic();
    const std::vector<std::string> lines = log->lines();
    log.reset();

    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_EQ(audio.effectHistory(), (std::vector<std::string>{"click.wav", "gone.wav", "gone.wav"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "pause", "resume", "effect " + (root / "click.wav").string(), "stop"}));
    EXPECT_EQ(lines.size(), 2u);  // once per missing name

    // The backend writes into the local list, so it must be gone from the shared player before
    // that list is destroyed.
    audio.setBackend(nullptr);
    FileUtils::shared().setSearchRoots({});
}

// A browser fetches the sounds after the game has started: music asked for
// before its file came starts when it comes, paused if the game is paused, and
// music stopped or changed meanwhile is not brought back.
TEST(Audio, MusicAskedForBeforeItsFileCameStartsWhenItComes) {
    namespace fs = std::filesystem;
    fs::path root = scratchDir();
    FileUtils::shared().setSearchRoots({root});
    std::vector<std::string> calls;
    auto& audio = Audio::shared();
    audio.setBackend(std::make_unique<RecordingAudioBackend>(calls));
    LogCapture log;
    const std::string cover = (root / "cover.mp3").string();

    audio.playBackgroundMusic("cover.mp3", false);
    audio.startMissingMusic();  // still missing
    std::ofstream(root / "cover.mp3") << "x";
    // The pause arrives while the music is still waiting for its file. It goes to the backend at
    // once and is also remembered, so when the file appears the music starts and is paused
    // straight after.
    audio.pauseBackgroundMusic();
    audio.startMissingMusic();
    audio.startMissingMusic();  // started once
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "pause", "music " + cover, "pause"}));

    calls.clear();
    fs::remove(root / "cover.mp3");
    audio.playBackgroundMusic("cover.mp3");
    audio.stopBackgroundMusic();
    std::ofstream(root / "cover.mp3") << "x";
    // Stopping dropped the waiting request, so the file's arrival starts nothing. The two stops
    // come from the play call and from the explicit stop.
    audio.startMissingMusic();
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "stop"}));

    audio.setBackend(nullptr);
    FileUtils::shared().setSearchRoots({});
}

// A long session plays an effect on every tap: the player keeps only the
// latest ones, in order, and every one still reaches the device.
TEST(Audio, EffectHistoryKeepsTheLatestEffectsWithinItsLimit) {
    namespace fs = std::filesystem;
    fs::path root = scratchDir();
    // Well past the limit and not a multiple of it, so the history has to be trimmed several times
    // and does not end exactly on a full limit.
    const std::size_t played = Audio::kEffectHistoryLimit * 4 + 3;
    // The files must exist, because an effect that cannot be found would not reach the backend and
    // the call count would fall short.
    for (int name = 0; name < 10; ++name) std::ofstream(root / (std::to_string(name) + ".wav")) << "x";
    FileUtils::shared().setSearchRoots({root});
    std::vector<std::string> calls;
    auto& audio = Audio::shared();
    audio.setBackend(std::make_unique<RecordingAudioBackend>(calls));
    audio.clearHistory();

    for (std::size_t i = 0; i < played; ++i) audio.playEffect(std::to_string(i % 10) + ".wav");

    const std::vector<std::string>& history = audio.effectHistory();
    EXPECT_EQ(calls.size(), played);
    ASSERT_LE(history.size(), Audio::kEffectHistoryLimit);
    // The lower bound leaves room for dropping old entries in batches instead of one at each play.
    ASSERT_GE(history.size(), Audio::kEffectHistoryLimit / 2);
    // Walks back from the newest entry. Effect number i was named i % 10, so the entry `back`
    // steps from the end must be (played - 1 - back) % 10; a gap or a swap breaks the match.
    for (std::size_t back = 0; back < history.size(); ++back)
        ASSERT_EQ(history[history.size() - 1 - back], std::to_string((played - 1 - back) % 10) + ".wav") << back;

    audio.clearHistory();
    audio.setBackend(nullptr);
    FileUtils::shared().setSearchRoots({});
}
