// CoinPackLedger: credits every reported coin-pack purchase to the stored
// balance, exactly once, whether a shop is open, closed or opened again.
//
// A purchase outlives the shop that asked for it: its result may arrive after
// the shop has gone, or while another purchase is still in flight. So the
// ledger, not the shop, observes "ProductPurchased", from `listen` until the
// process ends. Each result is settled in the same call: a known pack's coins
// are added to the stored balance and the storage is flushed; an unknown
// identifier is logged and credits nothing. Then "CoinPackSettled" is posted
// with the identifier, so that an open shop can show the new stored balance.
// Node-free; its only state is its registration with the notification centre.
#pragma once

#include <string>

class CoinPackLedger {
public:
    CoinPackLedger() = delete;

    // Posted after every settled result; the object is the identifier as a string object.
    static constexpr const char* kCoinPackSettled = "CoinPackSettled";

    // Observes "ProductPurchased" from now on; calling it again changes nothing.
    static void listen();
    // Listens, then asks the Java side for the pack with `productId`.
    static void purchase(const char* productId);
    // Settles one reported purchase (see above) and returns the coins credited, 0 for an unknown identifier.
    static int settle(const std::string& productId);
};
