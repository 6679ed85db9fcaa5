// A test-only JNI library loaded beside libfindiff.so: it lets the Java test
// drive the business facade and observe what the game's side saw (log lines,
// notifications, message boxes, stored values). Its engine and game symbols
// resolve to libfindiff.so, so both share the same singletons.
#include <jni.h>

#include <string>
#include <vector>

#include "Classes/bridge/BusinessBridge.h"
#include "Classes/bridge/BusinessNames.h"
#include "Classes/bridge/Click.h"
#include "Classes/bridge/ScoreWall.h"
#include "engine/base/Log.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/core/Value.h"
#include "engine/jni/JniHelper.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/JniProbe.h"

namespace {

// What the game's side reported since the start. The handlers and the log forwarder append to it,
// and the take functions hand it to Java.
struct ProbeState {
    std::vector<std::string> logLines;
    std::vector<std::string> purchased;
    std::vector<std::string> failed;
};

// The static is built on first use and lives until the process ends, so handlers that run long
// after the call that registered them still have a place to write.
ProbeState& state() {
    static ProbeState probe;
    return probe;
}

// The stand-in for the shop: the target of BBPurchaseProduct.
const char kShop = 0;

using probe::text;
using probe::takeLines;

// A null object and one of another type both end up as "<no string>", because dynamic_cast gives
// null for either. The delivery is thus still counted.
void recordPayload(std::vector<std::string>& into, engine::Ref* object) {
    auto* payload = dynamic_cast<engine::String*>(object);
    into.push_back(payload ? payload->str() : "<no string>");
}

// Keeps a Java string's text alive for a call that takes a C string (null stays null).
struct OptionalText {
    // In the initialisers "value" means the parameter, not the member of the same name. The flag
    // is kept apart from the text because an empty Java string and null must stay distinguishable.
    OptionalText(JNIEnv* env, jstring value) : present(value != nullptr), value(text(env, value)) {}
    // The pointer belongs to this object, so the object must outlive the call that uses it.
    const char* get() const { return present ? value.c_str() : nullptr; }
    bool present;
    std::string value;
};

}  // namespace

// The Java VM finds a native method by this exact pattern of package, class and method name.
// Renaming the Java class or a method without changing this breaks the lookup, and extern "C"
// keeps the names unmangled.
#define PROBE(type, name) JNIEXPORT type JNICALL Java_com_quenlark_business_BridgeProbe_##name

extern "C" {

// Must come before the other calls: it opens the storage file they read and write, and starts the
// recording of log lines.
PROBE(void, start)(JNIEnv* env, jclass, jstring storageFile) {
    engine::UserDefault::shared().open(text(env, storageFile));
    // The game's Chinese texts, from the source tree.
    engine::FileUtils::shared().setSearchRoots({FINDIFF_SOURCE_DIR "/assets"});
    probe::forwardLog(state().logLines);
}

PROBE(jobjectArray, takeLog)(JNIEnv* env, jclass) { return takeLines(env, state().logLines); }
PROBE(jobjectArray, takePurchased)(JNIEnv* env, jclass) { return takeLines(env, state().purchased); }

// Turns each waiting box into "title|text". The queue is emptied after copying, so the next call
// reports only boxes shown since.
PROBE(jobjectArray, takeMessageBoxes)(JNIEnv* env, jclass) {
    std::vector<std::string> boxes;
    for (const auto& box : engine::MessageBoxQueue::shared().pending()) boxes.push_back(box.title + "|" + box.text);
    engine::MessageBoxQueue::shared().clear();
    return takeLines(env, boxes);
}

// The handlers capture nothing and write to the static state, so they may run after this function
// has returned and its product text is gone.
PROBE(void, purchase)(JNIEnv* env, jclass, jstring productId) {
    OptionalText product(env, productId);
    BBPurchaseProduct(
        &kShop, [](engine::Ref* object) { recordPayload(state().purchased, object); },
        [](engine::Ref* object) { recordPayload(state().failed, object); }, product.get());
}

// Asks by the address of kShop, the same target that purchase registers, so it tells whether a
// purchase left its handler in place.
PROBE(jboolean, shopObserves)(JNIEnv* env, jclass, jstring name) {
    return engine::NotificationCenter::shared().isObserving(&kShop, text(env, name));
}

PROBE(jint, observerCount)(JNIEnv* env, jclass, jstring name) {
    return static_cast<jint>(engine::NotificationCenter::shared().observerCount(text(env, name)));
}

PROBE(jboolean, scoreWallExists)(JNIEnv*, jclass) { return ScoreWall::existingInstance() != nullptr; }

// The two instances are tested first. The && chain stops at a missing one, so a null observer is
// not passed to isObserving.
PROBE(jboolean, servicesObserve)(JNIEnv*, jclass) {
    auto& center = engine::NotificationCenter::shared();
    return ScoreWall::existingInstance() && Click::existingInstance() &&
           center.isObserving(ScoreWall::existingInstance(), kGetMoneyFromWall) &&
           center.isObserving(Click::existingInstance(), kGetOnlineParam);
}

PROBE(void, storeInteger)(JNIEnv* env, jclass, jstring key, jint value) {
    engine::UserDefault::shared().setInteger(text(env, key), value);
}

// A key that is absent reads as 0, the same as a stored 0; storageHas tells the two apart.
PROBE(jint, storedInteger)(JNIEnv* env, jclass, jstring key) {
    return engine::UserDefault::shared().getInteger(text(env, key), 0);
}

PROBE(jboolean, storageHas)(JNIEnv* env, jclass, jstring key) {
    return engine::UserDefault::shared().has(text(env, key));
}

// The temporary string lives until the end of the whole expression, so its C pointer stays valid
// during the call.
PROBE(jboolean, onlineBool)(JNIEnv* env, jclass, jstring key) {
    return Click::shareInstance()->getOnlineBoolFlag(text(env, key).c_str());
}

PROBE(jint, onlineInt)(JNIEnv* env, jclass, jstring key) {
    return Click::shareInstance()->getOnlineIntFlag(text(env, key).c_str());
}

PROBE(jstring, onlineString)(JNIEnv* env, jclass, jstring key) {
    return engine::jni::newString(env, BBGetOnlineString(text(env, key).c_str()));
}

// A Java null arrives as a null C string and not as empty text, so the facade can be tried with
// either argument absent.
PROBE(void, event)(JNIEnv* env, jclass, jstring eventId, jstring label) {
    OptionalText first(env, eventId);
    OptionalText second(env, label);
    BBEvent(first.get(), second.get());
}

PROBE(void, businessLoad)(JNIEnv*, jclass) { BBBusinessLoad(); }

// Makes the calls in a row and returns nothing, so their effects have to be read afterwards
// through the other probe functions.
PROBE(void, droppedCalls)(JNIEnv*, jclass) {
    BBSubmitScore(100, "board");
    BBReportAchievementWithID("firstClear", 100.0f);
    BBStartAdBanner("banner");
    BBRestoreProducts();
    BBBusinessEnterBackground();
    BBBusinessBecomeActive();
    BBBusinessShutdown();
}

PROBE(void, forwardedCalls)(JNIEnv*, jclass) {
    BBShowAdBanner();
    BBHideAdBanner();
    BBShowScoreWall("wall");
    BBShowLeaderboard();
    BBShowAchievements();
    BBUpdateOnlineParams();
    BBBusinessResignActive();
    BBExitApp();
}

}
