// What the menu screen tests share: the corners where a swipe begins without
// touching a card or a button, the window's centre (where the chooser cards
// stand), and the level grid's buttons by level.
#pragma once

#include "Classes/menus/Level.h"
#include "Classes/menus/LevelLayer.h"
#include "engine/scene/Director.h"
#include "tests/support/GameHarness.h"

namespace menutest {

// Window pixels near the bottom corners of the design area.
inline engine::Vec2 bottomRight(const GameHarness& game) {
    return game.windowPixelsOf(engine::Vec2{engine::Director::shared().winSize().width - 15, 12});
}
inline engine::Vec2 bottomLeft(const GameHarness& game) { return game.windowPixelsOf(engine::Vec2{15, 12}); }
inline engine::Vec2 centre(const GameHarness& game) {
    const engine::Size window = engine::Director::shared().winSize();
    return game.windowPixelsOf(engine::Vec2{window.width / 2, window.height / 2});
}

// A swipe across the screen, and the half-second slide after it.
inline void swipeLeft(GameHarness& game) {
    game.swipe(bottomRight(game), bottomLeft(game));
    game.step(40);
}
inline void swipeRight(GameHarness& game) {
    game.swipe(bottomLeft(game), bottomRight(game));
    game.step(40);
}

inline LevelLayer* grid(const GameHarness& game) { return dynamic_cast<LevelLayer*>(game.screen()); }

// The grid's button of `level`, or null.
inline Level* levelButton(const GameHarness& game, int level) {
    LevelLayer* layer = grid(game);
    if (!layer) return nullptr;
    for (LevelPage* page : layer->pages())
        for (Level* button : page->levels())
            if (button->tag() == level) return button;
    return nullptr;
}

}  // namespace menutest
