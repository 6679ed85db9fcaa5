// The desktop loop in-process, with a small application of the test's own:
// SDL events (pushed into SDL's real queue) reach the touch and key
// dispatchers and the lifecycle; a forced context loss brings the textures
// back and tells the application once; the SDL2_mixer backend keeps playing
// (silently) past missing and broken files.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>

#include "tests/desktop/DesktopTestSupport.h"
#include "apps/desktop/DesktopFrontEnd.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// What the test application reports and what it does each frame.
struct Probe {
    // Raised by the application's lifecycle callbacks and read by the tests once the loop has
    // ended.
    int recreated = 0, background = 0, foreground = 0;
    bool designByHeight = false;  // the design 320 points high, following the window (as the game sets it)
    // Being a default member value, it is made anew whenever SetUp assigns an empty Probe, so no
    // test inherits a texture that went through another test's context loss.
    RefPtr<Texture> madeInMemory = desktoptest::makeTestPicture(32, 32);
    // Called while a frame is being drawn, with the director's frame number. Tests set it before
    // they start the loop.
    std::function<void(unsigned frame)> everyFrame;
} probe;

// The application the loop runs. It is created by createApplication, which takes no arguments, so
// the tests steer and observe it through the global probe.
class TestApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& director = Director::shared();
        // The choice is read once, at launch, so a test has to set it before runDesktop.
        if (probe.designByHeight)
            director.setDesignHeight(320);
        else
            director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({40, 60, 90, 255}));
        // Written by the fixture into the assets folder. This sprite comes from a file and the
        // next from memory, so that a context loss is tried on both kinds of texture.
        Sprite* sprite = Sprite::create("picture.png");
        if (!sprite) return false;
        // At 2 pixels per point the centre lies on pixel (568, 320), and that of the next sprite
        // on (200, 320). The context loss test reads those two pixels.
        sprite->setPosition({284, 160});
        sprite->setScale(2);
        scene->addChild(sprite);
        // A picture made in memory, which no file can bring back.
        Sprite* made = Sprite::createWithTexture(probe.madeInMemory.get());
        made->setPosition({100, 160});
        made->setScale(2);
        scene->addChild(made);
        director.runWithScene(scene);
        // An overlay is called on paused frames too, which lets a test push the event that ends
        // the pause.
        director.addOverlay([](DrawList&) {
            if (probe.everyFrame) probe.everyFrame(Director::shared().frameCount());
        });
        return true;
    }
    void applicationDidEnterBackground() override {
        ++probe.background;
        // Music and director stop and start together; the focus test checks both.
        Director::shared().pause();
        Audio::shared().pauseBackgroundMusic();
    }
    void applicationWillEnterForeground() override {
        ++probe.foreground;
        Director::shared().resume();
        Audio::shared().resumeBackgroundMusic();
    }
    void applicationDidRecreateSurface() override { ++probe.recreated; }
};

// Gives each test a scratch folder with one picture in it, launch options pointing there, a
// captured log and a fresh director. The tests then run the whole loop through runDesktop and look
// at probe, the log or saved screenshots.
class DesktopLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the counters and also the previous test's everyFrame, which may hold references
        // to that test's local variables.
        probe = {};
        log_ = std::make_unique<LogCapture>();
        work_ = scratchDir();
        fs::create_directories(work_ / "assets");
        picture_ = desktoptest::makeTestPicture(64, 64);
        // The picture has to be on disk before the loop starts, since launching fails without it.
        // The last argument is the length of a row in bytes.
        ASSERT_TRUE(stbi_write_png((work_ / "assets/picture.png").c_str(), 64, 64, 4, picture_->pixels(), 64 * 4));
        launch_.assetsFolder = work_ / "assets";
        launch_.dataFolder = work_ / "data";
        Director::shared().resetForTesting();
    }
    void TearDown() override {
        log_.reset();
        Director::shared().resetForTesting();
        // Each test writes its own picture.png, so a cached one must not be carried over.
        TextureCache::shared().removeAllTextures();
    }

    // Counts lines, not occurrences: a line that holds the text twice adds 1.
    int countLines(const std::string& part) const {
        int count = 0;
        for (const std::string& line : log_->lines()) count += line.find(part) != std::string::npos;
        return count;
    }

    fs::path work_;
    LaunchOptions launch_;
    RefPtr<Texture> picture_;
    std::unique_ptr<LogCapture> log_;
};

