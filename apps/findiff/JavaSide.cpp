/*
 * Finds the business jar, starts the embedded JVM with it, binds the native methods and puts a
 * per-frame call into Java on the director's scheduler. Control runs from startDesktopJavaSide
 * through startJavaSide; a step that fails is logged with its reason and ends the start with
 * false, and the pump is scheduled last, so a failed start schedules nothing. The class and method
 * of the pump live in one static struct that findSandboxPump fills and pumpJavaSide reads each
 * frame.
 */
#include "apps/findiff/JavaSide.h"

#include <filesystem>

#include "apps/findiff/EmbeddedJvm.h"
#include "Classes/bridge/BusinessNatives.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#if FINDIFF_HAVE_JNI
#include "engine/jni/JniHelper.h"
#endif

namespace {

constexpr const char* kOffNote = "; business calls do nothing";

// The scheduler keys its calls by an address; this one is the per-frame pump's.
constexpr char kPumpTarget = 0;

#if FINDIFF_HAVE_JNI
// BusinessSandbox.pump, looked up once when the Java side starts rather than every frame.
struct SandboxPump {
    // A method ID stays valid only while its class stays loaded; this reference keeps it loaded
    // after the lookup object is gone.
    jclass type = nullptr;  // a global reference
    jmethodID method = nullptr;
};

SandboxPump& sandboxPump() {
    static SandboxPump pump;
    return pump;
}

bool findSandboxPump() {
    SandboxPump& pump = sandboxPump();
    if (pump.method) return true;
    engine::jni::StaticMethod lookup("com/quenlark/business/BusinessSandbox", "pump", "()V");
    if (!lookup) return false;
    pump.type = static_cast<jclass>(lookup.env()->NewGlobalRef(lookup.classRef()));
    pump.method = pump.type ? lookup.method() : nullptr;
    return pump.method != nullptr;
}
#endif

}  // namespace

std::string builtBusinessJar() {
#ifdef FINDIFF_BUSINESS_JAR
    return FINDIFF_BUSINESS_JAR;
#else
    return {};
#endif
}

std::string findBusinessJar() {
    std::error_code error;
    // Symbolic links are resolved, so a link to the program still leads to the real file's folder:
    // for /opt/bin/findiff the second candidate is /opt/share/findiff/findiff-business.jar.
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate : {self.parent_path() / "findiff-business.jar",
                                      self.parent_path() / "../share/findiff/findiff-business.jar"})
            if (std::filesystem::is_regular_file(candidate, error)) return candidate.lexically_normal().string();
    }
    return builtBusinessJar();
}

// Only logs: it neither unloads the VM nor unschedules the pump.
void stopJavaSide(const std::string& reason) { engine::log("Java side: off (%s)%s", reason.c_str(), kOffNote); }

bool startJavaSide(const std::string& classPath) {
    std::error_code error;
    if (classPath.empty() || !std::filesystem::exists(classPath, error)) {
        stopJavaSide("no business jar" + (classPath.empty() ? std::string() : " at " + classPath));
        return false;
    }
    std::string whyNot;
    if (!startEmbeddedJvm(classPath, &whyNot)) {
        stopJavaSide(whyNot);
        return false;
    }
#if FINDIFF_HAVE_JNI
    if (!registerBusinessNatives(engine::jni::env()) || !findSandboxPump()) {
        stopJavaSide("the business classes are missing from " + classPath);
        return false;
    }
#endif
    engine::Director::shared().scheduler().scheduleUpdate(&kPumpTarget, 0, false, [](float) { pumpJavaSide(); });
    engine::log("Java side: started with %s (libjvm %s)", classPath.c_str(), embeddedJvmLibrary().c_str());
    return true;
}

bool startDesktopJavaSide(bool noJava) {
    if (noJava) {
        stopJavaSide("--no-java");
        return false;
    }
    return startJavaSide(findBusinessJar());
}

void pumpJavaSide() {
#if FINDIFF_HAVE_JNI
    const SandboxPump& pump = sandboxPump();
    JNIEnv* env = engine::jni::env();
    if (!env || !pump.method) return;
    env->CallStaticVoidMethod(pump.type, pump.method);
    // With an exception left pending, most later JNI calls on this thread would be invalid, so it
    // is cleared before the next frame.
    engine::jni::clearPendingException(env, "the call of pump");
#endif
}
