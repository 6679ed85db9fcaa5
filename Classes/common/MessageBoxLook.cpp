// MessageBoxLook: the game's message box style.
#include "Classes/common/MessageBoxLook.h"

namespace MessageBoxLook {

// Builds a fresh style on each call; fields not assigned here keep the defaults of
// MessageBoxStyle.
engine::MessageBoxStyle style() {
    engine::MessageBoxStyle look;
    look.panelPicture = "msgboxPanel.png";
    look.panelCorner = 22;
    look.ribbonPicture = "msgboxRibbon.png";
    look.buttonPicture = "msgboxOk.png";
    look.titleColor = {255, 255, 255, 255};
    look.textColor = {110, 55, 20, 255};
    look.buttonTextColor = {255, 255, 255, 255};
    look.centreText = true;
    return look;
}

// Replaces the style held by the shared overlay, so it concerns every user of that overlay.
void use() { engine::MessageBoxOverlay::shared().setStyle(style()); }

}  // namespace MessageBoxLook
