// The engine's JNI support: the Java VM handed over when the library is
// loaded (or created by the program's embedded starter), the JNI environment of the
// calling thread, static method lookup with exception checks, and Java
// strings made from and read into UTF-8.
//
// Only built with a JDK (FINDIFF_HAVE_JNI); without one the game's bridge
// compiles its Java calls to nothing.
//
// Does not: start a VM (the desktop program does, apps/findiff/EmbeddedJvm.h)
// or know any Java class of the game.
#pragma once

#if FINDIFF_HAVE_JNI

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::jni {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The environment of the calling thread, attaching the thread when needed
// (a thread attached here is detached when it ends). nullptr without a VM.
JNIEnv* env();

// A static method found by class path ("com/example/Helper"), name and
// signature. Owns the local reference to the class.
class StaticMethod {
public:
    StaticMethod(const char* classPath, const char* name, const char* signature);
    ~StaticMethod();
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    explicit operator bool() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass classRef() const { return class_; }
    jmethodID method() const { return method_; }

    // Calls a static void method; a Java exception is logged and cleared.
    template <class... Args>
    void callVoid(Args... args) const {
        if (!method_) return;
        env_->CallStaticVoidMethod(class_, method_, args...);
        if (env_->ExceptionCheck()) reportException();
    }

private:
    void reportException() const;

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
    const char* name_;
};

// True (after logging and clearing it) when a Java exception is pending.
bool clearPendingException(JNIEnv* env, const char* context);

// A Java string holding `utf8`; bytes that are not valid UTF-8 become U+FFFD.
// The caller deletes the local reference (see LocalString).
jstring newString(JNIEnv* env, std::string_view utf8);
// The text of a Java string as UTF-8 (empty for null).
std::string toUtf8(JNIEnv* env, jstring text);

// A Java string made from UTF-8 whose local reference is deleted at scope end.
class LocalString {
public:
    LocalString(JNIEnv* env, std::string_view utf8) : env_(env), string_(newString(env, utf8)) {}
    ~LocalString() { if (string_) env_->DeleteLocalRef(string_); }
    LocalString(const LocalString&) = delete;
    LocalString& operator=(const LocalString&) = delete;
    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_;
};

}  // namespace engine::jni

#endif  // FINDIFF_HAVE_JNI
