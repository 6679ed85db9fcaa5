// The offer wall. The sandbox has no offers: it logs the requests and never
// reports a reward.
package com.quenlark.business;

public final class ScoreWallHelper {
    private ScoreWallHelper() {}

    public static void consumeScoreWall() {
        BusinessSandbox.record("ScoreWallHelper", "consumeScoreWall()");
    }

    public static void showScoreWall(String text) {
        BusinessSandbox.record("ScoreWallHelper", "showScoreWall(" + text + ")");
    }

    static native void nativeSetScoreWallResult(byte[] payload);
}
