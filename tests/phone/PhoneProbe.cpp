// A test-only JNI library loaded beside libfindiff.so, in the role of what a
// phone has around the library: an EGL context without a window (a Mesa
// pbuffer on the surfaceless platform, drawn by llvmpipe) made current on the
// calling thread, as GLSurfaceView makes one on its renderer thread; and
// views into the engine for the Java test to check what the entries did. Its
// engine and game symbols resolve to libfindiff.so, so both share the same
// director, caches and front end. The software renderer, which the library
// does not carry, comes from the engine archive into this library alone.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <jni.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "addon/NodeServices.h"
#include "apps/phone/PhoneFrontEnd.h"
#include "engine/audio/Audio.h"
#include "engine/base/NotificationCenter.h"
#include "engine/jni/JniHelper.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/FrameCompare.h"
#include "tests/support/JniProbe.h"

namespace {

struct Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

struct ProbeState {
    Egl egl;
    std::string eglError;
    std::vector<std::string> logLines;
    int foregroundPosts = 0;
    std::map<const engine::Texture*, unsigned> revisions;
};

ProbeState& state() {
    static ProbeState probe;
    return probe;
}

const char kObserver = 0;

using probe::text;

bool eglFailed(const char* what) {
    char line[128];
    std::snprintf(line, sizeof line, "%s failed (EGL error 0x%x)", what, static_cast<unsigned>(eglGetError()));
    state().eglError = line;
    return false;
}

bool openDisplay(Egl& egl) {
    if (egl.display != EGL_NO_DISPLAY) return true;
    egl.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl.display == EGL_NO_DISPLAY) return eglFailed("eglGetPlatformDisplay(surfaceless)");
    if (!eglInitialize(egl.display, nullptr, nullptr)) return eglFailed("eglInitialize");
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(egl.display, attributes, &egl.config, 1, &count) || count < 1)
        return eglFailed("eglChooseConfig(pbuffer, ES 2.0, RGBA8)");
    return eglBindAPI(EGL_OPENGL_ES_API) || eglFailed("eglBindAPI");
}

// A new GL ES 2.0 context and a pbuffer of the size, current on this thread.
bool makeContext(int width, int height) {
    Egl& egl = state().egl;
    if (!openDisplay(egl)) return false;
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    egl.surface = eglCreatePbufferSurface(egl.display, egl.config, size);
    if (egl.surface == EGL_NO_SURFACE) return eglFailed("eglCreatePbufferSurface");
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl.context = eglCreateContext(egl.display, egl.config, EGL_NO_CONTEXT, version);
    if (egl.context == EGL_NO_CONTEXT) return eglFailed("eglCreateContext(ES 2.0)");
    return eglMakeCurrent(egl.display, egl.surface, egl.surface, egl.context) || eglFailed("eglMakeCurrent");
}

// The context and its surface destroyed, as a phone does in the background.
void loseContext() {
    Egl& egl = state().egl;
    if (egl.display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl.context != EGL_NO_CONTEXT) eglDestroyContext(egl.display, egl.context);
    if (egl.surface != EGL_NO_SURFACE) eglDestroySurface(egl.display, egl.surface);
    egl.context = EGL_NO_CONTEXT;
    egl.surface = EGL_NO_SURFACE;
}

engine::Node* screen() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene || scene->isTransition()) return nullptr;
    return scene->getChildByTag(1);
}

bool writePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height) {
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

jstring newString(JNIEnv* env, const std::string& value) { return engine::jni::newString(env, value); }

}  // namespace

#define PROBE(type, name) extern "C" JNIEXPORT type JNICALL Java_com_quenlark_findiff_PhoneProbe_##name

PROBE(jboolean, vmHandedOver)(JNIEnv*, jclass) { return engine::jni::javaVM() != nullptr; }

// Captures the log, counts "event_come_to_foreground" and fixes the frame step
// at 1/60 s, so frame N is the same moment in every run.
PROBE(void, prepare)(JNIEnv*, jclass) {
    probe::forwardLog(state().logLines);
    engine::NotificationCenter::shared().addObserver(
        &kObserver, [](engine::Ref*) { ++state().foregroundPosts; }, "event_come_to_foreground");
    phone::PhoneFrontEnd::shared().setFixedStep(1.0 / 60);
}

PROBE(jboolean, makeContext)(JNIEnv*, jclass, jint width, jint height) { return makeContext(width, height); }
PROBE(void, loseContext)(JNIEnv*, jclass) { loseContext(); }
PROBE(jstring, contextError)(JNIEnv* env, jclass) { return newString(env, state().eglError); }

PROBE(jobjectArray, takeLog)(JNIEnv* env, jclass) { return probe::takeLines(env, state().logLines); }

