/*
 * Registers a buyer's handlers, then starts the purchase in Java.
 */
#include "Classes/bridge/InApp.h"



#include "Classes/bridge/BusinessJni.h"
#include "Classes/bridge/BusinessNames.h"

void InApp::purchaseProduct(const void* target, Handler success, Handler failure, const char* productId) {
    auto& center = engine::NotificationCenter::shared();
    // Registering comes before the Java call so that an immediate result is heard; an empty
    // handler registers nothing.
    if (success) center.addObserver(target, std::move(success), kProductPurchased);
    if (failure) center.addObserver(target, std::move(failure), kProductPurchaseFailed);
    businessJavaPurchaseProduct(productId);
}

void InApp::exitApp() { businessJavaExitApp(); }

template class Singleton<InApp>;
