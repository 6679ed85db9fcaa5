/*
 * Creates autoreleased sprite frames, where the short form describes an unrotated region whose
 * original size is the rectangle's own.
 */
#include "engine/nodes/sprite/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect) {
    return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

}  // namespace engine
