// The renderer's entries: the folders before the first surface, the surface
// created (the first time the game launches; later it was re-created after a
// lost GL context), its size changed, and one frame per onDrawFrame.
#include "apps/phone/PhoneFrontEnd.h"
#include "engine/jni/JniHelper.h"
#include "jni/native/PhoneEntries.h"

using phone::PhoneFrontEnd;

FINDIFF_RENDERER_ENTRY(void, nativeSetFolders)(JNIEnv* env, jclass, jstring assetsFolder, jstring dataFolder) {
    PhoneFrontEnd::shared().setFolders(engine::jni::toUtf8(env, assetsFolder), engine::jni::toUtf8(env, dataFolder));
}

FINDIFF_RENDERER_ENTRY(void, nativeSetLocale)(JNIEnv* env, jclass, jstring locale) {
    PhoneFrontEnd::shared().setSystemLocale(engine::jni::toUtf8(env, locale));
}

FINDIFF_RENDERER_ENTRY(void, nativeInit)(JNIEnv*, jclass, jint width, jint height) {
    PhoneFrontEnd::shared().surfaceCreated(width, height);
}

FINDIFF_RENDERER_ENTRY(void, nativeSurfaceChanged)(JNIEnv*, jclass, jint width, jint height) {
    PhoneFrontEnd::shared().surfaceChanged(width, height);
}

FINDIFF_RENDERER_ENTRY(jboolean, nativeRender)(JNIEnv*, jclass) {
    return PhoneFrontEnd::shared().drawFrame() ? JNI_TRUE : JNI_FALSE;
}
