// The native entries of libfindiff.so as the phone's renderer class declares
// them (jni/native/PhoneEntries.h is their one list). On a phone this class is
// the GLSurfaceView.Renderer; here the harness calls it from its own thread.
package com.quenlark.findiff;

public final class GameRenderer {
    private GameRenderer() {}

    public static native void nativeSetFolders(String assetsFolder, String dataFolder);
    public static native void nativeSetLocale(String locale);
    public static native void nativeInit(int width, int height);
    public static native void nativeSurfaceChanged(int width, int height);
    public static native boolean nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public static native boolean nativeKeyDown(int keyCode);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
