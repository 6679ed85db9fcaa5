// In-app purchases. A purchase registers its target for the result
// notifications and asks the Java side; the result comes back later as
// "ProductPurchased" through the purchase entry point.
#pragma once

#include "Classes/bridge/BusinessSingleton.h"
#include "engine/base/NotificationCenter.h"

class InApp : public BusinessSingleton<InApp> {
public:
    using Handler = engine::NotificationCenter::Handler;

    bool canMakePurchases() const { return false; }
    // Registers `target` for "ProductPurchased" (success) and
    // "ProductPurchaseFailed" (failure), at most once each, then calls
    // InAppHelper.purchaseProduct. Removing the registrations is the target's business.
    void purchaseProduct(const void* target, Handler success, Handler failure, const char* productId);
    void restoreProducts() {}
    void exitApp();

private:
    friend class Singleton<InApp>;
    InApp() = default;
};

extern template class Singleton<InApp>;
