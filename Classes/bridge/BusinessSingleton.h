// The common shape of the five business service singletons: a reference-
// counted object made on first use by `shareInstance` and never released.
// Constructing a second one is reported as an assertion.
//
// The members are defined in BusinessSingletonImpl.h and instantiated once,
// in each service's own source file, so that code loaded beside the game's
// library (a test probe) shares its singletons instead of making copies.
#pragma once

#include "engine/core/Ref.h"

template <class Service>
class BusinessSingleton : public engine::Ref {
public:
    static Service* shareInstance();
    // The singleton if it was made already, else nullptr (creates nothing).
    static Service* existingInstance();

protected:
    BusinessSingleton();
    // Runs once, right after the singleton is made; services that observe
    // notifications register here.
    void didCreate() {}

private:
    static Service* sharedInstance_;
};
