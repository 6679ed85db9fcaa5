// Level: one button of the level grid: its number and three stars when open,
// a lock when closed.
#pragma once

#include "engine/nodes/menu/MenuItem.h"

namespace engine {
class Sprite;
}

class Level : public engine::MenuItemSprite {
public:
    static constexpr int kNumberLabelTag = 99;
    static constexpr int kFirstStarTag = 100;  // 100, 101, 102 from left to right
    static constexpr int kStarCount = 3;

    // A new autoreleased button showing `normal` and `selected`, calling `selector` on `target`.
    template <class T>
    static Level* create(engine::Sprite* normal, engine::Sprite* selected, T* target, void (T::*selector)(engine::Ref*)) {
        return create(normal, selected, bind(target, selector));
    }
    static Level* create(engine::Sprite* normal, engine::Sprite* selected, Handler handler);

    // Adds the hidden number and stars of `level`; the button starts closed.
    void initInfo(int level);
    // Open: the level's picture, number and `stars` of three lit; closed: the lock.
    void updateInfo(int stars, bool open);

protected:
    Level() = default;
};
