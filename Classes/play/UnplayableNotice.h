// UnplayableNotice: what the play scene shows when no pair of the level could
// be laid out (its season file or its pictures will not load): a panel in the
// game's art saying so, and a button back to where the level was chosen.
#pragma once

#include "engine/nodes/menu/MenuItem.h"
#include "engine/scene/Node.h"

class UnplayableNotice {
public:
    static constexpr const char* kPanelPicture = "unplayable.png";
    static constexpr const char* kBackPicture = "noticeBack.png";
    static constexpr float kPanelHeight = 170;  // points, as the panel is painted in Chinese

    // Adds the panel and its button, centred on `parent`'s design size, at `z`.
    void show(engine::Node& parent, int z, engine::MenuItem::Handler onBack);
    bool shown() const { return panel != nullptr; }

    engine::Node* panel = nullptr;             // null while not shown
    engine::MenuItem* backButton = nullptr;    // null while not shown or without its picture
};
