// A textured rectangle: a whole picture, a rectangle cut from one, or a frame
// of a frames sheet. Texture rectangles are in points with a top-left origin
// inside the picture. The content size is the untrimmed size of what it shows.
#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/nodes/sprite/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();  // no picture
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, Rect rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, Rect rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, Rect rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, Rect rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    Texture* texture() const { return texture_.get(); }
    virtual void setTexture(Texture* texture);
    Rect textureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // Shows `rect` of the texture; the content size becomes `untrimmedSize`.
    void setTextureRect(Rect rect);
    void setTextureRect(Rect rect, bool rotated, Size untrimmedSize);
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A frame of what the sprite shows now.
    SpriteFrame* displayFrame() const;

    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    // The part of the content box the picture's visible pixels cover, in the
    // sprite's own space: what a reader sees of it, without a transparent
    // margin. The whole content box where it cannot tell (no pixels, a
    // rotated, trimmed or flipped picture).
    Rect inkBox() const;

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;
    // The four corners the sprite draws, in the order DrawList::addQuad takes.
    void quadCorners(const AffineTransform& nodeToWorld, DrawVertex (&corners)[4]) const;

protected:
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 unflippedOffset_;  // offset of the trimmed image from the untrimmed centre
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::alphaBlend();
};

}  // namespace engine
