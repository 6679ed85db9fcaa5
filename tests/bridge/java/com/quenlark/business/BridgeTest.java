// Loads libfindiff.so into this JVM and checks the business bridge through
// real JNI: the facade's Java calls, the three native entry points and the
// notifications, message boxes and stored values they lead to.
package com.quenlark.business;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class BridgeTest {
    private static final List<String> failures = new ArrayList<>();
    private static int callsSeen = 0;

    public static void main(String[] args) {
        System.load(System.getProperty("findiff.library"));
        System.load(System.getProperty("findiff.probe"));
        BridgeProbe.start(System.getProperty("findiff.storage"));

        offerWallRewardBeforeTheWallExists();
        purchaseCallsJavaAndRegistersOnce();
        purchaseEntryPostsTheProduct();
        emptyPayloadsAreIgnored();
        offerWallRewardShowsTheBoxAndLeavesCoins();
        onlineParameters();
        eventsNeedBothTexts();
        droppedAndForwardedCalls();
        businessLoadCallsInOrder();
        unusualPayloadsDoNoHarm();

        if (failures.isEmpty()) {
            System.out.println("bridge Java test: all checks passed");
            return;
        }
        for (String failure : failures) System.err.println("FAILED: " + failure);
        System.exit(1);
    }

    private static void check(boolean condition, String what) {
        if (!condition) failures.add(what);
    }

    private static void checkEqual(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }

    private static List<String> newJavaCalls() {
        String[] calls = BusinessSandbox.recentCalls();
        List<String> fresh = new ArrayList<>(Arrays.asList(calls).subList(Math.min(callsSeen, calls.length), calls.length));
        callsSeen = calls.length;
        return fresh;
    }

    private static List<String> list(String... items) {
        return Arrays.asList(items);
    }

    private static byte[] bytes(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    private static void offerWallRewardBeforeTheWallExists() {
        check(!BridgeProbe.scoreWallExists(), "no ScoreWall before its first use");
        ScoreWallHelper.nativeSetScoreWallResult(bytes("30"));
        checkEqual(list(), Arrays.asList(BridgeProbe.takeMessageBoxes()), "reward before ScoreWall exists");
        BridgeProbe.takeLog();
    }

    private static void purchaseCallsJavaAndRegistersOnce() {
        newJavaCalls();
        BridgeProbe.purchase("500coins");
        checkEqual(list("InAppHelper.purchaseProduct(500coins)"), newJavaCalls(), "Java calls of one purchase");
        check(BridgeProbe.shopObserves("ProductPurchased"), "shop observes ProductPurchased");
        check(BridgeProbe.shopObserves("ProductPurchaseFailed"), "shop observes ProductPurchaseFailed");
        checkEqual(list(), Arrays.asList(BridgeProbe.takePurchased()), "no result while the purchase call runs");

        BusinessSandbox.pump();
        checkEqual(list("500coins"), Arrays.asList(BridgeProbe.takePurchased()), "the sandbox store's result on the next frame");
        BusinessSandbox.pump();
        checkEqual(list(), Arrays.asList(BridgeProbe.takePurchased()), "a result is delivered once");

        int purchased = BridgeProbe.observerCount("ProductPurchased");
        int failed = BridgeProbe.observerCount("ProductPurchaseFailed");
        BridgeProbe.purchase("500coins");
        checkEqual(list("InAppHelper.purchaseProduct(500coins)"), newJavaCalls(), "Java calls of a repeated purchase");
        checkEqual(purchased, BridgeProbe.observerCount("ProductPurchased"), "ProductPurchased registrations after a repeat");
        checkEqual(failed, BridgeProbe.observerCount("ProductPurchaseFailed"), "ProductPurchaseFailed registrations after a repeat");
        BusinessSandbox.pump();
        BridgeProbe.takePurchased();

        BridgeProbe.purchase(null);
        checkEqual(list(), newJavaCalls(), "a purchase without a product calls nothing");
        BridgeProbe.purchase("999coins");
        BusinessSandbox.pump();
        newJavaCalls();
        checkEqual(list(), Arrays.asList(BridgeProbe.takePurchased()), "an unknown product never completes");
        BridgeProbe.takeLog();
    }

    private static void purchaseEntryPostsTheProduct() {
        InAppHelper.nativeSetPurchaseProductResult(bytes("500coins"));
        // The game has not launched here: the ledger keeps the result for the launch.
        checkEqual(list("Java Native ProductPurchased",
                        "CoinPackLedger: \"500coins\" arrived before the game launched; it is settled at launch"),
                   Arrays.asList(BridgeProbe.takeLog()), "purchase entry log");
        checkEqual(list("500coins"), Arrays.asList(BridgeProbe.takePurchased()), "purchase entry notification");
    }

    private static void emptyPayloadsAreIgnored() {
        InAppHelper.nativeSetPurchaseProductResult(new byte[0]);
        ScoreWallHelper.nativeSetScoreWallResult(new byte[0]);
        ClickHelper.nativeSetOnlineParam(new byte[0]);
        InAppHelper.nativeSetPurchaseProductResult(null);
        checkEqual(list(), Arrays.asList(BridgeProbe.takeLog()), "log after empty payloads");
        checkEqual(list(), Arrays.asList(BridgeProbe.takePurchased()), "posts after empty payloads");
        checkEqual(list(), Arrays.asList(BridgeProbe.takeMessageBoxes()), "boxes after empty payloads");
    }

    private static void offerWallRewardShowsTheBoxAndLeavesCoins() {
        BridgeProbe.storeInteger("coinNumber", 7);
        BridgeProbe.forwardedCalls();  // makes ScoreWall among others
        newJavaCalls();
        BridgeProbe.takeLog();
        ScoreWallHelper.nativeSetScoreWallResult(bytes("30"));
        checkEqual("Java Native GetMoneyFromWall", BridgeProbe.takeLog()[0], "offer-wall entry log");
        checkEqual(list("恭喜|奖励30个宝石"), Arrays.asList(BridgeProbe.takeMessageBoxes()), "offer-wall reward box");
        checkEqual(7, BridgeProbe.storedInteger("coinNumber"), "coins after an offer-wall reward");
    }

    private static void onlineParameters() {
        BridgeProbe.event("warmup", "click");  // makes Click, which then observes GetOnlineParam
        newJavaCalls();
        ClickHelper.nativeSetOnlineParam(bytes("showBanner-0"));
        checkEqual(list("Java Native GetOnlineParam"), Arrays.asList(BridgeProbe.takeLog()), "online-parameter entry log");
        check(BridgeProbe.onlineBool("showBanner"), "a reported key reads true");
        check(!BridgeProbe.onlineBool("neverSet"), "an unset key reads false");
        checkEqual(0, BridgeProbe.onlineInt("neverSet"), "an unset key reads 0");
        checkEqual("", BridgeProbe.onlineString("neverSet"), "an unset key reads empty");

        ClickHelper.nativeSetOnlineParam(bytes("noDashHere"));
        check(!BridgeProbe.storageHas("noDashHere"), "a parameter without \"-\" is ignored");
        BridgeProbe.takeLog();
    }

    private static void eventsNeedBothTexts() {
        newJavaCalls();
        BridgeProbe.event(null, "label");
        BridgeProbe.event("id", null);
        BridgeProbe.event(null, null);
        checkEqual(list(), newJavaCalls(), "events with a missing text");
        BridgeProbe.event("levelClear", "季节1");
        checkEqual(list("ClickHelper.event(levelClear,季节1)"), newJavaCalls(), "an event with both texts");
    }

    private static void droppedAndForwardedCalls() {
        newJavaCalls();
        BridgeProbe.droppedCalls();
        checkEqual(list(), newJavaCalls(), "score, achievement, banner start and restore call no Java");
        BridgeProbe.forwardedCalls();
        checkEqual(list("AdvertiseHelper.showAdBanner()", "AdvertiseHelper.hideAdBanner()", "ScoreWallHelper.showScoreWall(wall)",
                        "GameCenterHelper.showLeaderBoard()", "GameCenterHelper.showAchievements()",
                        "ClickHelper.updateOnlineParams()", "ScoreWallHelper.consumeScoreWall()", "InAppHelper.exitApp()"),
                   newJavaCalls(), "forwarded calls");
    }

    private static void businessLoadCallsInOrder() {
        newJavaCalls();
        BridgeProbe.businessLoad();
        checkEqual(list("ScoreWallHelper.consumeScoreWall()", "GameCenterHelper.loginGameCenter()", "ClickHelper.updateOnlineParams()"),
                   newJavaCalls(), "BBBusinessLoad's Java calls");
        check(BridgeProbe.servicesObserve(), "ScoreWall and Click observe their notifications after BBBusinessLoad");
        checkEqual(1, BridgeProbe.observerCount("GetMoneyFromWall"), "GetMoneyFromWall observers");
        checkEqual(1, BridgeProbe.observerCount("GetOnlineParam"), "GetOnlineParam observers");
    }

    private static void unusualPayloadsDoNoHarm() {
        BridgeProbe.takeLog();
        ClickHelper.nativeSetOnlineParam(new byte[] {(byte) 0xFF, (byte) 0xC0, '-', 'x'});
        check(BridgeProbe.storageHas("\uFFFD\uFFFD"), "bytes that are not UTF-8 arrive as replacement characters");

        byte[] longPayload = new byte[1 << 20];
        Arrays.fill(longPayload, (byte) '7');
        InAppHelper.nativeSetPurchaseProductResult(longPayload);
        String[] purchased = BridgeProbe.takePurchased();
        check(purchased.length == 1 && purchased[0].length() == longPayload.length, "a 1 MiB payload arrives whole");

        InAppHelper.nativeSetPurchaseProductResult(new byte[] {'2', '0', '0', 0, 'x'});
        checkEqual(list("200"), Arrays.asList(BridgeProbe.takePurchased()), "the text ends at a zero byte");
        BridgeProbe.takeLog();
    }
}
