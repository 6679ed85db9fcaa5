// AudioSwitches: the music and effects switches the title screen and the pause
// screen show. Each is a toggle item whose tag names its saved mute switch
// (CKToggleItem::kBackgroundMusicTag, kSoundEffectsTag); a press flips the
// saved switch (flushed at once), shows it and applies the volumes.
#pragma once

#include <string>

#include "engine/nodes/menu/MenuItem.h"

namespace AudioSwitches {

// A press on a switch: `sender` is its toggle item; anything else is ignored.
void toggle(engine::Ref* sender);
// A switch for `tag` showing the saved state: `on` while not muted, `off` while muted.
engine::MenuItemToggle* create(int tag, const std::string& on, const std::string& off);

}  // namespace AudioSwitches
