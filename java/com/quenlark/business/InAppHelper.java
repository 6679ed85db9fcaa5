// Purchases. The sandbox store sells the game's coin packs: a purchase of a
// known pack completes and is reported on the next frame with the bytes of
// its identifier; an unknown product is logged and never completes.
package com.quenlark.business;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;

public final class InAppHelper {
    private static final List<String> PRODUCTS = Arrays.asList("200coins", "500coins", "1500coins", "3000coins");

    private InAppHelper() {}

    public static void purchaseProduct(String productId) {
        BusinessSandbox.record("InAppHelper", "purchaseProduct(" + productId + ")");
        if (productId == null || !PRODUCTS.contains(productId)) {
            System.err.println("business sandbox: no such product; the purchase does not complete");
            return;
        }
        final byte[] payload = productId.getBytes(StandardCharsets.UTF_8);
        BusinessSandbox.later(() -> nativeSetPurchaseProductResult(payload));
    }

    public static void exitApp() {
        BusinessSandbox.record("InAppHelper", "exitApp()");
    }

    static native void nativeSetPurchaseProductResult(byte[] payload);
}
