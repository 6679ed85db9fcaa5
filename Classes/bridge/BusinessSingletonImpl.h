// The members of BusinessSingleton; included by the file that instantiates
// them for one service (`template class BusinessSingleton<Service>;`).
#pragma once

#include "Classes/bridge/BusinessSingleton.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"

template <class Service>
Service* BusinessSingleton<Service>::sharedInstance_ = nullptr;

template <class Service>
Service* BusinessSingleton<Service>::shareInstance() {
    if (!sharedInstance_) {
        sharedInstance_ = new Service();  // lives until the process ends
        sharedInstance_->didCreate();
    }
    return sharedInstance_;
}

template <class Service>
Service* BusinessSingleton<Service>::existingInstance() {
    return sharedInstance_;
}

template <class Service>
BusinessSingleton<Service>::BusinessSingleton() {
    if (!(sharedInstance_ == NULL)) {
        engine::log("Assertion failed: %s", "sharedInstance_ == NULL");
        engine::reportAssertion();
    }
}
