// FirstFindHint: a short hint in the game's art ("tap what differs, on either
// picture") over the play screen while the player has never found a
// difference. The first find takes it away for good (saved at once).
#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class FirstFindHint {
public:
    static constexpr const char* kPicture = "firstFindHint.png";

    // Shows the hint on `layer` unless the player has found a difference before.
    void showIfNeeded(engine::Node& layer);
    // A difference was found: the hint fades out and is not shown again.
    void found();
    // In the middle of the bottom bar, shrunk where it would reach `minX` or
    // `maxX` (the tools' inner edges).
    void placeBetween(float minX, float maxX);

    // Null where no hint was shown; hidden once it has faded.
    engine::Sprite* sprite() const { return sprite_; }

private:
    bool waiting_ = false;
    engine::Sprite* sprite_ = nullptr;  // a child of the play layer
};
