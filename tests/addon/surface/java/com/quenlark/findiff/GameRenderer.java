// The phone's GL renderer as the native library sees it: it reports each
// drawing surface it creates, with the surface size in pixels.
package com.quenlark.findiff;

public final class GameRenderer {
    private GameRenderer() {}

    public static native void nativeInit(int width, int height);
}
