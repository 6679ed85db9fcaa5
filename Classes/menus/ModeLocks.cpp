// ModeLocks: padlocks on the locked modes' buttons.
#include "Classes/menus/ModeLocks.h"

#include <cctype>

#include "Classes/rules/Unlocks.h"
#include "addon/NodeServices.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/nodes/sprite/Sprite.h"

namespace ModeLocks {

// Swaps both pictures of each locked mode's button. show walks the mode table and passes over the
// modes the stars already open; lockedPicture builds the file names by capitalising the first
// letter of the mode's name, so a name "mirror" gives "modeMirrorLocked.png".
std::string lockedPicture(const rules::Mode& mode, bool pressed) {
    std::string name = mode.name;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "mode" + name + (pressed ? "Locked_p.png" : "Locked.png");
}

void show(engine::Node& screen, int seasonStars) {
    for (const rules::Mode& mode : rules::modes()) {
        if (rules::modeOpen(mode.number, seasonStars)) continue;
        auto* item = dynamic_cast<engine::MenuItemSprite*>(NodeServices::getChildByTagPath(screen, mode.menuButton));
        engine::Sprite* normal = engine::Sprite::create(lockedPicture(mode, false));
        engine::Sprite* pressed = engine::Sprite::create(lockedPicture(mode, true));
        // Checked together before either image is set, so a button never ends up with one locked
        // and one open picture.
        if (!item || !normal || !pressed) continue;
        item->setNormalImage(normal);
        item->setSelectedImage(pressed);
    }
}

}  // namespace ModeLocks
