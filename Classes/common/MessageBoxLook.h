// MessageBoxLook: the engine's message boxes dressed as the game's panels: the
// cream panel, an orange ribbon under the title, a green OK button and the
// text centred in brown.
#pragma once

#include "engine/messagebox/MessageBoxOverlay.h"

namespace MessageBoxLook {
engine::MessageBoxStyle style();
// Hands the style to the overlay; call once at start-up.
void use();
}  // namespace MessageBoxLook
