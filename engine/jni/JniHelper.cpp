// The JNI support: one Java VM per process, environments per thread.
#include "engine/jni/JniHelper.h"

#if FINDIFF_HAVE_JNI

#include <atomic>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Utf8.h"

namespace engine::jni {
namespace {

// A static inside a function is built on first use, so setJavaVM also works while other static
// objects are still being set up. Atomic because the VM may be stored on one thread and read on
// another.
std::atomic<JavaVM*>& storedVM() {
    static std::atomic<JavaVM*> vm{nullptr};
    return vm;
}

// Detaches, when the thread ends, a thread that env() attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

}  // namespace

void setJavaVM(JavaVM* vm) { storedVM().store(vm); }

JavaVM* javaVM() { return storedVM().load(); }

JNIEnv* env() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    void* found = nullptr;
    jint status = vm->GetEnv(&found, JNI_VERSION_1_4);
    // A thread that Java started returns here and never gets the AttachedThread below, whose
    // destructor would detach it.
    if (status == JNI_OK) return static_cast<JNIEnv*>(found);
    if (status != JNI_EDETACHED) {
        log("JNI: cannot get the environment (%d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(&found, nullptr) != JNI_OK) {
        log("JNI: cannot attach the current thread");
        return nullptr;
    }
    thread_local AttachedThread attached;
    attached.vm = vm;
    return static_cast<JNIEnv*>(found);
}

// Many JNI functions must not be called while an exception is pending, so this runs right after a
// call that can throw.
bool clearPendingException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    log("JNI: exception in %s", context);
    env->ExceptionDescribe();  // prints and clears
    env->ExceptionClear();
    return true;
}

// Tied to the thread that builds it, because the JNIEnv and the local class reference belong to
// that thread. The name is kept as a pointer and must outlive the object. On failure method_ stays
// null, which makes the object false and callVoid do nothing.
StaticMethod::StaticMethod(const char* classPath, const char* name, const char* signature)
    : env_(jni::env()), name_(name ? name : "") {
    if (!env_ || !classPath || !name || !signature) return;
    class_ = env_->FindClass(classPath);
    if (!class_ || env_->ExceptionCheck()) {
        env_->ExceptionClear();
        log("JNI: class %s not found", classPath);
        class_ = nullptr;
        return;
    }
    method_ = env_->GetStaticMethodID(class_, name, signature);
    if (!method_ || env_->ExceptionCheck()) {
        env_->ExceptionClear();
        log("JNI: static method %s.%s%s not found", classPath, name, signature);
        // class_ is kept, so the destructor still frees its reference.
        method_ = nullptr;
    }
}

StaticMethod::~StaticMethod() {
    if (class_) env_->DeleteLocalRef(class_);
}

void StaticMethod::reportException() const {
    std::string context = std::string("the call of ") + name_;
    clearPendingException(env_, context.c_str());
}

jstring newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return nullptr;
    // Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which writes
    // characters beyond U+FFFF differently. U+1F600, four bytes in UTF-8, becomes two units here.
    std::u16string units = utf8ToUtf16(utf8);
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearPendingException(env, "NewString")) return nullptr;
    return text;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // Copies into our own buffer, so there is nothing to release afterwards. The length counts
    // UTF-16 units, not characters.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearPendingException(env, "GetStringRegion")) return {};
    return utf16ToUtf8(units);
}

}  // namespace engine::jni

#endif  // FINDIFF_HAVE_JNI
