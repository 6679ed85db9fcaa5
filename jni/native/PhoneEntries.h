// The entries libfindiff.so offers the phone's Java side: the one list of
// their Java declarations. docs/android.md shows the Java side that calls them.
//
// The Java side loads the library (System.loadLibrary("findiff"), which runs
// JNI_OnLoad, jni/native/LoadEntry.cpp) and declares, in the class
// com.quenlark.findiff.GameRenderer (its GLSurfaceView.Renderer):
//
//   public static native void nativeSetFolders(String assetsFolder, String dataFolder);
//   public static native void nativeSetLocale(String locale);
//   public static native void nativeInit(int width, int height);
//   public static native void nativeSurfaceChanged(int width, int height);
//   public static native boolean nativeRender();
//   public static native void nativeTouchesBegin(int id, float x, float y);
//   public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
//   public static native void nativeTouchesEnd(int id, float x, float y);
//   public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
//   public static native boolean nativeKeyDown(int keyCode);
//   public static native void nativeOnPause();
//   public static native void nativeOnResume();
//
// Every call comes from the renderer thread (GLSurfaceView's GL thread): the
// renderer's callbacks directly, input and the lifecycle through queueEvent.
// Sizes and positions are surface pixels, origin at the top-left corner.
//
// | Java method (JNI descriptor)          | when the Java side calls it            | what the library does |
// | nativeSetFolders (Ljava/lang/String;Ljava/lang/String;)V | before the first nativeInit | keeps where the unpacked assets are and where progress is saved (the app's files folder) |
// | nativeSetLocale (Ljava/lang/String;)V | before the first nativeInit, with Locale.getDefault().toLanguageTag() | keeps the system's locale ("en-GB"); the game speaks English for an English one unless the player chose otherwise |
// | nativeInit (II)V                     | onSurfaceCreated, with the view's size   | first time: launches the game at that size; later: the surface was re-created (textures, primitive drawing state, GL state cache, default shaders and GL values again, "event_come_to_foreground" posted once) |
// | nativeSurfaceChanged (II)V           | onSurfaceChanged(width, height)          | the director's frame size (the design area re-fitted, letterboxed) |
// | nativeRender ()Z                     | onDrawFrame                              | one director step by the time since the last frame (at most 0.1 s), the frame drawn on the current context; false once the game has ended: finish the activity |
// | nativeTouchesBegin (IFF)V            | ACTION_DOWN, ACTION_POINTER_DOWN         | a finger down, by pointer id |
// | nativeTouchesMove ([I[F[F)V          | ACTION_MOVE                              | every pointer of the event, ids and positions alike ordered |
// | nativeTouchesEnd (IFF)V              | ACTION_UP, ACTION_POINTER_UP             | a finger lifted |
// | nativeTouchesCancel ([I[F[F)V        | ACTION_CANCEL                            | every pointer of the event, cancelled |
// | nativeKeyDown (I)Z                   | onKeyDown(keyCode)                       | KEYCODE_BACK (4) is Back, KEYCODE_MENU (82) is Menu: true, the game has it; any other key false, the platform keeps it |
// | nativeOnPause ()V                    | Activity.onPause, before GLSurfaceView.onPause | the director and the music pause; touches still down are cancelled |
// | nativeOnResume ()V                   | Activity.onResume, after GLSurfaceView.onResume | the director and the music resume |
//
// The business bridge's three entries (InAppHelper, ScoreWallHelper,
// ClickHelper) are declared in Classes/bridge/BusinessNatives.h.
#pragma once

#include <jni.h>

#define FINDIFF_RENDERER_ENTRY(type, name) \
    extern "C" JNIEXPORT type JNICALL Java_com_quenlark_findiff_GameRenderer_##name

FINDIFF_RENDERER_ENTRY(void, nativeSetFolders)(JNIEnv* env, jclass, jstring assetsFolder, jstring dataFolder);
FINDIFF_RENDERER_ENTRY(void, nativeSetLocale)(JNIEnv* env, jclass, jstring locale);
FINDIFF_RENDERER_ENTRY(void, nativeInit)(JNIEnv*, jclass, jint width, jint height);
FINDIFF_RENDERER_ENTRY(void, nativeSurfaceChanged)(JNIEnv*, jclass, jint width, jint height);
FINDIFF_RENDERER_ENTRY(jboolean, nativeRender)(JNIEnv*, jclass);
FINDIFF_RENDERER_ENTRY(void, nativeTouchesBegin)(JNIEnv*, jclass, jint id, jfloat x, jfloat y);
FINDIFF_RENDERER_ENTRY(void, nativeTouchesMove)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys);
FINDIFF_RENDERER_ENTRY(void, nativeTouchesEnd)(JNIEnv*, jclass, jint id, jfloat x, jfloat y);
FINDIFF_RENDERER_ENTRY(void, nativeTouchesCancel)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys);
FINDIFF_RENDERER_ENTRY(jboolean, nativeKeyDown)(JNIEnv*, jclass, jint keyCode);
FINDIFF_RENDERER_ENTRY(void, nativeOnPause)(JNIEnv*, jclass);
FINDIFF_RENDERER_ENTRY(void, nativeOnResume)(JNIEnv*, jclass);
