// Analytics and online parameters. Made, it observes "GetOnlineParam"; a
// parameter "key-value" from the Java side marks the key true in the user
// storage, where the online readers find it.
#pragma once

#include <string>

#include "Classes/bridge/BusinessSingleton.h"

class Click : public BusinessSingleton<Click> {
public:
    void registerNotification();
    void start();
    void updateOnlineParams();
    void event(const char* eventId, const char* label);
    // Stores true under the key of a "key-value" payload; a payload without
    // "-" carries no value and is logged and ignored.
    void GetOnlineParam(engine::Ref* payload);

    bool getOnlineBoolFlag(const char* key) const;
    int getOnlineIntFlag(const char* key) const;
    std::string getOnlineString(const char* key) const;

private:
    friend class Singleton<Click>;
    Click() = default;
    bool init() { registerNotification(); return true; }
};

extern template class Singleton<Click>;
