// ResultLayer: what the four result screens share: the end-of-game sound and
// the two buttons every one of them has, play again and back to the mode menu.
//
// The result screens leave key handling off, so Back and Menu do nothing on them.
#pragma once

#include <string>

#include "Classes/common/ScreenLayout.h"
#include "addon/kinds/CKLayer.h"

namespace engine {
class LabelAtlas;
class Node;
}  // namespace engine

class ResultLayer : public CKLayer, public ShapeFollower {
public:
    // Plays the same level, stage, season and mode again: the session is left as it is.
    void menuActionRetry(engine::Ref* sender);
    void menuActionGoMenu(engine::Ref* sender);

    // Opens a new play scene through the fading scene change.
    static void openPlayScene();

    // The screen's buttons by role, or null where the screen has none.
    engine::Node* retryButton() const;
    engine::Node* modeMenuButton() const;
    virtual engine::Node* nextLevelButton() const { return nullptr; }

    // Holds the button row again for the window's shape; a screen that places
    // more in code does that after this.
    void followNewShape() override;

protected:
    ResultLayer() = default;

    // Plays the end-of-game sound and wires the retry item "<menuTag>-1" and
    // the mode-menu item "<menuTag>-2".
    void initCommonResource(int menuTag);
    // Shows `number` on the described number label with this tag, when there is one.
    void showNumber(int labelTag, int number);

private:
    engine::Node* menuItem(int itemTag) const;
    void holdButtonRow();

    int menuTag_ = 0;  // the described menu holding the two buttons
};
