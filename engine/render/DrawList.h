// What visiting a scene produces and what every renderer consumes: textured
// or untextured triangles and lines with per-vertex colour and a blend mode,
// in design points (origin bottom-left). Nodes never talk to a GPU.
//
// Consecutive commands with the same texture, blend mode and kind are merged
// as they are added, so a batching backend gets few, large commands.
//
// Does not: draw; a Renderer (engine/render/Renderer.h) does.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

// Blend factors as OpenGL numbers (GL_ONE = 1, GL_SRC_ALPHA = 0x0302,
// GL_ONE_MINUS_SRC_ALPHA = 0x0303, ...); each backend maps them.
struct BlendFunc {
    uint32_t source = 0x0302;
    uint32_t destination = 0x0303;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alphaBlend() { return {0x0302, 0x0303}; }
    static constexpr BlendFunc premultiplied() { return {1, 0x0303}; }
    static constexpr BlendFunc additive() { return {0x0302, 1}; }
};

struct DrawVertex {
    float x, y;  // design points
    float u, v;  // texture coordinates, 0..1, v = 0 at the top row of the picture
    Color4B color;
};

enum class DrawKind : uint8_t { Triangles, Lines };

struct DrawCommand {
    DrawKind kind = DrawKind::Triangles;
    const Texture* texture = nullptr;  // nullptr: colour only
    BlendFunc blend;
    float lineWidth = 1;  // points, for lines
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
public:
    void clear() { vertices_.clear(); indices_.clear(); commands_.clear(); }

    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    void addQuad(const Texture* texture, BlendFunc blend, const DrawVertex (&corners)[4]);
    void addTriangles(const Texture* texture, BlendFunc blend, const DrawVertex* vertices, uint32_t count);
    void addLines(const DrawVertex* vertices, uint32_t count, float width, BlendFunc blend = BlendFunc::alphaBlend());

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    DrawCommand& commandFor(DrawKind kind, const Texture* texture, BlendFunc blend, float lineWidth);

    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
