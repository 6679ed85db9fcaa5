// MenuScreen: what every menu screen shares: the Back and Menu keys, taken
// once the entering transition has finished. Back logs and runs the screen's
// own back action; Menu only logs.
#pragma once

#include "addon/kinds/CKLayer.h"

class MenuScreen : public CKLayer {
public:
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

protected:
    MenuScreen() = default;
    // What the Back key does on this screen.
    virtual void backKeyAction() = 0;
};