// Asks for four channels whatever the file holds, so pixel (x, y), counted from the top left,
// starts at byte (y * width + x) * 4. A file that can't be read gives an empty vector.
std::vector<uint8_t> loadRgba(const fs::path& file, int& width, int& height) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) return {};
    std::vector<uint8_t> pixels(data, data + std::size_t(width) * height * 4);
    stbi_image_free(data);
    return pixels;
}

// SDL copies the event into its queue, so the address of a parameter will do.
void push(SDL_Event event) { SDL_PushEvent(&event); }

void pushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    push(event);
}

void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    push(event);
}

// SDL marks the key-downs it produces while a key is held with the repeat flag; the default is a
// fresh press.
void pushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    push(event);
}

TEST_F(DesktopLoop, ContextLossBringsTexturesBackAndTellsTheGameOnce) {
    desktop::DesktopOptions options;
    options.frames = 16;
    options.loseContextAtFrame = 10;
    // Frame 9 is the last but one before the loss at frame 10, and frame 12 comes two frames after
    // it, with four more to run so that a second notice would be counted.
    options.screenshots = {{work_ / "before.png", 9}, {work_ / "after.png", 12}};
    ASSERT_EQ(desktop::runDesktop(launch_, options), 0);

    EXPECT_EQ(probe.recreated, 1);
    EXPECT_EQ(countLines("surface re-created"), 1);
    int width = 0, height = 0, afterWidth = 0, afterHeight = 0;
    std::vector<uint8_t> before = loadRgba(work_ / "before.png", width, height);
    std::vector<uint8_t> after = loadRgba(work_ / "after.png", afterWidth, afterHeight);
    ASSERT_EQ(width, 1136);
    ASSERT_EQ(height, 640);
    ASSERT_EQ(after.size(), before.size());
    desktoptest::expectFramesAgree(before, after, width, height, "before and after the context loss");
    // The pictures themselves are there, not the backdrop or a blank texture:
    // the centre of the test picture is its gradient's middle.
    for (int x : {568, 200}) {
        // Row 320 is the middle one; x 568 is the sprite from the file and x 200 the one made in
        // memory. The backdrop's red is 40 and its green 60, well outside 128 plus or minus 12, so
        // a missing sprite fails here.
        const uint8_t* centre = &after[(std::size_t(320) * width + x) * 4];
        EXPECT_NEAR(centre[0], 128, 12) << "at x " << x;
        EXPECT_NEAR(centre[1], 128, 12) << "at x " << x;
    }
}

TEST_F(DesktopLoop, MouseAndKeysBecomeTouchesAndBackMenu) {
    struct Recorder : TouchHandler, KeyHandler {
        std::vector<std::pair<char, Vec2>> touches;
        int back = 0, menu = 0;
        // Returning true claims the touch; the moves and the release that follow are delivered to
        // the handler that claimed it.
        bool onTouchBegan(Touch* touch) override { touches.push_back({'b', touch->location()}); return true; }
        void onTouchMoved(Touch* touch) override { touches.push_back({'m', touch->location()}); }
        void onTouchEnded(Touch* touch) override { touches.push_back({'e', touch->location()}); }
        void keyBackClicked() override { ++back; }
        void keyMenuClicked() override { ++menu; }
    } recorder;
    probe.everyFrame = [&recorder](unsigned frame) {
        // Everything happens in one frame: the handlers are added first, and the events pushed
        // after them wait in SDL's queue until the next frame begins.
        if (frame != 2) return;
        Director::shared().touchDispatcher().addTargetedHandler(&recorder, 0, true);
        Director::shared().keyDispatcher().addHandler(&recorder);
        // Window pixels, top-left origin; the 1136 x 640 window shows 568 x 320 points.
        pushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 40);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = 110;
        motion.motion.y = 60;
        // The motion event carries its own button state, and this marks it as a drag with the left
        // button.
        motion.motion.state = SDL_BUTTON_LMASK;
        push(motion);
        pushMouseButton(SDL_MOUSEBUTTONUP, 120, 80);
        pushMouseButton(SDL_MOUSEBUTTONUP, 120, 80);  // a release without a press is no touch
        for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) pushKey(back);
        pushKey(SDLK_ESCAPE, true);  // held down: repeats are not new presses
        for (SDL_Keycode menu : {SDLK_F1, SDLK_MENU}) pushKey(menu);
    };
    desktop::DesktopOptions options;
    options.frames = 6;
    ASSERT_EQ(desktop::runDesktop(launch_, options), 0);

    // One press, one move and one release; the second release adds nothing.
    ASSERT_EQ(recorder.touches.size(), 3u);
    EXPECT_EQ(recorder.touches[0].first, 'b');
    // Pixel (100, 40) is 100 / 2 = 50 across and, with y turned to count from the bottom, (640 -
    // 40) / 2 = 300 up. The release at (120, 80) gives 60 and 280 in the same way.
    EXPECT_FLOAT_EQ(recorder.touches[0].second.x, 50);
    EXPECT_FLOAT_EQ(recorder.touches[0].second.y, 300);
    EXPECT_EQ(recorder.touches[1].first, 'm');
    EXPECT_EQ(recorder.touches[2].first, 'e');
    EXPECT_FLOAT_EQ(recorder.touches[2].second.x, 60);
    EXPECT_FLOAT_EQ(recorder.touches[2].second.y, 280);
    // Four key-downs for back were pushed, but the repeated one doesn't count.
    EXPECT_EQ(recorder.back, 3);
    EXPECT_EQ(recorder.menu, 2);
    // The recorder lives on this function's stack, so both dispatchers must let go of it before
    // the test returns.
    Director::shared().touchDispatcher().removeHandler(&recorder);
    Director::shared().keyDispatcher().removeHandler(&recorder);
}

