// Starts a Java VM inside this process, for front ends that host the app's
// Java side themselves (the desktop program). The JDK's libjvm is the one the
// build found; it is opened at run time, so a machine without it still runs
// (the call then fails and every Java lookup finds nothing).
#pragma once

#include <string>

namespace engine::jni {

// Creates the VM with `classPath` as its class path and hands it to the JNI
// support. Only one VM per process: when one exists already it is reused and
// the class path is ignored. Logs nothing; on failure `whyNot` (if given)
// says why.
bool startEmbeddedJvm(const std::string& classPath, std::string* whyNot = nullptr);

// The libjvm the build found (empty when built without a JDK).
std::string embeddedJvmLibrary();

}  // namespace engine::jni
