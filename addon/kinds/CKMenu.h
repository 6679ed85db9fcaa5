// The "Menu" kind: an empty menu at (0, 0) with tag 9999 unless described
// otherwise; its described children are the menu items.
#pragma once

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "engine/nodes/menu/Menu.h"

class CKMenu : public Described<engine::Menu> {
public:
    CK_DECLARE_CLASS();
    static constexpr int kDefaultTag = 9999;
    static CKMenu* createNode();
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;

protected:
    CKMenu() = default;
};