TEST_F(DesktopLoop, FocusLossAndMinimisingAreTheBackground) {
    std::vector<bool> paused;
    probe.everyFrame = [&paused](unsigned frame) {
        // Recorded before this frame's events are pushed. Frames count from 1: the focus loss
        // pushed in frame 2 first shows in frame 3, the gain pushed in 5 ends the pause in 6, and
        // minimising in 7 makes only frame 8 a paused one.
        paused.push_back(Director::shared().isPaused());
        // The file doesn't exist, yet the music counts as playing, so its pause and resumption can
        // be followed without a sound.
        if (frame == 1) Audio::shared().playBackgroundMusic("missing-music.mp3");
        if (frame == 2) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 3) pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already there: no second call
        if (frame == 4) {
            EXPECT_FALSE(Audio::shared().isBackgroundMusicPlaying());
        }
        if (frame == 5) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frame == 7) pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        if (frame == 8) pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    };
    desktop::DesktopOptions options;
    options.frames = 10;
    ASSERT_EQ(desktop::runDesktop(launch_, options), 0);

    // Three events led towards the background, but the minimising in frame 3 found the application
    // there already.
    EXPECT_EQ(probe.background, 2);
    EXPECT_EQ(probe.foreground, 2);
    // Events pushed in frame N's drawing are handled at the start of frame N + 1.
    EXPECT_EQ(paused, (std::vector<bool>{false, false, true, true, true, false, false, true, false, false}));
    EXPECT_TRUE(Audio::shared().isBackgroundMusicPlaying());
    // Audio is a singleton that this fixture doesn't reset, so the music must not stay on for the
    // next test.
    Audio::shared().stopBackgroundMusic();
}

TEST_F(DesktopLoop, ResizingRefitsTheDesignAreaWithLetterbox) {
    Size frameAtEnd, designAtEnd;
    Rect viewportAtEnd;
    probe.everyFrame = [&](unsigned frame) {
        // The loop keeps its window to itself; SDL can name it here because its GL context is
        // current while the frame is drawn.
        if (frame == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 700);
        Director& director = Director::shared();
        // Overwritten in each frame, so the values left are those of the last one, long after the
        // resize has arrived.
        frameAtEnd = director.frameSize();
        designAtEnd = director.winSize();
        viewportAtEnd = director.viewportPixels();
    };
    desktop::DesktopOptions options;
    options.frames = 20;
    options.screenshots = {{work_ / "resized.png", 20}};
    ASSERT_EQ(desktop::runDesktop(launch_, options), 0);

    EXPECT_EQ(frameAtEnd, (Size{1000, 700}));
    EXPECT_EQ(designAtEnd, (Size{568, 320}));  // the screens keep their layout
    // The scale is 1000 / 568, about 1.76, so the design area is 563.4 pixels high and (700 -
    // 563.4) / 2 = 68.3 remain above and below it.
    EXPECT_NEAR(viewportAtEnd.origin.y, (700 - 320 * 1000 / 568.0) / 2, 0.01);
    int width = 0, height = 0;
    std::vector<uint8_t> shot = loadRgba(work_ / "resized.png", width, height);
    ASSERT_EQ(width, 1000);
    ASSERT_EQ(height, 700);
    auto at = [&](int x, int y) { return &shot[(std::size_t(y) * width + x) * 4]; };
    // Row 20 lies inside the upper bar of 68 pixels. The next check reads near the left edge at
    // half height, where 90 is the backdrop's blue.
    EXPECT_EQ(at(500, 20)[0] + at(500, 20)[1] + at(500, 20)[2], 0) << "the bar above the design area is black";
    EXPECT_EQ(at(20, 350)[2], 90) << "the backdrop fills the design area's width";
}

