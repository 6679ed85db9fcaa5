// A test-only JNI library loaded beside libfindiff.so: it prepares the
// folders the platform would and lets the Java test observe what the
// surface entry did. Its engine symbols resolve to libfindiff.so, so both
// share the same singletons.
#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/jni/JniHelper.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/JniProbe.h"

namespace {

// Lets a Java test drive and observe the engine through native functions. prepare points files and
// storage at a folder and starts recording log lines and foreground notices. The other functions
// return those records or read the engine's singletons directly. The records live in one static
// object for the life of the process, and they stay empty until prepare has run.
struct ProbeState {
    std::vector<std::string> logLines;
    int foregroundPosts = 0;
};

ProbeState& state() {
    static ProbeState probe;
    return probe;
}

// Only the address matters: it identifies the observer to the notification centre, and the value
// is never read.
const char kObserver = 0;

using probe::text;

}  // namespace

// PROBE(jint, storedInteger) defines Java_com_quenlark_findiff_SurfaceProbe_storedInteger. The JVM
// finds native functions by this name, so the package, class and method must match the Java side,
// and extern "C" keeps C++ from changing it.
#define PROBE(type, name) JNIEXPORT type JNICALL Java_com_quenlark_findiff_SurfaceProbe_##name

extern "C" {

PROBE(jboolean, vmHandedOver)(JNIEnv*, jclass) { return engine::jni::javaVM() != nullptr; }

PROBE(void, prepare)(JNIEnv* env, jclass, jstring folder) {
    std::string root = text(env, folder);
    engine::FileUtils::shared().setSearchRoots({root});
    engine::UserDefault::shared().open(root + "/UserDefault.xml");
    probe::forwardLog(state().logLines);
    engine::NotificationCenter::shared().addObserver(
        &kObserver, [](engine::Ref*) { ++state().foregroundPosts; }, "event_come_to_foreground");
}

PROBE(jobjectArray, takeLog)(JNIEnv* env, jclass) { return probe::takeLines(env, state().logLines); }

PROBE(jint, foregroundPosts)(JNIEnv*, jclass) { return state().foregroundPosts; }
PROBE(jfloat, designWidth)(JNIEnv*, jclass) { return engine::Director::shared().winSize().width; }
PROBE(jfloat, designHeight)(JNIEnv*, jclass) { return engine::Director::shared().winSize().height; }

PROBE(jint, storedInteger)(JNIEnv* env, jclass, jstring key) {
    // A key that was never stored reads as 0, just like a stored zero.
    return engine::UserDefault::shared().getInteger(text(env, key), 0);
}

PROBE(jint, texturePixelWidth)(JNIEnv* env, jclass, jstring file) {
    engine::Texture* texture = engine::TextureCache::shared().addImage(text(env, file));
    // -1 stands for an image that could not be loaded, since no texture has a negative width.
    return texture ? texture->pixelWidth() : -1;
}

PROBE(jstring, screenName)(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    // Without a running scene, or a child with tag 1, the result is an empty string and not a Java
    // null.
    engine::Node* layer = scene ? scene->getChildByTag(1) : nullptr;
    return engine::jni::newString(env, layer ? layer->nodeName() : "");
}

}  // extern "C"
