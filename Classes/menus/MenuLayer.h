// MenuLayer: the mode menu: the season's stars and the five modes, three of
// them opened by the season's stars.
#pragma once

#include "Classes/common/ScreenLayout.h"
#include "Classes/rules/GameMode.h"
#include "Classes/menus/MenuScreen.h"

class MenuLayer : public MenuScreen, public ShapeFollower {
public:
    CK_DECLARE_CLASS();
    static MenuLayer* createNode() { return createLayer<MenuLayer>(); }
    void initResource() override;

    void menuActionReturn(engine::Ref* sender);
    void menuActionPlayClassic(engine::Ref* sender);
    void menuActionPlayMirror(engine::Ref* sender);
    void menuActionPlayUnless(engine::Ref* sender);
    void menuActionPlayVS(engine::Ref* sender);
    void menuActionPlayFree(engine::Ref* sender);

    int seasonStars() const { return seasonStars_; }
    void followNewShape() override { layOutModes(); }

protected:
    MenuLayer() = default;
    friend class CKLayer;

    void backKeyAction() override { menuActionReturn(nullptr); }

private:
    // True when the season's stars open `mode`; otherwise shows the mode's refusal.
    bool modeAllowed(GameMode mode) const;
    // An allowed mode goes its way in: to the stage chooser with the menu music
    // playing, or straight to play with it stopped.
    void enter(GameMode mode);
    // The mode buttons stand where described while they fit; wider buttons (a
    // long translation) spread along their row about its centre, and taller
    // ones move the rows apart below the star box.
    void layOutModes();

    int seasonStars_ = 0;
};
