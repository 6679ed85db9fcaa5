// The "NumberLabel" kind and number label creation: a character-map label
// whose cells are measured from its picture (all characters in one row).
#pragma once

#include <string>

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "addon/CreateNode.h"
#include "engine/nodes/label/LabelAtlas.h"

class CKNumberLabel : public Described<engine::LabelAtlas> {
public:
    CK_DECLARE_CLASS();
    static CKNumberLabel* createNode() { return addon::createNode(new CKNumberLabel()); }
    // A label showing `text` from `charMapFile`, which holds `characterCount`
    // cells starting with `firstCharacter`. Autoreleased; nullptr when the
    // picture cannot be loaded or its cells would be empty.
    static CKNumberLabel* create(const std::string& text, const std::string& charMapFile, unsigned characterCount,
                                 unsigned firstCharacter);

    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;
    void setNumber(int number);

protected:
    CKNumberLabel() = default;

private:
    bool initMeasured(const std::string& text, const std::string& charMapFile, unsigned characterCount,
                      unsigned firstCharacter);
};
