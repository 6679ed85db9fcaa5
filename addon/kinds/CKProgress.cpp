// The described progress timer.
#include "addon/kinds/CKProgress.h"

#include "addon/GameConfiguration.h"
#include "engine/base/Log.h"

// Builds a progress timer by finding its picture first, then applying the type and percentage, and
// finally finishing the node without children. A missing picture is logged but does not stop the
// build.
CK_REGISTER_CLASS_AS(CKProgress, "Progress");

namespace {
using Config = GameConfiguration;
}

bool CKProgress::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    engine::Sprite* picture = nullptr;
    // When "Node1" is present it alone decides: if it builds something other than a sprite, the
    // cast gives null and "ImageName" is not tried.
    if (engine::Dictionary* node = Config::dictionaryForDictionary(description, "Node1"))
        picture = dynamic_cast<engine::Sprite*>(NodeDescription::nodeWithDictionary(node, nullptr));
    else if (Config::hasKey(description, "ImageName"))
        picture = engine::Sprite::create(Config::stringForKey(description, "ImageName", ""));
    if (picture) initWithSprite(picture);
    else engine::log("Progress: the description gives no picture (\"Node1\" or \"ImageName\")");

    // Without the key, or with a name other than the two below, the timer keeps the type it
    // already has.
    if (Config::hasKey(description, "Type")) {
        std::string type = Config::stringForKey(description, "Type", "Bar");
        if (type == "Radial") {
            setType(engine::ProgressTimerType::Radial);
        } else if (type == "Bar") {
            setType(engine::ProgressTimerType::Bar);
            // Midpoint x 0 anchors the bar at the left edge, and the rate {1, 0} lets only its
            // width change, so at 25 percent the left quarter shows at full height.
            setMidpoint({0, 0});
            setBarChangeRate({1, 0});
        }
    }
    if (Config::hasKey(description, "Percentage"))
        setPercentage(Config::floatForDictionary(description, "Percentage"));
    return finishBuild(description, parent, NodeDescription::Children::Skip);
}
