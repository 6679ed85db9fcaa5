// AudioSwitches: the two audio switches.
#include "Classes/common/AudioSwitches.h"

#include "Classes/GameApplication.h"
#include "Classes/progress/Progress.h"
#include "addon/kinds/CKMenuItems.h"

namespace AudioSwitches {

namespace {
constexpr const char* kPressSound = "sound/button.wav";
}  // namespace

void toggle(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItemToggle*>(sender);
    const char* key = item ? CKToggleItem::audioSwitchForTag(item->tag()) : nullptr;
    if (!key) return;
    // The saved switch decides what is shown: the index is set from the new stored value, not from
    // the item's own state.
    const bool muted = Progress::toggleAudioSwitch(key);
    item->setSelectedIndex(muted ? 1 : 0);
    GameApplication::initAudio();
}

engine::MenuItemToggle* create(int tag, const std::string& on, const std::string& off) {
    const char* key = CKToggleItem::audioSwitchForTag(tag);
    CKImageItem* onItem = CKImageItem::create(on, on, on, kPressSound, engine::MenuItem::Handler{});
    // The pictures have empty handlers because the toggle item around them handles the press.
    CKImageItem* offItem = CKImageItem::create(off, off, off, kPressSound, engine::MenuItem::Handler{});
    // An unknown tag or a picture item that could not be made gives null, so callers must check.
    if (!key || !onItem || !offItem) return nullptr;
    engine::MenuItemToggle* item = engine::MenuItemToggle::create(onItem, [](engine::Ref* sender) { toggle(sender); });
    // Added second, the off picture has index 1, which is what toggle and the line below select
    // for muted.
    item->addSubItem(offItem);
    item->setTag(tag);
    item->setSelectedIndex(Progress::audioSwitch(key) ? 1 : 0);
    return item;
}

}  // namespace AudioSwitches
