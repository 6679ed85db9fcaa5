// The advertising banner, shown and hidden by the Java side.
#pragma once

#include "Classes/bridge/BusinessSingleton.h"

class Advertise : public BusinessSingleton<Advertise> {
public:
    void start(const char*) {}  // accepted and dropped
    void showBanner();
    void hideBanner();

private:
    friend class Singleton<Advertise>;
    Advertise() = default;
};

extern template class Singleton<Advertise>;
