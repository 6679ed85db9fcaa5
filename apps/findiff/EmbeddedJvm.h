// Starts a Java VM inside this process: findiff's window hosts the app's Java
// side itself, as a phone's app process would already. The JDK's libjvm is the
// one the build found; it is opened at run time, so a machine without it still
// runs (the call then fails and every Java lookup finds nothing). The engine's
// JNI support (engine/jni/JniHelper.h) is handed the VM; it knows nothing of
// how the VM came to be.
#pragma once

#include <string>

// Creates the VM with `classPath` as its class path and hands it to the JNI
// support. Only one VM per process: when one exists already it is reused and
// the class path is ignored. Logs nothing; on failure `whyNot` (if given)
// says why.
bool startEmbeddedJvm(const std::string& classPath, std::string* whyNot = nullptr);

// The libjvm the build found (empty when built without a JDK).
std::string embeddedJvmLibrary();
