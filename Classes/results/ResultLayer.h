// ResultLayer: what the four result screens share: the end-of-game sound and
// the two buttons every one of them has, play again and back to the mode menu.
//
// The result screens leave key handling off, so Back and Menu do nothing on them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/common/ScreenLayout.h"
#include "addon/PointForms.h"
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

    // Holds the button row again and fits the shown numbers into their spans
    // for the window's shape; a screen that places more in code does that after this.
    void followNewShape() override;

protected:
    ResultLayer() = default;

    // Plays the end-of-game sound and wires the retry item "<menuTag>-1" and
    // the mode-menu item "<menuTag>-2".
    void initCommonResource(int menuTag);
    // Where a shown number has to stay: a span of x on this screen, read at
    // each new window shape.
    using NumberSpan = std::function<RowSpan()>;
    // Shows `number` on the described number label with this tag, when there
    // is one, shrunk where its digits would run out of `span`.
    void showNumber(int labelTag, int number, NumberSpan span);
    // The number's part of a row band across the described panel with this tag.
    NumberSpan panelRow(int panelTag) const;
    // Up to the window's right edge.
    static NumberSpan upToWindowEdge();
    // The span of a picture with this tag, less `inset` of its own points at each side.
    NumberSpan insideChild(int childTag, float inset) const;

private:
    engine::Node* menuItem(int itemTag) const;
    void holdButtonRow();
    void fitNumber(int labelTag, const NumberSpan& span);

    int menuTag_ = 0;  // the described menu holding the two buttons
    std::vector<std::pair<int, NumberSpan>> numberSpans_;  // the shown numbers' labels by tag, with their spans
};
