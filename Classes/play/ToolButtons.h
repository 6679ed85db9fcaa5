// ToolButtons: the play screen's two tools, each a button in the play layer's
// tool menu with the count owned beside it: the magnifier at the bottom right
// (its count shrinks above a thousand) and the add-time tool at the bottom left.
// A count too long for its room beside the button shrinks to fit it.
// Modes without tools build none of it.
#pragma once

#include "engine/nodes/menu/MenuItem.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine
class CKNumberLabel;

class ToolButtons {
public:
    // Adds the counts to `layer` and the buttons to `menu`; the buttons call their handlers.
    void build(engine::Node& layer, engine::Menu& menu, int magnifiers, int addTimes,
               engine::MenuItem::Handler onMagnifier, engine::MenuItem::Handler onAddTime);
    void showMagnifiers(int count);
    void showAddTimes(int count);

    CKNumberLabel* magnifierLabel = nullptr;
    CKNumberLabel* addTimeLabel = nullptr;
    engine::MenuItem* magnifierButton = nullptr;
    engine::MenuItem* addTimeButton = nullptr;
};
