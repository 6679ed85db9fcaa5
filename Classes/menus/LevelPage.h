// LevelPage: one page of the level grid: up to eighteen level buttons in
// three rows of six, held by its menu (tag 1), each tagged with its level.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

class Level;

class LevelPage : public engine::Layer {
public:
    static constexpr int kLevelsPerPage = 18;
    static constexpr int kLevelsPerRow = 6;
    static constexpr int kMenuTag = 1;

    // A new autoreleased page of page index 0, 1, ..., or null.
    static LevelPage* create(int pageIndex);
    bool initWithStart(int pageIndex);
    // A new closed button for `level`, calling back `menuActionPlay`.
    Level* createLevel(int level);
    bool includeLevel(int level) const { return firstLevel_ <= level && level <= lastLevel_; }
    // Hands the state to the button of `level`; a level this page lacks is ignored.
    void updateInfo(int level, int stars, bool open);
    // Places the level buttons in their grid for the window's size now.
    void placeButtons();
    // An open button was pressed: play its level.
    void menuActionPlay(engine::Ref* sender);

    int firstLevel() const { return firstLevel_; }
    int lastLevel() const { return lastLevel_; }
    const std::vector<Level*>& levels() const { return levels_; }

protected:
    LevelPage() = default;

private:
    int firstLevel_ = 0;
    int lastLevel_ = 0;
    std::vector<Level*> levels_;  // children of the page's menu
};
