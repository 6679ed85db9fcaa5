/*
 * Brings results from Java into the game. Each native entry point hands its byte array to
 * deliverPayload, which borrows the bytes from the VM and lets postJavaPayload copy, repair and
 * post them as a string object. Observers run inside that post, before the Java call returns. The
 * entry points are found by their exported names, or bound explicitly by registerBusinessNatives.
 */
#include "Classes/bridge/BusinessNatives.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Classes/bridge/BusinessNames.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Value.h"
#include "engine/core/Utf8.h"

bool postJavaPayload(const char* bytes, long long length, const char* logLine, const char* notification) {
    if (!bytes || length <= 0) return false;
    auto size = static_cast<std::size_t>(length);
    // One extra byte holds the terminator that strlen relies on below. The five bytes "500", zero,
    // "x" take a six-byte copy and give the text "500"; a payload that starts with a zero byte
    // still posts, with an empty text.
    char* copy = static_cast<char*>(std::malloc(size + 1));
    if (!copy) return false;
    std::memcpy(copy, bytes, size);
    copy[size] = '\0';
    engine::log("%s", logLine);
    std::string text = engine::repairUtf8(std::string_view(copy, std::strlen(copy)));
    std::free(copy);
    // This reference keeps the object alive during the post and is dropped on return, so an
    // observer that needs the text later must hold its own.
    engine::RefPtr<engine::String> object = engine::makeRef<engine::String>(std::move(text));
    engine::NotificationCenter::shared().post(notification, object.get());
    return true;
}

#if FINDIFF_HAVE_JNI

#include "engine/jni/JniHelper.h"

namespace {

void deliverPayload(JNIEnv* env, jbyteArray payload, const char* logLine, const char* notification) {
    if (!env || !payload) return;
    jsize length = env->GetArrayLength(payload);
    if (length <= 0) return;
    jbyte* elements = env->GetByteArrayElements(payload, nullptr);
    if (!elements) {
        // A failed call can leave an exception pending; it has to be cleared before further JNI
        // calls are made and before control returns to Java.
        engine::jni::clearPendingException(env, "GetByteArrayElements");
        return;
    }
    postJavaPayload(reinterpret_cast<const char*>(elements), length, logLine, notification);
    // Mode 0 copies back and frees the buffer; the bytes were only read, so the array is
    // unchanged. Releasing after the post is fine because observers got their own copy.
    env->ReleaseByteArrayElements(payload, elements, 0);
}

bool registerNative(JNIEnv* env, const char* classPath, const char* name, void* function) {
    jclass type = env->FindClass(classPath);
    if (!type) {
        engine::jni::clearPendingException(env, classPath);
        return false;
    }
    // "([B)V" is a method taking a byte array and returning nothing. The casts are there because
    // the JNI struct has non-const char pointers.
    JNINativeMethod method{const_cast<char*>(name), const_cast<char*>("([B)V"), function};
    bool registered = env->RegisterNatives(type, &method, 1) == JNI_OK;
    if (!registered) engine::jni::clearPendingException(env, name);
    env->DeleteLocalRef(type);
    return registered;
}

}  // namespace

extern "C" {

// The name spells out the package, class and method, which is how a VM that loads this library
// finds it; renaming any of them breaks that lookup.
JNIEXPORT void JNICALL Java_com_quenlark_business_InAppHelper_nativeSetPurchaseProductResult(JNIEnv* env, jclass, jbyteArray payload) {
    deliverPayload(env, payload, "Java Native ProductPurchased", kProductPurchased);
}

JNIEXPORT void JNICALL Java_com_quenlark_business_ScoreWallHelper_nativeSetScoreWallResult(JNIEnv* env, jclass, jbyteArray payload) {
    deliverPayload(env, payload, "Java Native GetMoneyFromWall", kGetMoneyFromWall);
}

JNIEXPORT void JNICALL Java_com_quenlark_business_ClickHelper_nativeSetOnlineParam(JNIEnv* env, jclass, jbyteArray payload) {
    deliverPayload(env, payload, "Java Native GetOnlineParam", kGetOnlineParam);
}

}

bool registerBusinessNatives(JNIEnv* env) {
    if (!env) return false;
    // Each result is stored before they are combined, so a missing class does not stop the others
    // from being bound: without ScoreWallHelper the other two can still work, though the function
    // returns false.
    bool purchase = registerNative(env, "com/quenlark/business/InAppHelper", "nativeSetPurchaseProductResult",
                                   reinterpret_cast<void*>(&Java_com_quenlark_business_InAppHelper_nativeSetPurchaseProductResult));
    bool wall = registerNative(env, "com/quenlark/business/ScoreWallHelper", "nativeSetScoreWallResult",
                               reinterpret_cast<void*>(&Java_com_quenlark_business_ScoreWallHelper_nativeSetScoreWallResult));
    bool online = registerNative(env, "com/quenlark/business/ClickHelper", "nativeSetOnlineParam",
                                 reinterpret_cast<void*>(&Java_com_quenlark_business_ClickHelper_nativeSetOnlineParam));
    return purchase && wall && online;
}

#endif  // FINDIFF_HAVE_JNI
