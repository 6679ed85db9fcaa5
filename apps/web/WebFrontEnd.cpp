// The browser front end: the game on a canvas's WebGL 1 context. The page's
// script (findiff-web.js) owns the page: it downloads the asset packages,
// mounts the saves, sizes the canvas and turns pointer, key and visibility
// events into the calls exported here; this file owns the game, its frame
// loop and the bridge from the engine's storage and packages to the page.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/probe/Probe.h"
#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/app/HostState.h"
#include "engine/audio/Audio.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/render/gles2/SurfaceRecreation.h"
#include "engine/scene/Director.h"
#include "engine/storage/AssetPackages.h"
#include "engine/storage/UserDefault.h"

namespace {

using engine::Director;

constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kDataFolder = "/data";

// The page's side of the bridge (findiff-web.js defines Module.findiff).
// `names` holds one package name a line; request 0 is a hint nobody waits for.
EM_JS(void, pageFetchPackages, (const char* names, int request), {
    Module.findiff.fetchPackages(UTF8ToString(names).split("\n"), request);
});
EM_JS(void, pagePersistSaves, (), { Module.findiff.persistSaves(); });
EM_JS(void, pageFrameDrawn, (int frame, double milliseconds), { Module.findiff.frameDrawn(frame, milliseconds); });

void* glProc(const char* name) { return emscripten_webgl_get_proc_address(name); }

class WebGame {
public:
    bool start(int width, int height, bool fixedStep, const std::string& firstScene, const std::string& systemLanguage) {
        if (fixedStep) host_.setFixedStep(engine::HostState::kFrameExactStep);
        if (!openContext()) return false;
        engine::Audio::shared().setBackend(engine::createWebAudioBackend());
        engine::UserDefault::shared().setFlushListener([] { pagePersistSaves(); });
        engine::AssetPackages::shared().setFetcher(
            [this](const std::vector<std::string>& packages, engine::AssetPackages::Ready ready) {
                fetch(packages, std::move(ready));
            });
        engine::LaunchOptions options;
        options.assetsFolder = kAssetsFolder;
        options.dataFolder = kDataFolder;
        options.windowSize = {float(width), float(height)};
        options.firstScene = firstScene;
        options.systemLanguage = systemLanguage;
        std::string error;
        app_ = engine::launchApplication(options, error);
        if (!app_) {
            std::fprintf(stderr, "findiff: %s\n", error.c_str());
            return false;
        }
        engine::FrameStep::attachMessageBoxes();
        lastTime_ = emscripten_get_now() / 1000;
        emscripten_set_main_loop_arg([](void* self) { static_cast<WebGame*>(self)->frame(); }, this, 0, false);
        return true;
    }

    void resize(int width, int height) {
        if (width > 0 && height > 0) Director::shared().setFrameSize({float(width), float(height)});
    }

    void touch(int phase, int id, float x, float y) {
        if (phase < 0 || phase > 3) return;
        Director::shared().touchDispatcher().handleWindowTouch(static_cast<engine::TouchPhase>(phase), id, {x, y});
    }

    void key(int which) {
        Director::shared().keyDispatcher().dispatch(which == 1 ? engine::Key::Menu : engine::Key::Back);
    }

    // A hidden page and a viewport standing upright each keep the game in the
    // background (its clock stopped) until both have passed.
    void setHidden(bool hidden) {
        setAway(engine::HostState::AwayReason::Hidden, hidden, hidden ? "web: the page is hidden" : "web: the page is shown again");
    }
    void setUpright(bool upright) {
        setAway(engine::HostState::AwayReason::Upright, upright,
                upright ? "web: the viewport stands upright; the game waits" : "web: the viewport lies landscape again");
    }

    void packageReady(int request) { ready_.push_back(request); }
    // The player left the download (Back): its waiter never runs.
    void packageCancelled(int request) { pending_.erase(request); }

    // What the running screen shows, as probe::stateLine writes it, for tests.
    const char* stateLine() {
        stateLine_ = probe::stateLine();
        return stateLine_.c_str();
    }

    // Stops stepping at `frame` (0 goes on), so a test can look at one moment.
    void holdAt(unsigned frame) { holdAt_ = frame; }
    unsigned frameCount() const { return frame_; }

private:
    void setAway(engine::HostState::AwayReason reason, bool away, const char* what) {
        if (!app_ || host_.isAway(reason) == away) return;
        engine::log("%s", what);
        host_.setAway(*app_, reason, away);
    }

    void fetch(const std::vector<std::string>& packages, engine::AssetPackages::Ready ready) {
        std::string names;
        for (const std::string& package : packages) names += (names.empty() ? "" : "\n") + package;
        int request = 0;
        if (ready) {
            request = nextRequest_++;
            pending_[request] = std::move(ready);
        }
        pageFetchPackages(names.c_str(), request);
    }

    bool openContext() {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.alpha = false;
        attributes.depth = false;
        attributes.stencil = false;
        attributes.antialias = false;
        attributes.majorVersion = 1;
        context_ = emscripten_webgl_create_context("#canvas", &attributes);
        if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
            std::fprintf(stderr, "findiff: this browser gives no WebGL context\n");
            return false;
        }
        enableExtensions();
        std::string error;
        if (!renderer_.initialize(glProc, error)) {
            std::fprintf(stderr, "findiff: cannot draw with WebGL: %s\n", error.c_str());
            return false;
        }
        engine::log("web: drawing with %s", renderer_.contextVersion().c_str());
        emscripten_set_webglcontextlost_callback("#canvas", this, false, [](int, const void*, void* self) -> EM_BOOL {
            static_cast<WebGame*>(self)->contextLost();
            return true;  // the browser may restore it
        });
        emscripten_set_webglcontextrestored_callback("#canvas", this, false, [](int, const void*, void* self) -> EM_BOOL {
            static_cast<WebGame*>(self)->contextRestored();
            return true;
        });
        return true;
    }

