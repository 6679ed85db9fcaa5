// The native entry points through which the Java side reports results.
// Each turns its byte array into text and posts it, synchronously, as a
// string object with its notification:
//
//   InAppHelper.nativeSetPurchaseProductResult(byte[])  "ProductPurchased"
//   ScoreWallHelper.nativeSetScoreWallResult(byte[])    "GetMoneyFromWall"
//   ClickHelper.nativeSetOnlineParam(byte[])            "GetOnlineParam"
//
// The Java side calls them on the game thread.
#pragma once

#include <cstddef>

// Copies `length` payload bytes with a terminating zero (the text ends at the
// first zero byte), repairs bytes that are not UTF-8, logs `logLine` and
// posts `notification` with the text. Does nothing for an empty payload.
// Returns whether it posted.
bool postJavaPayload(const char* bytes, long long length, const char* logLine, const char* notification);

#if FINDIFF_HAVE_JNI
#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_com_quenlark_business_InAppHelper_nativeSetPurchaseProductResult(JNIEnv* env, jclass, jbyteArray payload);
JNIEXPORT void JNICALL Java_com_quenlark_business_ScoreWallHelper_nativeSetScoreWallResult(JNIEnv* env, jclass, jbyteArray payload);
JNIEXPORT void JNICALL Java_com_quenlark_business_ClickHelper_nativeSetOnlineParam(JNIEnv* env, jclass, jbyteArray payload);
}

// Binds the three native methods to the functions above, for a VM that did
// not load this code as a library (the embedded VM). Returns false when a
// class is missing.
bool registerBusinessNatives(JNIEnv* env);
#endif
