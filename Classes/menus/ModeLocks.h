// ModeLocks: the mode menu's look of the modes the season's stars have not
// opened yet: their buttons show "mode<Name>Locked.png" (a padlock and the
// stars that open the mode) in place of the open look; a press still goes to
// the menu, which refuses it.
#pragma once

#include <string>

#include "Classes/rules/Modes.h"

namespace engine {
class Node;
}

namespace ModeLocks {

// "modeMirrorLocked.png" (pressed: "modeMirrorLocked_p.png") for Mirror.
std::string lockedPicture(const rules::Mode& mode, bool pressed);
// Dresses each button of a mode that `seasonStars` leave locked; `screen` holds the buttons.
void show(engine::Node& screen, int seasonStars);

}  // namespace ModeLocks
