/*
 * Sends analytics events to Java and turns the online parameters it reports into saved flags. A
 * request goes out through updateOnlineParams, the answer comes back as a notification to
 * GetOnlineParam, and the getters read what Progress has stored without asking Java.
 */
#include "Classes/bridge/Click.h"



#include <vector>

#include "Classes/bridge/BusinessJni.h"
#include "Classes/bridge/BusinessNames.h"
#include "Classes/progress/Progress.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Text.h"
#include "engine/core/Value.h"

void Click::registerNotification() {
    engine::NotificationCenter::shared().addObserver(
        this, [this](engine::Ref* payload) { GetOnlineParam(payload); }, kGetOnlineParam);
}

void Click::start() { updateOnlineParams(); }

void Click::updateOnlineParams() { businessJavaUpdateOnlineParams(); }

void Click::event(const char* eventId, const char* label) { businessJavaEvent(eventId, label); }

void Click::GetOnlineParam(engine::Ref* payload) {
    // The cast gives null for a missing payload as well as for an object that is not a string.
    auto* text = dynamic_cast<engine::String*>(payload);
    if (!text) return;
    // Keeping a trailing empty piece lets "key-" count as two pieces and be accepted; "a-b-c"
    // gives the key "a".
    std::vector<std::string> pieces = engine::split(text->str(), '-', engine::TrailingEmpty::Kept);
    if (pieces.size() < 2) {
        engine::log("GetOnlineParam: no \"-\" in \"%s\"; ignored", text->c_str());
        return;
    }
    // The value piece is not stored: the key alone is marked true.
    Progress::setOnlineFlag(pieces[0]);
}

bool Click::getOnlineBoolFlag(const char* key) const {
    return Progress::onlineBool(key);
}

int Click::getOnlineIntFlag(const char* key) const {
    return Progress::onlineInt(key);
}

std::string Click::getOnlineString(const char* key) const {
    return Progress::onlineString(key);
}

template class Singleton<Click>;
