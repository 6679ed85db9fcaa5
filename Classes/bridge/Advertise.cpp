/*
 * Passes banner requests straight to the Java calls and keeps no state.
 */
#include "Classes/bridge/Advertise.h"



#include "Classes/bridge/BusinessJni.h"

void Advertise::showBanner() { businessJavaShowAdBanner(); }
void Advertise::hideBanner() { businessJavaHideAdBanner(); }

template class Singleton<Advertise>;
