// What the test library beside libfindiff.so lets the test prepare and see.
package com.quenlark.findiff;

final class SurfaceProbe {
    private SurfaceProbe() {}

    static native boolean vmHandedOver();
    static native void prepare(String folder);
    static native String[] takeLog();
    static native int foregroundPosts();
    static native float designWidth();
    static native float designHeight();
    static native int storedInteger(String key);
    static native int texturePixelWidth(String file);
    static native String screenName();
}
