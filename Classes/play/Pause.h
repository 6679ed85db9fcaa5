// Pause: the pause screen that slides over the play scene: its title, a
// background covering the window, and three buttons (back to the mode menu,
// restart, continue) that hand their choice to the play layer that opened it.
#pragma once

#include "engine/scene/Layer.h"

class FindDiffGameHelper;
namespace engine {
class Menu;
class Sprite;
}  // namespace engine

class Pause : public engine::Layer {
public:
    // The buttons' tags, which are also the play layer's pause actions.
    static constexpr int kRestartTag = 1;
    static constexpr int kContinueTag = 2;
    static constexpr int kModeMenuTag = 3;

    static Pause* create();
    bool init() override;

    // The buttons' handler: the press chime, then the owner's pause action of the sender's tag.
    void changeView(engine::Ref* sender);
    // Places the title, the background and the buttons for the window's size now.
    void layOut();

    FindDiffGameHelper* owner = nullptr;  // not owned: the play layer is the pause screen's parent

protected:
    Pause() = default;

private:
    engine::Sprite* title_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Menu* menu_ = nullptr;
};
