// The test probe's native methods (tests/bridge/BridgeProbe.cpp): drive the
// business facade and read what the game's side saw.
package com.quenlark.business;

final class BridgeProbe {
    private BridgeProbe() {}

    static native void start(String storageFile);
    static native String[] takeLog();
    static native String[] takePurchased();
    static native String[] takeMessageBoxes();

    static native void purchase(String productId);
    static native boolean shopObserves(String notification);
    static native int observerCount(String notification);
    static native boolean scoreWallExists();
    static native boolean servicesObserve();

    static native void storeInteger(String key, int value);
    static native int storedInteger(String key);
    static native boolean storageHas(String key);
    static native boolean onlineBool(String key);
    static native int onlineInt(String key);
    static native String onlineString(String key);

    static native void event(String eventId, String label);
    static native void businessLoad();
    static native void droppedCalls();
    static native void forwardedCalls();
}
