// The described menu.
#include "addon/kinds/CKMenu.h"

#include "addon/CreateNode.h"

// Builds the described menu, setting position, tag and visibility before finishBuild so that the
// description's own keys can still replace these defaults.
CK_REGISTER_CLASS_AS(CKMenu, "Menu");

CKMenu* CKMenu::createNode() {
    return addon::createNode(new CKMenu(), [](CKMenu& menu) { return menu.init(); });
}

bool CKMenu::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    init();
    setPosition({0, 0});
    setTag(kDefaultTag);
    setVisible(true);
    return finishBuild(description, parent);
}
