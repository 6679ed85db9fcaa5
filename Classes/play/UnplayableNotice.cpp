// The notice of a level that cannot be played.
#include "Classes/play/UnplayableNotice.h"

#include "Classes/play/PlayNodes.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKMenuItems.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"

namespace {
constexpr const char* kButtonSound = "sound/button.wav";
}

void UnplayableNotice::show(engine::Node& parent, int z, engine::MenuItem::Handler onBack) {
    if (shown()) return;
    panel = engine::Node::create();
    parent.addChild(panel, z);
    // A language whose lines wrap makes the panel taller: it keeps its top, and the button stays on its foot.
    engine::Sprite* picture = play::addSprite(*panel, kPanelPicture, designPoint(512, 400), 0);
    const float growth = picture ? picture->contentSize().height - kPanelHeight : 0;
    if (picture) picture->setPosition(picture->position() - engine::Vec2{0, growth / 2});
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition({0, 0});
    panel->addChild(menu, 1);
    backButton = CKImageItem::create(kBackPicture, kBackPicture, kBackPicture, kButtonSound, std::move(onBack));
    if (!backButton) return;
    backButton->setPosition(designPoint(512, 272) - engine::Vec2{0, growth});
    menu->addChild(backButton);
}
