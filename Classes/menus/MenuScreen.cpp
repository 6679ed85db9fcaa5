// MenuScreen: the keys of the menu screens.
#include "Classes/menus/MenuScreen.h"

#include "engine/base/Log.h"

// Turns key input on once the entering transition has finished and hands Back to the screen's own
// backKeyAction; Menu is only logged.
void MenuScreen::onEnterTransitionDidFinish() {
    CKLayer::onEnterTransitionDidFinish();
    setKeypadEnabled(true);
}

void MenuScreen::keyBackClicked() {
    engine::log("Android- KeyBackClicked!");
    backKeyAction();
}

void MenuScreen::keyMenuClicked() { engine::log("Android- keyMenuClicked!"); }
