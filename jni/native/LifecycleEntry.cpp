// The lifecycle entries: the activity paused (to the background) and resumed.
#include "apps/phone/PhoneFrontEnd.h"
#include "jni/native/PhoneEntries.h"

FINDIFF_RENDERER_ENTRY(void, nativeOnPause)(JNIEnv*, jclass) { phone::PhoneFrontEnd::shared().enterBackground(); }

FINDIFF_RENDERER_ENTRY(void, nativeOnResume)(JNIEnv*, jclass) { phone::PhoneFrontEnd::shared().enterForeground(); }
