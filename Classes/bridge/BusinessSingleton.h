// The common shape of the five business service singletons: Singleton<Service>
// (addon/Singleton.h) on a reference-counted object, reached as `shareInstance`,
// the name the business facade uses. A service that observes notifications
// registers in its `init`.
//
// Each service instantiates `Singleton<Service>` once, in its own source file.
#pragma once

#include "addon/Singleton.h"
#include "engine/core/Ref.h"

template <class Service>
class BusinessSingleton : public engine::Ref, public Singleton<Service> {
public:
    static Service* shareInstance() { return Singleton<Service>::sharedInstance(); }
};
