#include "Classes/shop/CoinPackLedger.h"

#include "Classes/bridge/BusinessBridge.h"
#include "Classes/bridge/BusinessNames.h"
#include "Classes/progress/Progress.h"
#include "Classes/rules/ShopOffers.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Value.h"

namespace {
// The ledger's identity as an observer: it has no instance.
constexpr char kLedgerObserver = 0;
}  // namespace

void CoinPackLedger::listen() {
    engine::NotificationCenter::shared().addObserver(
        &kLedgerObserver,
        [](engine::Ref* object) {
            auto* productId = dynamic_cast<engine::String*>(object);
            settle(productId ? productId->str() : std::string());
        },
        kProductPurchased);
}

void CoinPackLedger::purchase(const char* productId) {
    listen();
    // The ledger already observes the result; the bridge only forwards the request.
    BBPurchaseProduct(&kLedgerObserver, {}, {}, productId);
}

int CoinPackLedger::settle(const std::string& productId) {
    engine::log("ProductId:%s", productId.c_str());
    int credited = 0;
    if (const rules::CoinPack* pack = rules::coinPackForProduct(productId)) {
        credited = pack->coins;
        Progress::creditCoinPack(credited);
    } else {
        engine::log("CoinPackLedger: unknown product identifier \"%s\"; nothing credited", productId.c_str());
    }
    engine::NotificationCenter::shared().post(kCoinPackSettled, engine::makeRef<engine::String>(productId).get());
    return credited;
}
