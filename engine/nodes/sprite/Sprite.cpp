/*
 * Shows a rectangle of a texture as a quad, allowing for trimmed frames, frames stored rotated,
 * and flips. The texture, file and frame initialisers all lead to one that sets texture, rectangle
 * and content size; display frames then add the trim offset. quadCorners() turns that state into
 * vertices for draw() and for nodes that show only part of a sprite. Rectangles are in points with
 * y down in the texture, while node space has y up.
 */
#include "engine/nodes/sprite/Sprite.h"

#include <algorithm>
#include <utility>

#include "engine/render/TextureCache.h"
#include "engine/nodes/sprite/SpriteFrameCache.h"

namespace engine {
namespace {

// Takes over the new sprite's first reference: success passes it to autorelease, failure releases
// it and returns null. A picture that cannot load therefore yields a null sprite.
template <class Init>
Sprite* createInitialised(Sprite* sprite, Init init) {
    if (init(sprite)) return static_cast<Sprite*>(sprite->autorelease());
    sprite->release();
    return nullptr;
}

}  // namespace

Sprite* Sprite::create() { return static_cast<Sprite*>((new Sprite)->autorelease()); }

Sprite* Sprite::create(const std::string& file) {
    return createInitialised(new Sprite, [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, Rect rect) {
    return createInitialised(new Sprite, [&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createInitialised(new Sprite, [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rect) {
    return createInitialised(new Sprite, [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createInitialised(new Sprite, [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createInitialised(new Sprite, [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::initWithFile(const std::string& file) {
    return initWithTexture(TextureCache::shared().addImage(file));
}

bool Sprite::initWithFile(const std::string& file, Rect rect) {
    Texture* texture = TextureCache::shared().addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture) {
    // Must come before the size is read below; it also catches a failed load from initWithFile().
    if (!texture) return false;
    return initWithTexture(texture, Rect{{0, 0}, texture->contentSize()});
}

bool Sprite::initWithTexture(Texture* texture, Rect rect, bool rotated) {
    if (!texture) return false;
    setAnchorPoint({0.5f, 0.5f});
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->texture(), frame->rect(), frame->isRotated())) return false;
    // The step above used the trimmed size and no offset; this sets the frame's original size and
    // offset.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

void Sprite::setTexture(Texture* texture) { texture_ = texture; }

void Sprite::setTextureRect(Rect rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(Rect rect, bool rotated, Size untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    // Clears any earlier frame's offset, so setDisplayFrame() has to set its own after this call,
    // not before.
    unflippedOffset_ = {};
    setContentSize(untrimmedSize);
}

// Finds the box around the visible pixels, in node space. The whole content box is returned when
// pixels are not at hand, when rotation, flips or trimming would break the direct mapping from
// pixel to node, or when nothing is visible.
Rect Sprite::inkBox() const {
    const Rect whole{{0, 0}, contentSize()};
    if (!texture_ || !texture_->pixels() || rotated_ || flipX_ || flipY_ || unflippedOffset_ != Vec2{} ||
        rect_.size != contentSize())
        return whole;
    constexpr uint8_t kFaint = 16;  // an alpha below this reads as clear
    const int left = int(rect_.minX() * kPixelsPerPoint), top = int(rect_.minY() * kPixelsPerPoint);
    const int width = int(rect_.size.width * kPixelsPerPoint), height = int(rect_.size.height * kPixelsPerPoint);
    // The extents start inside out, so the first visible pixel sets all four; maxX still at -1
    // means none was found.
    int minX = width, maxX = -1, minY = height, maxY = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (texture_->pixelAt(left + x, top + y).a >= kFaint) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return whole;
    const float h = contentSize().height;
    // Rows count down from the top but the box is measured from the bottom, and the maxima are
    // inclusive, hence the + 1. At one pixel per point, height 10 with rows 2 to 6 visible gives y
    // = 3 and height 5.
    return {{minX / kPixelsPerPoint, h - (maxY + 1) / kPixelsPerPoint},
            {(maxX + 1 - minX) / kPixelsPerPoint, (maxY + 1 - minY) / kPixelsPerPoint}};
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    if (frame->texture() != texture_.get()) setTexture(frame->texture());
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
    unflippedOffset_ = frame->offset();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Offset and original size are not compared, so frames differing only in those count as the
    // same.
    return frame && frame->texture() == texture_.get() && frame->rect() == rect_ && frame->isRotated() == rotated_;
}

SpriteFrame* Sprite::displayFrame() const {
    if (!texture_) return nullptr;
    // Builds a frame from the present state, trimming included, so handing it to setDisplayFrame()
    // later restores the picture. Flips are not part of it.
    return SpriteFrame::create(texture_.get(), rect_, rotated_, unflippedOffset_, contentSize());
}

void Sprite::quadCorners(const AffineTransform& nodeToWorld, DrawVertex (&corners)[4]) const {
    const Size content = contentSize();
    Vec2 offset{flipX_ ? -unflippedOffset_.x : unflippedOffset_.x, flipY_ ? -unflippedOffset_.y : unflippedOffset_.y};
    // Centres the trimmed rectangle in the content box, then shifts it. Content 100 wide,
    // rectangle 60 and offset 5 span 25 to 85; flipped, the offset is -5 and the span 15 to 75,
    // its mirror image about 50.
    const float x1 = offset.x + (content.width - rect_.size.width) / 2;
    const float y1 = offset.y + (content.height - rect_.size.height) / 2;
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;

    const Size tex = texture_ ? texture_->contentSize() : Size{1, 1};
    // An empty texture size would otherwise divide by zero.
    const float tw = tex.width > 0 ? tex.width : 1, th = tex.height > 0 ? tex.height : 1;
    // u, v of the bottom-left, bottom-right, top-left and top-right corners.
    float u[4], v[4];
    if (rotated_) {
        // The rectangle keeps its upright size, but the stored picture lies on its side: 60 by 20
        // covers 20 across and 60 down in the texture. So u spans the height and v the width, and
        // a horizontal flip swaps top and bottom.
        float left = rect_.minX() / tw, right = (rect_.minX() + rect_.size.height) / tw;
        float top = rect_.minY() / th, bottom = (rect_.minY() + rect_.size.width) / th;
        if (flipX_) std::swap(top, bottom);
        if (flipY_) std::swap(left, right);
        const float us[4] = {left, left, right, right}, vs[4] = {top, bottom, top, bottom};
        std::copy(us, us + 4, u);
        std::copy(vs, vs + 4, v);
    } else {
        float left = rect_.minX() / tw, right = rect_.maxX() / tw;
        float top = rect_.minY() / th, bottom = rect_.maxY() / th;
        if (flipX_) std::swap(left, right);
        if (flipY_) std::swap(top, bottom);
        // Texture v grows downward, so the two lower corners take the larger value.
        const float us[4] = {left, right, left, right}, vs[4] = {bottom, bottom, top, top};
        std::copy(us, us + 4, u);
        std::copy(vs, vs + 4, v);
    }
    const Color3B c = displayedColor();
    const Color4B color{c.r, c.g, c.b, displayedOpacity()};
    const Vec2 points[4] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = nodeToWorld.apply(points[i]);
        corners[i] = {p.x, p.y, u[i], v[i], color};
    }
}

void Sprite::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    DrawVertex corners[4];
    quadCorners(nodeToWorld, corners);
    list.addQuad(texture_.get(), blend_, corners);
}

}  // namespace engine
