// What the test library beside libfindiff.so offers: an EGL context without a
// window, and views into the engine (tests/phone/PhoneProbe.cpp).
package com.quenlark.findiff;

final class PhoneProbe {
    private PhoneProbe() {}

    static native boolean vmHandedOver();
    static native void prepare();
    static native boolean makeContext(int width, int height);
    static native void loseContext();
    static native String contextError();
    static native String[] takeLog();
    static native int foregroundPosts();
    static native float designWidth();
    static native float designHeight();
    static native float frameWidth();
    static native float frameHeight();
    static native boolean directorPaused();
    static native boolean musicPlaying();
    static native int touchesDown();
    static native int storedInteger(String key);
    static native String screenName();
    static native float[] pixelsOf(String tagPath);
    static native int cachedTextures();
    static native int glTextures();
    static native int texturesInFrame();
    static native void rememberTextureRevisions();
    static native int texturesDecodedAgain();
    static native String compareWithSoftware(String prefix);
}
