// The input entries: MotionEvent pointers in surface pixels, one id per
// finger, and the Back and Menu keys by Android key code.
#include <algorithm>

#include "apps/phone/PhoneFrontEnd.h"
#include "jni/native/PhoneEntries.h"

namespace {

using engine::TouchPhase;
using phone::PhoneFrontEnd;

// More fingers than any screen reports; the rest of an event is dropped.
constexpr jsize kMostPointers = 32;

// Every pointer of a move or cancel event; the arrays are read up to the shortest.
void touchAll(JNIEnv* env, TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    if (!ids || !xs || !ys) return;
    jsize count = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys), kMostPointers});
    jint id[kMostPointers];
    jfloat x[kMostPointers], y[kMostPointers];
    env->GetIntArrayRegion(ids, 0, count, id);
    env->GetFloatArrayRegion(xs, 0, count, x);
    env->GetFloatArrayRegion(ys, 0, count, y);
    for (jsize i = 0; i < count; ++i) PhoneFrontEnd::shared().touch(phase, id[i], x[i], y[i]);
}

}  // namespace

FINDIFF_RENDERER_ENTRY(void, nativeTouchesBegin)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    PhoneFrontEnd::shared().touch(TouchPhase::Began, id, x, y);
}

FINDIFF_RENDERER_ENTRY(void, nativeTouchesMove)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touchAll(env, TouchPhase::Moved, ids, xs, ys);
}

FINDIFF_RENDERER_ENTRY(void, nativeTouchesEnd)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    PhoneFrontEnd::shared().touch(TouchPhase::Ended, id, x, y);
}

FINDIFF_RENDERER_ENTRY(void, nativeTouchesCancel)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touchAll(env, TouchPhase::Cancelled, ids, xs, ys);
}

FINDIFF_RENDERER_ENTRY(jboolean, nativeKeyDown)(JNIEnv*, jclass, jint keyCode) {
    return PhoneFrontEnd::shared().keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}
