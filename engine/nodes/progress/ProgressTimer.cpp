/*
 * Draws the part of a sprite that a percentage selects, as one quad for a bar or a fan of
 * triangles for a sector. draw() takes the sprite's four transformed corners, retints them and
 * passes them to one of the two shape routines. Both work in a unit square laid over the sprite
 * and return through vertexAt(), so positions and texture coordinates are cut alike and the
 * sprite's flips carry over.
 */
#include "engine/nodes/progress/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer;
    if (timer->initWithSprite(sprite)) return static_cast<ProgressTimer*>(timer->autorelease());
    timer->release();
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is copied here, so a sprite resized later must be set again for the two to match.
    setContentSize(sprite ? sprite->contentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

// Blends along the bottom and top edges by x, then between those results by y. The corners must
// come in the order bottom-left, bottom-right, top-left, top-right. Colour is taken from the first
// corner alone, which works because draw() gives all four the same one.
DrawVertex ProgressTimer::vertexAt(const DrawVertex (&c)[4], float x, float y) const {
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    auto edge = [&](const DrawVertex& p, const DrawVertex& q) {
        return DrawVertex{mix(p.x, q.x, x), mix(p.y, q.y, x), mix(p.u, q.u, x), mix(p.v, q.v, x), p.color};
    };
    DrawVertex bottom = edge(c[0], c[1]), top = edge(c[2], c[3]);
    return {mix(bottom.x, top.x, y), mix(bottom.y, top.y, y), mix(bottom.u, top.u, y), mix(bottom.v, top.v, y), c[0].color};
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (!sprite_ || !sprite_->texture() || percentage_ <= 0) return;
    DrawVertex corners[4];
    // The sprite's quad in the timer's own space (their content sizes match),
    // tinted with the timer's colour and opacity.
    const Sprite& sprite = *sprite_;
    sprite.quadCorners(nodeToWorld, corners);
    const Color3B c = displayedColor();
    // Replaces the colour quadCorners() wrote with the product of both nodes' values: 128 and 128
    // give 128 * 128 / 255 = 64.
    const Color4B color{uint8_t(c.r * sprite.color().r / 255), uint8_t(c.g * sprite.color().g / 255),
                        uint8_t(c.b * sprite.color().b / 255), uint8_t(displayedOpacity() * sprite.opacity() / 255)};
    for (DrawVertex& corner : corners) corner.color = color;
    if (type_ == ProgressTimerType::Bar) drawBar(list, corners);
    else drawRadial(list, corners);
}

void ProgressTimer::drawBar(DrawList& list, const DrawVertex (&corners)[4]) const {
    const float alpha = percentage_ / 100;
    // Half the window's size per axis: rate 1 gives alpha / 2, rate 0 gives 1/2, the whole axis.
    // At 40% with rate (0, 1) and midpoint (0, 1), half is (0.5, 0.2) and y runs from 0.8 to 1.2,
    // which the slide below turns into 0.6 to 1.
    Vec2 half{((1 - barChangeRate_.x) + alpha * barChangeRate_.x) / 2, ((1 - barChangeRate_.y) + alpha * barChangeRate_.y) / 2};
    Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
    // Slide the window back inside the sprite when it sticks out on one side.
    if (lo.x < 0) { hi.x -= lo.x; lo.x = 0; }
    if (hi.x > 1) { lo.x -= hi.x - 1; hi.x = 1; }
    if (lo.y < 0) { hi.y -= lo.y; lo.y = 0; }
    if (hi.y > 1) { lo.y -= hi.y - 1; hi.y = 1; }
    const DrawVertex quad[4] = {vertexAt(corners, lo.x, lo.y), vertexAt(corners, hi.x, lo.y), vertexAt(corners, lo.x, hi.y),
                                vertexAt(corners, hi.x, hi.y)};
    list.addQuad(sprite_->texture(), sprite_->blendFunc(), quad);
}

void ProgressTimer::drawRadial(DrawList& list, const DrawVertex (&corners)[4]) const {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    const float sweep = percentage_ / 100 * kTau;
    const Vec2 m = midpoint_;
    // Clockwise angle from straight up, in [0, tau).
    auto angleOf = [&](Vec2 p) {
        // The arguments are x before y, so zero points up and angles grow clockwise; a point
        // straight right of the midpoint gets a quarter turn.
        float a = std::atan2(p.x - m.x, p.y - m.y);
        return a < 0 ? a + kTau : a;
    };
    // Where the ray from the midpoint at `angle` leaves the unit square.
    auto boundaryAt = [&](float angle) {
        const float dx = std::sin(angle), dy = std::cos(angle);
        // The nearest side the ray faces wins. Components close to zero are skipped, as dividing
        // by them would blow up, and the final clamp removes rounding overshoot.
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -m.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -m.y / dy);
        return Vec2{std::clamp(m.x + dx * t, 0.0f, 1.0f), std::clamp(m.y + dy * t, 0.0f, 1.0f)};
    };
    // Room for the start, up to four corners and the end; these six points make five triangles,
    // hence the 15 vertices of the fan.
    Vec2 outline[6];
    int count = 0;
    outline[count++] = {m.x, 1};
    const Vec2 squareCorners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (Vec2 corner : squareCorners) {
        // With the midpoint on the left or right edge, the start is itself a corner and must not
        // be added twice.
        if (corner == outline[0]) continue;
        // The corners are listed clockwise, so those already swept are added in outline order. At
        // 30% from the centre the sweep is 108 degrees: only (1, 1), at 45, is passed, and the end
        // lies near (1, 0.34).
        if (angleOf(corner) < sweep) outline[count++] = corner;
    }
    // A full turn ends exactly on the start point, so closing the shape does not depend on
    // rounding in sine and cosine.
    outline[count++] = percentage_ >= 100 ? outline[0] : boundaryAt(sweep);
    DrawVertex fan[15];
    int vertices = 0;
    const DrawVertex centre = vertexAt(corners, m.x, m.y);
    for (int i = 0; i + 1 < count; ++i) {
        fan[vertices++] = centre;
        fan[vertices++] = vertexAt(corners, outline[i].x, outline[i].y);
        fan[vertices++] = vertexAt(corners, outline[i + 1].x, outline[i + 1].y);
    }
    list.addTriangles(sprite_->texture(), sprite_->blendFunc(), fan, uint32_t(vertices));
}

}  // namespace engine
