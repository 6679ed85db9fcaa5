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
// A result may come before the game has launched (a phone's store answers as
// soon as the library is loaded): from `keepUntilLaunch` those are kept, in
// order, and settled by the first `listen` after it, once saved progress is open.
// Node-free; its state is its registration and the results kept until launch.
#pragma once

#include <string>

class CoinPackLedger {
public:
    CoinPackLedger() = delete;

    // Posted after every settled result; the object is the identifier as a string object.
    static constexpr const char* kCoinPackSettled = "CoinPackSettled";

    // Keeps every "ProductPurchased" from now until `listen` (the library's load calls it).
    static void keepUntilLaunch();
    // Settles the results kept so far and observes "ProductPurchased" from now
    // on (the game calls it at launch); calling it again changes nothing.
    static void listen();
    // Listens, then asks the Java side for the pack with `productId`.
    static void purchase(const char* productId);
    // Settles one reported purchase (see above) and returns the coins credited, 0 for an unknown identifier.
    static int settle(const std::string& productId);
};
