#include "bridge/Advertise.h"

#include "bridge/BusinessSingletonImpl.h"

#include "bridge/BusinessJni.h"

void Advertise::showBanner() { businessJavaShowAdBanner(); }
void Advertise::hideBanner() { businessJavaHideAdBanner(); }

template class BusinessSingleton<Advertise>;
