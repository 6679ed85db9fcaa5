// The Java calls of the business bridge, through the engine's JNI support.
#include "Classes/bridge/BusinessJni.h"

#if FINDIFF_HAVE_JNI
#include "engine/jni/JniHelper.h"
#endif

namespace {

constexpr const char* kInAppHelper = "com/quenlark/business/InAppHelper";
constexpr const char* kAdvertiseHelper = "com/quenlark/business/AdvertiseHelper";
constexpr const char* kScoreWallHelper = "com/quenlark/business/ScoreWallHelper";
constexpr const char* kGameCenterHelper = "com/quenlark/business/GameCenterHelper";
constexpr const char* kClickHelper = "com/quenlark/business/ClickHelper";

#if FINDIFF_HAVE_JNI

void callStatic(const char* classPath, const char* name) {
    // "()V" means no arguments and no result. No env is needed for arguments, so a method that was
    // not found is left to callVoid to ignore.
    engine::jni::StaticMethod method(classPath, name, "()V");
    method.callVoid();
}

void callStatic(const char* classPath, const char* name, const char* text) {
    // Only null stops the call; an empty text is still sent.
    if (!text) return;
    engine::jni::StaticMethod method(classPath, name, "(Ljava/lang/String;)V");
    // The string below is made with the method's env, so the method has to be checked first.
    if (!method) return;
    engine::jni::LocalString argument(method.env(), text);
    // A Java string that could not be made is not passed on as null; the call is dropped instead.
    if (argument.get()) method.callVoid(argument.get());
}

void callStatic(const char* classPath, const char* name, const char* first, const char* second) {
    // Both texts or no call: an event with an identifier but a null label sends nothing.
    if (!first || !second) return;
    engine::jni::StaticMethod method(classPath, name, "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    engine::jni::LocalString firstArgument(method.env(), first);
    engine::jni::LocalString secondArgument(method.env(), second);
    if (firstArgument.get() && secondArgument.get()) method.callVoid(firstArgument.get(), secondArgument.get());
}

#else  // without a JDK there is no Java side to call

// The same three overloads with empty bodies let the functions below compile unchanged in either
// build.
void callStatic(const char*, const char*) {}
void callStatic(const char*, const char*, const char*) {}
void callStatic(const char*, const char*, const char*, const char*) {}

#endif

}  // namespace

extern "C" {

// The number of texts picks the callStatic overload and with it the Java signature:
// businessJavaEvent passes two, so its method must take two strings and return void. Names are
// matched at run time, so a method renamed on one side only turns its call into a no-op.
void businessJavaExitApp() { callStatic(kInAppHelper, "exitApp"); }
void businessJavaPurchaseProduct(const char* productId) { callStatic(kInAppHelper, "purchaseProduct", productId); }
void businessJavaShowAdBanner() { callStatic(kAdvertiseHelper, "showAdBanner"); }
void businessJavaHideAdBanner() { callStatic(kAdvertiseHelper, "hideAdBanner"); }
void businessJavaConsumeScoreWall() { callStatic(kScoreWallHelper, "consumeScoreWall"); }
void businessJavaShowScoreWall(const char* text) { callStatic(kScoreWallHelper, "showScoreWall", text); }
void businessJavaLoginGameCenter() { callStatic(kGameCenterHelper, "loginGameCenter"); }
void businessJavaShowLeaderBoard() { callStatic(kGameCenterHelper, "showLeaderBoard"); }
void businessJavaShowAchievements() { callStatic(kGameCenterHelper, "showAchievements"); }
void businessJavaEvent(const char* eventId, const char* label) { callStatic(kClickHelper, "event", eventId, label); }
void businessJavaUpdateOnlineParams() { callStatic(kClickHelper, "updateOnlineParams"); }

}