    // The renderer draws with 32-bit indices, an extension in WebGL 1. Emscripten
    // turns it on for a new context but not for a restored one.
    void enableExtensions() { emscripten_webgl_enable_extension(context_, "OES_element_index_uint"); }

    // The game goes on stepping while the context is gone; nothing is drawn.
    void contextLost() {
        engine::log("web: the WebGL context is lost");
        renderer_.contextLost();
        lost_ = true;
    }

    // The same canvas gives the context back: shaders, textures and the game's screens are made again.
    void contextRestored() {
        engine::log("web: the WebGL context is back");
        emscripten_webgl_make_context_current(context_);
        enableExtensions();
        std::string error;
        if (!engine::recreateGlSurface(renderer_, glProc, engine::Application::tellSurfaceRecreated, error))
            std::fprintf(stderr, "findiff: cannot draw on the restored WebGL context: %s\n", error.c_str());
        lost_ = false;
    }

    void frame() {
        runReadyPackages();
        const double now = emscripten_get_now() / 1000;
        const double elapsed = now - lastTime_;
        lastTime_ = now;
        if (!holdAt_ || frame_ < holdAt_) {
            if (!frames_.advance(host_.step(elapsed))) {
                emscripten_cancel_main_loop();
                Director::shared().end();
                return;
            }
            ++frame_;
        }
        if (!lost_) frames_.present(renderer_);
        pageFrameDrawn(static_cast<int>(frame_), emscripten_get_now() - now * 1000);
    }

    // A package's files arrived: its waiter runs at the start of a frame, as input does.
    void runReadyPackages() {
        while (!ready_.empty()) {
            const int request = ready_.front();
            ready_.pop_front();
            auto found = pending_.find(request);
            if (found == pending_.end()) continue;
            engine::AssetPackages::Ready ready = std::move(found->second);
            pending_.erase(found);
            ready();
        }
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    engine::GlRenderer renderer_;
    engine::FrameStep frames_;
    std::unique_ptr<engine::Application> app_;
    engine::HostState host_;
    bool lost_ = false;
    double lastTime_ = 0;
    unsigned frame_ = 0;
    unsigned holdAt_ = 0;
    int nextRequest_ = 1;
    std::map<int, engine::AssetPackages::Ready> pending_;
    std::deque<int> ready_;
    std::string stateLine_;
};

WebGame& game() {
    static WebGame instance;
    return instance;
}

}  // namespace

extern "C" {

// `systemLanguage`: the browser's first language (navigator.languages), as a desktop's LANG.
EMSCRIPTEN_KEEPALIVE int findiff_start(int width, int height, int fixedStep, const char* firstScene,
                                       const char* systemLanguage) {
    return game().start(width, height, fixedStep != 0, firstScene ? firstScene : "", systemLanguage ? systemLanguage : "")
               ? 1
               : 0;
}
EMSCRIPTEN_KEEPALIVE void findiff_resize(int width, int height) { game().resize(width, height); }
EMSCRIPTEN_KEEPALIVE void findiff_touch(int phase, int id, float x, float y) { game().touch(phase, id, x, y); }
EMSCRIPTEN_KEEPALIVE void findiff_key(int which) { game().key(which); }
EMSCRIPTEN_KEEPALIVE void findiff_set_hidden(int hidden) { game().setHidden(hidden != 0); }
// 1 while the viewport is taller than wide (the page shows its "turn your device" picture).
EMSCRIPTEN_KEEPALIVE void findiff_set_upright(int upright) { game().setUpright(upright != 0); }
EMSCRIPTEN_KEEPALIVE const char* findiff_state_line() { return game().stateLine(); }
EMSCRIPTEN_KEEPALIVE void findiff_package_ready(int request) { game().packageReady(request); }
EMSCRIPTEN_KEEPALIVE void findiff_package_cancelled(int request) { game().packageCancelled(request); }
EMSCRIPTEN_KEEPALIVE void findiff_sounds_arrived() { engine::Audio::shared().startMissingMusic(); }
// 1 when the saves could not be read at start and were moved aside (the page tells the player).
EMSCRIPTEN_KEEPALIVE int findiff_saves_set_aside() { return engine::UserDefault::shared().setAsidePath().empty() ? 0 : 1; }
// A message box over the game, in the game's own drawing (texts from the page's language table).
EMSCRIPTEN_KEEPALIVE void findiff_message_box(const char* text, const char* title) {
    engine::messageBox(text ? text : "", title ? title : "");
}
EMSCRIPTEN_KEEPALIVE void findiff_hold_at(int frame) { game().holdAt(frame > 0 ? unsigned(frame) : 0); }
EMSCRIPTEN_KEEPALIVE int findiff_texture_count() { return static_cast<int>(engine::TextureCache::shared().count()); }
// Logs every cached texture, one line each (tests look for pictures that should be gone).
EMSCRIPTEN_KEEPALIVE void findiff_log_textures() { engine::TextureCache::shared().dumpCachedTextureInfo(); }

}  // extern "C"

// The page starts the game (findiff_start) once its packages and saves are in place.
int main() { return 0; }
