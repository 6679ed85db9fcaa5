// Primitive drawing: segments and polygons (open or closed) with a width in
// points and a colour, recorded into a draw list in a node's own space. Nodes
// that draw outlines call these from their draw(); DrawNode keeps shapes.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

void drawLine(DrawList& list, const AffineTransform& nodeToWorld, Vec2 from, Vec2 to, float width, Color4B color);
void drawPoly(DrawList& list, const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count, bool closed,
              float width, Color4B color);
// A filled, untextured convex polygon.
void drawSolidPoly(DrawList& list, const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count,
                   Color4B color);

// A node that keeps the segments and outlines it was given and draws them every frame.
class DrawNode : public Node {
public:
    static DrawNode* create();
    void drawSegment(Vec2 from, Vec2 to, float width, Color4B color);
    void drawPolygonOutline(const std::vector<Vec2>& points, float width, Color4B color);
    void clear() { shapes_.clear(); }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

protected:
    DrawNode() = default;

private:
    struct Shape { std::vector<Vec2> points; bool closed; float width; Color4B color; };
    std::vector<Shape> shapes_;
};

}  // namespace engine
