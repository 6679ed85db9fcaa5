// Pause: the pause screen.
#include "Classes/play/Pause.h"

#include "Classes/common/AudioSwitches.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/play/PlayGeometry.h"
#include "addon/CreateNode.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKMenuItems.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"

namespace {

// Builds the pause screen and reports its buttons, leaving what they do to the play scene. init
// creates the items and tags them, layOut finds them again by tag to place them, and changeView
// hands a pressed button's tag to owner->pauseAction. The owner has to be set after create, as
// until then a press only makes a sound.
constexpr const char* kPressSound = "sound/button.wav";
constexpr const char* kChangeSound = "sound/StarDing.wav";

struct Button {
    const char* picture;
    int tag;
    float percentX;
};
// init and layOut both read this table, so a new button needs just a row here, plus its tag in
// changeView's test and a case in pauseAction.
constexpr Button kButtons[] = {
    {"menuIcon.png", Pause::kModeMenuTag, 30},
    {"restart.png", Pause::kRestartTag, 50},
    {"play.png", Pause::kContinueTag, 70},
};
constexpr float kButtonsPercentY = 45;

// The title screen's two audio switches, where it shows them.
struct AudioSwitch {
    int tag;
    const char *on, *off;
    float percentX, percentY;
};
constexpr AudioSwitch kAudioSwitches[] = {
    {CKToggleItem::kBackgroundMusicTag, "musicOn.png", "musicOff.png", 7, 90},
    {CKToggleItem::kSoundEffectsTag, "soundOn.png", "soundOff.png", 16, 90},
};

}  // namespace

Pause* Pause::create() {
    return addon::createNode(new Pause(), [](Pause& pause) { return pause.init(); });
}

bool Pause::init() {
    if (!Layer::init()) return false;
    if ((title_ = engine::Sprite::create("pausetu.png"))) addChild(title_, 0);
    // Drawn behind the title at 0 and the menu at 2.
    if ((background_ = engine::Sprite::create("coverbg.png"))) addChild(background_, -1);
    menu_ = engine::Menu::create();
    menu_->setPosition({0, 0});
    for (const Button& button : kButtons) {
        CKImageItem* item = CKImageItem::create(button.picture, button.picture, button.picture, kPressSound, this, &Pause::changeView);
        // A button that could not be made is left out and the screen still opens; layOut copes, as
        // it skips a tag it does not find.
        if (!item) continue;
        item->setTag(button.tag);
        menu_->addChild(item);
    }
    for (const AudioSwitch& audio : kAudioSwitches)
        if (engine::MenuItemToggle* item = AudioSwitches::create(audio.tag, audio.on, audio.off)) menu_->addChild(item);
    addChild(menu_, 2);
    layOut();
    return true;
}

// Sets places and scale without creating anything, so it can run again. It needs menu_, so init
// calls it last.
void Pause::layOut() {
    if (title_) title_->setPosition(designPoint(512, 400));
    if (background_) {
        // The scale is worked out from the present window size, so it has to be set anew when the
        // window changes shape.
        background_->setScale(play::coverScale(engine::Director::shared().winSize(), background_->contentSize()));
        background_->setPosition(designPoint(512, 384));
    }
    for (const Button& button : kButtons)
        if (engine::Node* item = menu_->getChildByTag(button.tag))
            item->setPosition(windowPercentPoint(button.percentX, kButtonsPercentY));
    for (const AudioSwitch& audio : kAudioSwitches)
        if (engine::Node* item = menu_->getChildByTag(audio.tag))
            item->setPosition(windowPercentPoint(audio.percentX, audio.percentY));
}

void Pause::changeView(engine::Ref* sender) {
    engine::Audio::shared().playEffect(kChangeSound);
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || !owner) return;
    const int action = item->tag();
    // Only the three button tags go on to the owner; any other sender's tag is dropped here.
    if (action == kRestartTag || action == kContinueTag || action == kModeMenuTag) owner->pauseAction(action);
}
