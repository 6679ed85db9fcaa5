// What the shop and the skills panel share: the backdrop that covers the
// window, the coin counter, the back button and the clean-up of textures.
#pragma once

#include <functional>
#include <string>

#include "addon/kinds/CKMenuItems.h"

class CKNumberLabel;
namespace engine {
class Node;
}

namespace PanelParts {

constexpr int kBackTag = 2000;

// What a panel calls to ask the screen that opened it to close it: the
// panel's own closing code. The call destroys the panel.
using Opener = std::function<void(int code)>;
// Calls `opener` with `code` from a copy: the call destroys the panel that holds it.
inline void callOpener(const Opener& opener, int code) {
    if (!opener) return;
    const Opener call = opener;
    call(code);
}
constexpr const char* kButtonSound = "sound/button.wav";
constexpr const char* kChangeSound = "sound/StarDing.wav";
constexpr const char* kCoinDigits = "coinshowNum.png";

// `picture` at the centre of the reference layout, z-order 0, and below it
// (z-order −1) "coverbg.png" scaled uniformly to cover the whole window.
void addBackdrop(engine::Node& panel, const std::string& picture);
// The coin sign (z-order 1) and a counter from "coinshowNum.png" (z-order 20)
// showing `coins`; returns the counter (nullptr when its picture is missing).
CKNumberLabel* addCoinCounter(engine::Node& panel, int coins);
// Shows `coins` on the coin counter (may be null), shrunk about its middle
// line where the digits would run past the window's right edge.
void showCoins(CKNumberLabel* counter, int coins);
// The coin counter's sign, a child of the panel.
constexpr int kCoinSignTag = 9001;
// The backdrop's picture and cover, and the back button's menu: children of the panel.
constexpr int kBackdropTag = 9002, kBackdropCoverTag = 9003, kBackMenuTag = 9004;
// A number label from a picture of the ten digits at a position of the
// reference layout, z-order 20; nullptr when the picture is missing.
CKNumberLabel* addNumberLabel(engine::Node& panel, const std::string& digits, int number, float x, float y);
// An image item with one picture for all three states and the button press sound.
CKImageItem* makeButton(const std::string& picture, CKImageItem::Handler handler);
// The back button "comeback.png" (tag 2000) at 10 %, 90 % of the window, alone in a menu at z-order 2.
void addBackButton(engine::Node& panel, CKImageItem::Handler handler);
// Places the backdrop, the coin counter (`counter`, may be null) and the back
// button again for the window's size now, as they are placed when added.
void followNewShape(engine::Node& panel, CKNumberLabel* counter);
// Drops the textures nobody holds any more, twice, as a closing panel does.
void dropUnusedTextures();

}  // namespace PanelParts