TEST_F(DesktopLoop, ADesignSetByItsHeightFollowsTheResizedWindowAndFullscreenWithNoBars) {
    probe.designByHeight = true;
    int announced = 0;
    // The counter's address is the observer's key. The same address removes it after the run,
    // before the captured variable goes out of scope.
    NotificationCenter::shared().addObserver(&announced, [&announced](Ref*) { ++announced; },
                                             Director::kDesignSizeChanged);
    std::vector<Size> designs;
    probe.everyFrame = [&](unsigned frame) {
        if (frame == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1024, 768);
        if (frame == 12) pushKey(SDLK_F11);
        // Frame 11 sees the plain resize, one frame before F11 is pushed; frame 120 is the last
        // and sees fullscreen.
        if (frame == 11 || frame == 120) designs.push_back(Director::shared().winSize());
    };
    desktop::DesktopOptions options;
    options.frames = 120;  // the X server takes its time to make a window fullscreen
    // Without a window manager Xvfb keeps the GL buffer at the old size after
    // fullscreen, so only the plain resize is looked at in pixels.
    options.screenshots = {{work_ / "resized.png", 11}};
    ASSERT_EQ(desktop::runDesktop(launch_, options), 0);
    NotificationCenter::shared().removeAllObservers(&announced);

    ASSERT_EQ(designs.size(), 2u);
    // The height stays at 320 points and the width follows the window's shape: 1024 * 320 / 768 =
    // 426.67, and 1280 * 320 / 800 = 512 in fullscreen.
    EXPECT_NEAR(designs[0].width, 1024 * 320 / 768.0f, 0.01f);
    EXPECT_EQ(designs[0].height, 320);
    EXPECT_NEAR(designs[1].width, 1280 * 320 / 800.0f, 0.01f) << "fullscreen on the 1280 x 800 server";
    EXPECT_GE(announced, 2) << "at least once for each new size";
    int width = 0, height = 0;
    std::vector<uint8_t> shot = loadRgba(work_ / "resized.png", width, height);
    ASSERT_EQ(width, 1024);
    // Where the letterbox's bars were, the backdrop: the design fills the window.
    for (auto [x, y] : {std::pair{512, 2}, std::pair{512, 765}, std::pair{2, 384}, std::pair{1021, 384}}) {
        // The four points lie 2 or 3 pixels from the middle of each edge. A fixed 568 x 320 design
        // would be 577 pixels high in this window, which would put rows 2 and 765 in black bars.
        const uint8_t* pixel = &shot[(std::size_t(y) * width + x) * 4];
        EXPECT_EQ(pixel[2], 90) << x << "," << y;
    }
}

TEST_F(DesktopLoop, ClosingTheWindowEndsTheRun) {
    unsigned lastFrame = 0;
    // The quit event pushed in frame 3 is handled before frame 4 is drawn, so this hook isn't
    // called again although 100 frames are allowed.
    probe.everyFrame = [&lastFrame](unsigned frame) {
        lastFrame = frame;
        if (frame == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            push(quit);
        }
    };
    desktop::DesktopOptions options;
    options.frames = 100;
    EXPECT_EQ(desktop::runDesktop(launch_, options), 0);
    EXPECT_EQ(lastFrame, 3u);
}

