// Creating the one session record.
#include "Classes/session/SessionHelper.h"

#include <cstddef>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

SessionHelper* SessionHelper::sharedInstance_ = nullptr;

SessionHelper::SessionHelper() {
    if (!(sharedInstance_ == NULL)) {
        engine::log("Assertion failed: %s", "sharedInstance_ == NULL");
        engine::reportAssertion();
    }
}

SessionHelper::~SessionHelper() {
    if (sharedInstance_ == this) sharedInstance_ = nullptr;
}

SessionHelper* SessionHelper::sharedInstance() {
    if (!sharedInstance_) {
        sharedInstance_ = new SessionHelper();
        if (!sharedInstance_->init()) sharedInstance_->release();  // the destructor forgets it
    }
    return sharedInstance_;
}

bool SessionHelper::init() {
    lastMusicTrack = 1;
    return true;
}
