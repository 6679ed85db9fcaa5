// Helpers for the test-only JNI probe libraries (tests/bridge, tests/phone): shared libraries that a Java test loads beside libfindiff.so to
// drive and observe the game. Header-only, because a probe links nothing but
// libfindiff.so, so that it shares that library's singletons.
#pragma once

#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

namespace probe {

inline std::string text(JNIEnv* env, jstring value) { return engine::jni::toUtf8(env, value); }

// From now on every log line goes to `lines` and to standard error (where the Java test's output shows it).
inline void forwardLog(std::vector<std::string>& lines) {
    engine::setLogSink([&lines](const std::string& line) {
        lines.push_back(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    });
}

// The lines as a Java String[]; `lines` is emptied.
inline jobjectArray takeLines(JNIEnv* env, std::vector<std::string>& lines) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::jni::LocalString line(env, lines[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line.get());
    }
    env->DeleteLocalRef(stringClass);
    lines.clear();
    return array;
}

}  // namespace probe
