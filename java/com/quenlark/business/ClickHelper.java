// Analytics and online parameters. The sandbox logs events and refreshes;
// it has no remote parameters to report.
package com.quenlark.business;

public final class ClickHelper {
    private ClickHelper() {}

    public static void event(String eventId, String label) {
        BusinessSandbox.record("ClickHelper", "event(" + eventId + "," + label + ")");
    }

    public static void updateOnlineParams() {
        BusinessSandbox.record("ClickHelper", "updateOnlineParams()");
    }

    static native void nativeSetOnlineParam(byte[] payload);
}