PROBE(jint, foregroundPosts)(JNIEnv*, jclass) { return state().foregroundPosts; }
PROBE(jfloat, designWidth)(JNIEnv*, jclass) { return engine::Director::shared().winSize().width; }
PROBE(jfloat, designHeight)(JNIEnv*, jclass) { return engine::Director::shared().winSize().height; }
PROBE(jfloat, frameWidth)(JNIEnv*, jclass) { return engine::Director::shared().frameSize().width; }
PROBE(jfloat, frameHeight)(JNIEnv*, jclass) { return engine::Director::shared().frameSize().height; }
PROBE(jboolean, directorPaused)(JNIEnv*, jclass) { return engine::Director::shared().isPaused(); }
PROBE(jboolean, musicPlaying)(JNIEnv*, jclass) { return engine::Audio::shared().isBackgroundMusicPlaying(); }
PROBE(jint, touchesDown)(JNIEnv*, jclass) {
    return static_cast<jint>(engine::Director::shared().touchDispatcher().touchesDown());
}

PROBE(jint, storedInteger)(JNIEnv* env, jclass, jstring key) {
    return engine::UserDefault::shared().getInteger(text(env, key), 0);
}

// The running screen's description name ("CoverLayer"); "" during a transition.
PROBE(jstring, screenName)(JNIEnv* env, jclass) {
    engine::Node* layer = screen();
    return newString(env, layer ? layer->nodeName() : "");
}

// The centre of the screen's node at a tag path, in surface pixels (top-left
// origin), where a finger would press it; null when there is no such node.
PROBE(jfloatArray, pixelsOf)(JNIEnv* env, jclass, jstring tagPath) {
    engine::Node* layer = screen();
    engine::Node* node = layer ? NodeServices::getChildByTagPath(*layer, text(env, tagPath)) : nullptr;
    if (!node) return nullptr;
    const engine::Director& director = engine::Director::shared();
    engine::Rect box = NodeServices::worldBoundingBox(*node);
    engine::Rect viewport = director.viewportPixels();
    jfloat pixels[2] = {viewport.origin.x + (box.origin.x + box.size.width / 2) * director.scaleX(),
                        viewport.origin.y + (director.winSize().height - box.origin.y - box.size.height / 2) *
                                                director.scaleY()};
    jfloatArray array = env->NewFloatArray(2);
    env->SetFloatArrayRegion(array, 0, 2, pixels);
    return array;
}

PROBE(jint, cachedTextures)(JNIEnv*, jclass) { return static_cast<jint>(engine::TextureCache::shared().count()); }
PROBE(jint, glTextures)(JNIEnv*, jclass) {
    return static_cast<jint>(phone::PhoneFrontEnd::shared().renderer().textureCount());
}

// The pictures the frame just drawn samples (what the context must hold).
PROBE(jint, texturesInFrame)(JNIEnv*, jclass) {
    std::set<const engine::Texture*> drawn;
    for (const engine::DrawCommand& command : phone::PhoneFrontEnd::shared().frames().list().commands())
        if (command.texture && command.texture->pixels()) drawn.insert(command.texture);
    return static_cast<jint>(drawn.size());
}

PROBE(void, rememberTextureRevisions)(JNIEnv*, jclass) {
    state().revisions.clear();
    engine::TextureCache::shared().forEach(
        [](const engine::Texture& texture) { state().revisions[&texture] = texture.revision(); });
}

// How many remembered textures are still cached but decoded again since.
PROBE(jint, texturesDecodedAgain)(JNIEnv*, jclass) {
    int again = 0;
    engine::TextureCache::shared().forEach([&again](const engine::Texture& texture) {
        auto remembered = state().revisions.find(&texture);
        if (remembered != state().revisions.end() && remembered->second != texture.revision()) ++again;
    });
    return again;
}

// The frame just drawn, read back from the context, against the software
// renderer's drawing of the same draw list; both written as PNGs under
// `prefix`. "" when they agree within the renderer tests' tolerance, else why not.
PROBE(jstring, compareWithSoftware)(JNIEnv* env, jclass, jstring prefix) {
    phone::PhoneFrontEnd& frontEnd = phone::PhoneFrontEnd::shared();
    std::vector<uint8_t> gl;
    frontEnd.renderer().readPixels(gl);
    engine::SoftwareRenderer software;
    if (!engine::FrameStep::present(software, frontEnd.frames().list()))
        return newString(env, "the software renderer cannot take the frame's size");
    const int width = software.width(), height = software.height();
    std::vector<uint8_t> drawn(software.pixels(), software.pixels() + std::size_t(width) * height * 4);
    std::string base = text(env, prefix);
    if (!writePng(base + "-gl.png", gl, frontEnd.renderer().width(), frontEnd.renderer().height()) ||
        !writePng(base + "-software.png", drawn, width, height))
        return newString(env, "cannot write the frames under " + base);
    framecompare::FrameDifference difference = framecompare::compareFrames(drawn, gl, width, height);
    if (framecompare::framesAgree(difference)) return newString(env, "");
    char line[160];
    std::snprintf(line, sizeof line, "%.4f%% of pixels differ by more than %d, mean %.3f; ",
                  difference.differingShare * 100, framecompare::kFrameThreshold, difference.meanDifference);
    return newString(env, line + difference.where);
}
