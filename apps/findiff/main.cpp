// findiff: parses the command line, prepares the engine and hosts the game in
// a front end: the desktop window when one is built and asked for, else the
// headless runner. Exit codes: 0 success, 1 failure at run time, 2 bad arguments.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

#include <climits>
#include <memory>
#include <random>

#include "addon/GameLanguage.h"
#include "apps/autoplay/Bot.h"
#include "apps/findiff/CommandLine.h"
#include "apps/headless/HeadlessRunner.h"
#include "Classes/probe/Probe.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#if FINDIFF_HAVE_DESKTOP
#include "apps/findiff/JavaSide.h"
#include "apps/desktop/DesktopFrontEnd.h"
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadArguments = 2;

// A path that is missing or cannot be examined counts as no folder; the error_code overload
// reports such cases without throwing.
bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Beside an installed program, else where the build put them.
fs::path defaultAssetsFolder(const char* program) {
    std::error_code error;
    // The running program's real path, links resolved; if that cannot be read, the path it was
    // started by stands in. For /opt/bin/findiff the candidates are /opt/bin/assets and
    // /opt/share/findiff/assets, and the build's folder is returned unchecked when neither exists.
    fs::path self = fs::canonical("/proc/self/exe", error);
    if (error) self = fs::absolute(program, error);
    for (const fs::path& candidate : {self.parent_path() / "assets", self.parent_path() / "../share/findiff/assets"})
        if (isFolder(candidate)) return candidate.lexically_normal();
    return FINDIFF_BUILT_ASSETS_DIR;
}

// $XDG_DATA_HOME/findiff, else ~/.local/share/findiff, else the working folder.
fs::path defaultDataFolder() {
    // A variable that is set but empty counts as unset; otherwise the folder would become the
    // relative path "findiff".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "findiff";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/findiff";
    return fs::current_path() / "findiff-data";
}

// The bot of --autoplay with the tour it was asked for, or null without --autoplay.
std::unique_ptr<autoplay::Bot> makeBot(const CommandLine& line) {
    if (!line.autoplay.enabled) return nullptr;
    std::vector<autoplay::Target> tour;
    if (line.play)
        tour = autoplay::tourFrom(*line.play, line.autoplay.levels);
    else
        tour = autoplay::namedTour(line.autoplay.tour);
    // main has filled in the seed by now whenever autoplay is on, so the 0 is not used on that
    // path.
    return std::make_unique<autoplay::Bot>(line.autoplay, std::move(tour), line.seed.value_or(0), stdout);
}

