// Hosting the app's Java side inside findiff's window: the embedded JVM
// started with the business jar, the game's native entry points bound to it
// (Classes/bridge), and the sandbox's results pumped once per frame. The
// game keeps only the bridge; starting a JVM is the program's job.
//
// The desktop run calls, once at start, before the first frame:
//
//     startDesktopJavaSide(line.noJava);   // noJava: the "--no-java" option
//
// which logs exactly one line either way. When the Java side runs, its
// sandbox results (a completed purchase, …) are delivered on the game
// thread once per frame through the director's scheduler. When it does not,
// every business call finds no Java class and does nothing.
#pragma once

#include <string>

// The jar of com.quenlark.business the build made (empty when it made none).
std::string builtBusinessJar();
// "findiff-business.jar" beside the running program or in ../share/findiff,
// once installed; else the one the build made.
std::string findBusinessJar();

// Starts the embedded JVM with `classPath`, binds the native entry points and
// schedules the per-frame delivery. Returns false (the game runs without the
// Java side) when no JVM can be started.
bool startJavaSide(const std::string& classPath);

// `stopJavaSide("--no-java")` when `noJava`, else `startJavaSide(findBusinessJar())`.
bool startDesktopJavaSide(bool noJava);

// Logs that the game runs without the Java side, and why.
void stopJavaSide(const std::string& reason);

// Lets the Java side deliver the results it holds (calls
// com.quenlark.business.BusinessSandbox.pump). Run once per frame.
void pumpJavaSide();
