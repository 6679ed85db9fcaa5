#include "Classes/shop/CoinPackLedger.h"

#include "Classes/bridge/BusinessBridge.h"
#include "Classes/bridge/BusinessNames.h"
#include "Classes/progress/Progress.h"
#include "Classes/rules/ShopOffers.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Value.h"

#include <vector>

namespace {
// The ledger's identity as an observer: it has no instance.
constexpr char kLedgerObserver = 0;

// Results that came before the game launched (no saved progress is open yet), in order.
struct Unsettled {
    bool launched = false;
    std::vector<std::string> productIds;
};
Unsettled& unsettled() {
    static Unsettled results;
    return results;
}

void observePurchases() {
    engine::NotificationCenter::shared().addObserver(
        &kLedgerObserver,
        [](engine::Ref* object) {
            auto* productId = dynamic_cast<engine::String*>(object);
            const std::string id = productId ? productId->str() : std::string();
            if (unsettled().launched) {
                CoinPackLedger::settle(id);
                return;
            }
            engine::log("CoinPackLedger: \"%s\" arrived before the game launched; it is settled at launch", id.c_str());
            unsettled().productIds.push_back(id);
        },
        kProductPurchased);
}
}  // namespace

// What arrives from a library load on waits for the launch that follows, even
// after an earlier launch in the process (a test program launches many times).
void CoinPackLedger::keepUntilLaunch() {
    unsettled().launched = false;
    observePurchases();
}

void CoinPackLedger::listen() {
    observePurchases();
    Unsettled& waiting = unsettled();
    waiting.launched = true;
    std::vector<std::string> ids = std::move(waiting.productIds);
    waiting.productIds.clear();
    for (const std::string& id : ids) settle(id);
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
