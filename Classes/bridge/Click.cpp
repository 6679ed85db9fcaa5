#include "Classes/bridge/Click.h"



#include <vector>

#include "Classes/bridge/BusinessJni.h"
#include "Classes/bridge/BusinessNames.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Text.h"
#include "engine/core/Value.h"
#include "engine/storage/UserDefault.h"

void Click::registerNotification() {
    engine::NotificationCenter::shared().addObserver(
        this, [this](engine::Ref* payload) { GetOnlineParam(payload); }, kGetOnlineParam);
}

void Click::start() { updateOnlineParams(); }

void Click::updateOnlineParams() { businessJavaUpdateOnlineParams(); }

void Click::event(const char* eventId, const char* label) { businessJavaEvent(eventId, label); }

void Click::GetOnlineParam(engine::Ref* payload) {
    auto* text = dynamic_cast<engine::String*>(payload);
    if (!text) return;
    std::vector<std::string> pieces = engine::split(text->str(), '-', engine::TrailingEmpty::Kept);
    if (pieces.size() < 2) {
        engine::log("GetOnlineParam: no \"-\" in \"%s\"; ignored", text->c_str());
        return;
    }
    // The value piece is not stored: the key alone is marked true.
    engine::UserDefault::shared().setBool(pieces[0], true);
}

bool Click::getOnlineBoolFlag(const char* key) const {
    return key && engine::UserDefault::shared().getBool(key, false);
}

int Click::getOnlineIntFlag(const char* key) const {
    return key ? engine::UserDefault::shared().getInteger(key, 0) : 0;
}

std::string Click::getOnlineString(const char* key) const {
    return key ? engine::UserDefault::shared().getString(key, "") : std::string();
}

template class Singleton<Click>;
