/*
 * Turns segments and polygons given in a node's own space into world-space vertices and records
 * them in a draw list. Outlines become separate two-vertex lines and filled shapes become
 * triangles, untextured with zero texture coordinates. DrawNode keeps its shapes and sends them
 * through the same outline routine on each draw.
 */
#include "engine/nodes/primitives/Primitives.h"

namespace engine {

void drawLine(DrawList& list, const AffineTransform& nodeToWorld, Vec2 from, Vec2 to, float width, Color4B color) {
    Vec2 a = nodeToWorld.apply(from), b = nodeToWorld.apply(to);
    const DrawVertex segment[2] = {{a.x, a.y, 0, 0, color}, {b.x, b.y, 0, 0, color}};
    list.addLines(segment, 2, width);
}

void drawPoly(DrawList& list, const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count, bool closed,
              float width, Color4B color) {
    if (count < 2) return;
    // A closed outline has one more segment, from the last point back to the first through the
    // modulo below: 4 points give 4 segments closed, 3 open.
    const std::size_t segments = closed ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i) drawLine(list, nodeToWorld, points[i], points[(i + 1) % count], width, color);
}

void drawSolidPoly(DrawList& list, const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count,
                   Color4B color) {
    if (count < 3) return;
    const Vec2 first = nodeToWorld.apply(points[0]);
    // Fans out from the first point: 5 points give 0-1-2, 0-2-3 and 0-3-4, which match the shape
    // only if it is convex.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        Vec2 b = nodeToWorld.apply(points[i]), c = nodeToWorld.apply(points[i + 1]);
        const DrawVertex triangle[3] = {{first.x, first.y, 0, 0, color}, {b.x, b.y, 0, 0, color}, {c.x, c.y, 0, 0, color}};
        list.addTriangles(nullptr, BlendFunc::alphaBlend(), triangle, 3);
    }
}

DrawNode* DrawNode::create() { return static_cast<DrawNode*>((new DrawNode)->autorelease()); }

void DrawNode::drawSegment(Vec2 from, Vec2 to, float width, Color4B color) {
    shapes_.push_back({{from, to}, false, width, color});
}

void DrawNode::drawPolygonOutline(const std::vector<Vec2>& points, float width, Color4B color) {
    shapes_.push_back({points, true, width, color});
}

void DrawNode::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    for (const Shape& shape : shapes_) {
        Color4B color = shape.color;
        // Fades a copy, so the stored alpha survives: 200 at opacity 128 draws as 100.
        color.a = static_cast<uint8_t>(color.a * displayedOpacity() / 255);
        drawPoly(list, nodeToWorld, shape.points.data(), shape.points.size(), shape.closed, shape.width, color);
    }
}

}  // namespace engine
