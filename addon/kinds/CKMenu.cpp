// The described menu.
#include "addon/kinds/CKMenu.h"

CK_REGISTER_CLASS_AS(CKMenu, "Menu");

CKMenu* CKMenu::createNode() {
    auto* menu = new CKMenu();
    if (!menu->init()) {
        menu->release();
        return nullptr;
    }
    return static_cast<CKMenu*>(menu->autorelease());
}

bool CKMenu::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    init();
    setPosition({0, 0});
    setTag(kDefaultTag);
    setVisible(true);
    return finishBuild(description, parent);
}
