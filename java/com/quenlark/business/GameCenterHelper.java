// Leaderboards and achievements. The sandbox logs the requests.
package com.quenlark.business;

public final class GameCenterHelper {
    private GameCenterHelper() {}

    public static void loginGameCenter() {
        BusinessSandbox.record("GameCenterHelper", "loginGameCenter()");
    }

    public static void showLeaderBoard() {
        BusinessSandbox.record("GameCenterHelper", "showLeaderBoard()");
    }

    public static void showAchievements() {
        BusinessSandbox.record("GameCenterHelper", "showAchievements()");
    }
}
