// The library's load entry: the Java VM that loads libfindiff.so hands itself
// over here, and the engine's JNI support keeps it for every later Java call.
// A store result may come before the game launches; the ledger keeps those.
#include <jni.h>

#include "Classes/shop/CoinPackLedger.h"
#include "engine/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    CoinPackLedger::keepUntilLaunch();
    return JNI_VERSION_1_4;
}
