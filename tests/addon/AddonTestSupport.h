// Helpers for the description-layer tests: descriptions written as property
// lists and a director with a known window (log capture and scratch folders
// from tests/support).
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Value.h"
#include "engine/plist/Plist.h"
#include "engine/scene/Director.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

// The dictionary written between <dict> and </dict>.
inline engine::RefPtr<engine::Dictionary> describe(const std::string& entries) {
    std::string document = "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
    engine::PlistResult result = engine::parsePlist(document, "test");
    return engine::RefPtr<engine::Dictionary>(dynamic_cast<engine::Dictionary*>(result.root.get()));
}

// A window of `width` x `height` design points.
inline void useWindow(float width, float height) {
    engine::Director& director = engine::Director::shared();
    director.setFrameSize({width, height});
    director.setDesignResolution({width, height}, engine::ResolutionPolicy::ShowAll);
}
