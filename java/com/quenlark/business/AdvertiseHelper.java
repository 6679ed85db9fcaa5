// The advertising banner. The sandbox shows none; it logs the requests.
package com.quenlark.business;

public final class AdvertiseHelper {
    private AdvertiseHelper() {}

    public static void showAdBanner() {
        BusinessSandbox.record("AdvertiseHelper", "showAdBanner()");
    }

    public static void hideAdBanner() {
        BusinessSandbox.record("AdvertiseHelper", "hideAdBanner()");
    }
}