// A fresh folder for the bot's saved progress, so that a run starts from a new
// game and never touches the player's own; removed when the run ends.
struct ScratchDataFolder {
    fs::path path;
    ~ScratchDataFolder() {
        std::error_code ignored;
        // The path stays empty until make succeeds, so a run that uses the player's own or a given
        // folder removes nothing.
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    bool make(std::string& error) {
        std::string pattern = (fs::temp_directory_path() / "findiff-autoplay-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder's name
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a folder for the bot's saved progress in " + fs::temp_directory_path().string();
            return false;
        }
        path = pattern;
        return true;
    }
};

// Opens the record and loads the script before the game launches, so a bad path ends the program
// early. The recorder is declared outside the branch because the callback holds it by reference
// during the run. A bot's verdict becomes the exit code unless the run itself had an error.
int runHeadless(const CommandLine& line, autoplay::Bot* bot) {
    headless::RunOptions options;
    // Without a given count a bot plays until its callback returns false or the director ends,
    // rather than stopping at the default of 600.
    options.frames = bot && !line.frameCountGiven ? UINT_MAX : line.frames;
    options.screenshots = line.screenshots;
    options.writeScreenshot = headless::defaultScreenshotWriter();
    headless::ScriptRecorder recorder;
    if (!line.recordFile.empty()) {
        if (!recorder.open(line.recordFile, bot ? "findiff --autoplay" : "findiff --headless")) {
            std::fprintf(stderr, "findiff: cannot write the input record %s\n", line.recordFile.c_str());
            return kExitFailure;
        }
        options.onDelivered = [&recorder](const headless::InputEvent& event) { recorder.record(event); };
    }
    if (bot) {
        options.live = [bot](unsigned frame, std::vector<headless::InputEvent>& events) { return bot->frame(frame, events); };
        options.paced = !line.autoplay.fast;
    }
    if (!line.scriptFile.empty()) {
        std::string error;
        auto script = headless::loadScript(line.scriptFile, error);
        if (!script) {
            std::fprintf(stderr, "findiff: %s\n", error.c_str());
            return kExitBadArguments;
        }
        options.script = std::move(*script);
    }
    std::string error;
    auto application = engine::launchApplication(line.launch, error);
    if (!application) {
        std::fprintf(stderr, "findiff: %s\n", error.c_str());
        return kExitFailure;
    }
    headless::RunResult result = headless::run(options);
    if (!line.recordFile.empty()) recorder.note(result.framesRun, "the run ended after this frame");
    if (bot) {
        engine::Director::shared().end();
        // finish runs even after a failed screenshot, but that failure then decides the exit code.
        const int verdict = bot->finish();
        if (!result.ok()) std::fprintf(stderr, "findiff: %s\n", result.error.c_str());
        return result.ok() ? verdict : kExitFailure;
    }
    std::string scene = line.play ? "the play scene"
                        : line.launch.firstScene.empty() ? "the configured first scene"
                                                         : "scene " + line.launch.firstScene;
    std::printf("findiff: ran %s for %u frames headless at %.0fx%.0f pixels (%u scripted events, %u screenshots)%s\n",
                scene.c_str(), result.framesRun, line.launch.windowSize.width, line.launch.windowSize.height,
                result.eventsDelivered, result.screenshotsWritten,
                result.directorEnded ? "; the game ended itself" : "");
    engine::Director::shared().end();
    if (!result.ok()) {
        std::fprintf(stderr, "findiff: %s\n", result.error.c_str());
        return kExitFailure;
    }
    return 0;
}

#if FINDIFF_HAVE_DESKTOP
// --log-state: the probe's line, printed when it differs from the last one.
std::function<void(unsigned)> stateLogger() {
    // The last line shown lives inside the closure, so it is remembered from frame to frame;
    // mutable lets the call change it.
    return [shown = std::string()](unsigned) mutable {
        std::string line = probe::stateLine();
        if (line == shown) return;
        shown = std::move(line);
        std::printf("findiff state: %s\n", shown.c_str());
        std::fflush(stdout);
    };
}

// The engine is prepared first, then the Java side schedules its pump, then the window's loop
// runs. The result of starting the Java side is ignored because the game runs without it too.
int runWindow(const CommandLine& line, autoplay::Bot* bot) {
    std::string error;
    if (!engine::prepareEngine(line.launch, error)) {
        std::fprintf(stderr, "findiff: %s\n", error.c_str());
        return kExitFailure;
    }
    desktop::DesktopOptions options;
    // The default of 600 is for headless runs; here a count that was not given is passed as 0.
    options.frames = line.frameCountGiven ? line.frames : 0;
    options.loseContextAtFrame = line.loseContextAtFrame;
    options.recordFile = line.recordFile;
    for (const auto& shot : line.screenshots) options.screenshots.push_back({shot.file, shot.frame});
    if (bot) options.live = [bot](unsigned frame, std::vector<headless::InputEvent>& events) { return bot->frame(frame, events); };
    if (line.logState) options.afterFrame = stateLogger();
    startDesktopJavaSide(line.noJava);
    const int code = desktop::runDesktop(line.launch, options);
    if (!bot) return code;
    const int verdict = bot->finish();
    // A failure of the window itself outranks the bot's verdict: code 1 with verdict 0 gives 1,
    // while code 0 passes the verdict on.
    return code ? code : verdict;
}

// Without a display the run is headless; screenshots of a few of its frames
// (the first, a quarter, half and the last) show what a window would have.
void addFallbackScreenshots(CommandLine& line) {
    fs::path folder = FINDIFF_SCREENSHOT_DIR;
    std::error_code error;
    fs::create_directories(folder, error);
    // For 600 frames this gives 1, 150, 300 and 600. For 3 it gives 1, 0, 1 and 3: the 0 is
    // skipped, since frames are numbered from 1, and the second 1 is dropped by the file name
    // check below.
    for (unsigned frame : {1u, line.frames / 4, line.frames / 2, line.frames}) {
        if (frame == 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05u.png", frame);
        std::string file = (folder / name).string();
        bool taken = std::any_of(line.screenshots.begin(), line.screenshots.end(),
                                 [&](const auto& shot) { return shot.file == file; });
        if (!taken) line.screenshots.push_back({file, frame});
    }
    std::printf("findiff: screenshots of what it shows go to %s/\n", folder.c_str());
    std::fflush(stdout);  // before the game's log lines on standard error
}
#endif

}  // namespace

// Settles what the launch needs before choosing a front end: folders, language, first level, seed,
// then the bot. Later steps read what earlier ones wrote into line, so their order matters.
int main(int argc, char** argv) {
    std::string error;
    auto line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "findiff: %s\n%s", error.c_str(), usageText().c_str());
        return kExitBadArguments;
    }
    if (line->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (line->assetsGiven && !isFolder(line->launch.assetsFolder)) {
        std::fprintf(stderr, "findiff: --assets %s is not a folder\n", line->launch.assetsFolder.c_str());
        return kExitBadArguments;
    }
    // Resource lookups join names to this root more than once; a relative root would be joined twice.
    if (line->assetsGiven) line->launch.assetsFolder = fs::absolute(line->launch.assetsFolder).lexically_normal();
    if (!line->assetsGiven) line->launch.assetsFolder = defaultAssetsFolder(argv[0]);
    if (!line->dataFolderGiven) line->launch.dataFolder = defaultDataFolder();
    line->launch.systemLanguage = GameLanguage::desktopLocale();
    if (line->play) line->launch.afterLaunch = [request = *line->play] { play::openPlay(request); };
    // Declared before bot, so it is destroyed after it: the folder goes only once the run is over
    // and the bot is gone.
    ScratchDataFolder scratch;
    if (line->autoplay.enabled) {
        // Set before the two uses below, so the engine's random draws and the bot get the same
        // seed.
        if (!line->seed) line->seed = std::random_device{}();  // printed in the summary, to replay the run
        if (!line->dataFolderGiven) {
            if (!scratch.make(error)) {
                std::fprintf(stderr, "findiff: %s\n", error.c_str());
                return kExitFailure;
            }
            line->launch.dataFolder = scratch.path;
        }
    }
    // Done before either front end starts the game, so draws made during the launch are
    // reproducible too.
    if (line->seed) engine::seedArc4random(*line->seed);
    std::unique_ptr<autoplay::Bot> bot = makeBot(*line);

    if (!line->launch.headless) {
#if FINDIFF_HAVE_DESKTOP
        std::string reason;
        // A window run returns here; what follows is reached only when no window can be opened.
        if (desktop::canOpenWindow(reason)) return runWindow(*line, bot.get());
        if (bot)
            std::fprintf(stderr, "findiff: no window can be opened here (%s); the bot plays headless\n", reason.c_str());
        else
            std::printf("findiff: no window can be opened here (%s); running headless for %u frames\n", reason.c_str(),
                        line->frames);
        // A bot's run has no fixed length unless a count was given, so line.frames would not tell
        // where its half or its end is.
        if (!bot) addFallbackScreenshots(*line);
#else
        std::printf("findiff: this build has no window front end; running headless for %u frames\n", line->frames);
#endif
        // runHeadless hands line.launch to the engine, so the flag must be true by then.
        line->launch.headless = true;
    }
    return runHeadless(*line, bot.get());
}