TEST_F(DesktopLoop, F3ShowsTheFrameTimeOverlay) {
    probe.everyFrame = [](unsigned frame) {
        if (frame == 2) pushKey(SDLK_F3);
    };
    desktop::DesktopOptions options;
    options.frames = 40;
    // Frame 1 comes before the key press in frame 2, so it serves as the picture without the
    // overlay.
    options.screenshots = {{work_ / "plain.png", 1}, {work_ / "overlay.png", 40}};
    ASSERT_EQ(desktop::runDesktop(launch_, options), 0);

    int width = 0, height = 0;
    std::vector<uint8_t> plain = loadRgba(work_ / "plain.png", width, height);
    std::vector<uint8_t> overlay = loadRgba(work_ / "overlay.png", width, height);
    ASSERT_EQ(overlay.size(), plain.size());
    // The top-left corner: the backdrop at first, then a dark panel with white digits.
    int darker = 0, white = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 150; ++x) {
            const uint8_t* p = &overlay[(std::size_t(y) * width + x) * 4];
            // Compares blue with the same pixel of the plain picture, so the test needs no exact
            // panel colour. More than half of the 7500 pixels, 3750, have to be darker.
            darker += p[2] < plain[(std::size_t(y) * width + x) * 4 + 2];
            white += p[0] == 255 && p[1] == 255 && p[2] == 255;
        }
    EXPECT_GT(darker, 150 * 50 / 2);
    EXPECT_GT(white, 100);
}

// ----- audio through SDL2_mixer on SDL's dummy sound driver

void writeWave(const fs::path& file) {
    // A tenth of a second of sound.
    const uint32_t samples = 4410, rate = 44100;
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in the machine's own order, which has to be little-endian, as the format
    // demands.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 36 of header and 8820 of samples make 8856.
    out.write("RIFF", 4); u32(36 + samples * 2); out.write("WAVEfmt ", 8);
    // Format chunk of 16 bytes: PCM, one channel, the rate, bytes per second, bytes per frame and
    // bits per sample.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(samples * 2);
    // A sawtooth that repeats every 100 samples and peaks at 99 * 300 = 29700, within a signed
    // 16-bit sample.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 100) * 300));
}

class SdlAudio : public DesktopLoop {
protected:
    void SetUp() override {
        DesktopLoop::SetUp();
        // These tests use Audio without running the loop, so the folder to search is set by hand.
        FileUtils::shared().setSearchRoots({work_ / "assets"});
        writeWave(work_ / "assets/click.wav");
        // Both files can be found but not decoded, which is a different failure from a missing
        // file.
        std::ofstream(work_ / "assets/broken.wav") << "not a sound";
        std::ofstream(work_ / "assets/broken.mp3") << "not music either";
    }
    void TearDown() override {
        // The music stops while there is still a backend to stop it, and the base class comes
        // last, so the log is captured until then.
        Audio::shared().stopBackgroundMusic();
        Audio::shared().setBackend(nullptr);
        Audio::shared().clearHistory();
        DesktopLoop::TearDown();
    }
};

TEST_F(SdlAudio, BrokenAndMissingFilesAreLoggedOnceAndPlayGoesOn) {
    std::unique_ptr<AudioBackend> backend = createSdlAudioBackend();
    ASSERT_NE(backend, nullptr) << "SDL's dummy sound driver should open";
    Audio& audio = Audio::shared();
    audio.setBackend(std::move(backend));

    audio.preloadEffect("click.wav");
    // The second round would log each failure again if it weren't remembered.
    for (int i = 0; i < 2; ++i) {
        audio.playEffect("click.wav");
        audio.playEffect("broken.wav");
        audio.playEffect("nowhere.wav");
        audio.playBackgroundMusic("broken.mp3");
    }
    EXPECT_EQ(countLines("click.wav"), 0);
    EXPECT_EQ(countLines("broken.wav"), 1);
    EXPECT_EQ(countLines("nowhere.wav"), 1);
    EXPECT_EQ(countLines("broken.mp3"), 1);
    // The player's state is the game's, whatever the file: music "plays".
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.25f);
    // Volumes end at 1, so the 2 is cut down.
    audio.setEffectsVolume(2);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudio, NoSoundDeviceIsOneLineAndSilence) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may overwrite what getenv points to; the pointer itself still tells an
    // unset variable from an empty one.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<AudioBackend> backend = createSdlAudioBackend();
    // Restored before the checks, so that later tests open the driver they were started with.
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(backend, nullptr);
    EXPECT_EQ(countLines("no sound device"), 1);
    // Here the backend is null. Audio keeps its own record of what plays, so the music still
    // counts as playing.
    Audio::shared().setBackend(std::move(backend));
    Audio::shared().playBackgroundMusic("broken.mp3");
    EXPECT_TRUE(Audio::shared().isBackgroundMusicPlaying());
}

}  // namespace

// Defined outside the unnamed namespace, because the desktop front end links against it. The
// application keeps no state of its own; that is in probe.
Application* engine::createApplication() { return new TestApplication; }
