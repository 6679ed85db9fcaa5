// The described number label.
#include "addon/kinds/CKNumberLabel.h"

#include "addon/CreateNode.h"
#include "addon/GameConfiguration.h"
#include "engine/base/Log.h"
#include "engine/nodes/sprite/Sprite.h"

// Builds a label from a one-row character picture, working out the cell size from the picture
// itself. Code-built labels come through create and described ones through initWithDictionary, and
// both rely on initMeasured to divide the picture and start the engine label. When measuring fails
// the init returns false, and a described label then never reaches finishBuild.
CK_REGISTER_CLASS_AS(CKNumberLabel, "NumberLabel");

namespace {
using Config = GameConfiguration;
}

CKNumberLabel* CKNumberLabel::create(const std::string& text, const std::string& charMapFile, unsigned characterCount,
                                     unsigned firstCharacter) {
    return addon::createNode(new CKNumberLabel(), [&](CKNumberLabel& label) {
        return label.initMeasured(text, charMapFile, characterCount, firstCharacter);
    });
}

bool CKNumberLabel::initMeasured(const std::string& text, const std::string& charMapFile, unsigned characterCount,
                                 unsigned firstCharacter) {
    engine::Sprite* picture = engine::Sprite::create(charMapFile);
    if (!picture || characterCount == 0) {
        engine::log("NumberLabel: cannot measure %s in %u cells", charMapFile.c_str(), characterCount);
        return false;
    }
    engine::Size size = picture->contentSize();
    // The cast drops the fraction: a picture 125 wide with 10 characters gives cells 12 wide,
    // while one 8 wide gives 0 and is refused below.
    auto cellWidth = static_cast<unsigned>(size.width / static_cast<float>(characterCount));
    auto cellHeight = static_cast<unsigned>(size.height);
    if (cellWidth == 0 || cellHeight == 0) {
        engine::log("NumberLabel: %s is too small for %u cells", charMapFile.c_str(), characterCount);
        return false;
    }
    return initWithString(text, charMapFile, cellWidth, cellHeight, firstCharacter);
}

bool CKNumberLabel::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    std::string image = Config::stringForKey(description, "ImageName", "");
    int count = Config::intForDictionary(description, "CharNumber", 10);
    std::string start = Config::stringForKey(description, "StartCharMap", "0");
    std::string text = Config::stringForKey(description, "Default", "01");
    // Only the first byte counts; unsigned char keeps a byte above 127 from becoming a huge
    // number.
    unsigned first = start.empty() ? 0u : static_cast<unsigned char>(start[0]);
    // A negative count is passed as 0, which initMeasured refuses, rather than wrapping to a huge
    // count.
    if (!initMeasured(text, image, count > 0 ? static_cast<unsigned>(count) : 0u, first)) return false;
    return finishBuild(description, parent);
}

void CKNumberLabel::setNumber(int number) { NodeServices::setNumber(*this, number); }
