/*
 * Turns quads, triangles and lines into one shared vertex array, one index array and a list of
 * commands that each cover a run of indices. Each add method first asks commandFor for the command
 * to extend, then appends its vertices and indices, then raises that command's indexCount.
 */
#include "engine/render/DrawList.h"

namespace engine {

DrawCommand& DrawList::commandFor(DrawKind kind, const Texture* texture, BlendFunc blend, float lineWidth) {
    // Only the last command can grow: joining an earlier one would change the drawing order and
    // break its unbroken run of indices.
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.kind == kind && last.texture == texture && last.blend == blend &&
            (kind == DrawKind::Triangles || last.lineWidth == lineWidth))
            return last;
    }
    DrawCommand command;
    command.kind = kind;
    command.texture = texture;
    command.blend = blend;
    command.lineWidth = lineWidth;
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    return commands_.emplace_back(command);
}

void DrawList::addQuad(const Texture* texture, BlendFunc blend, const DrawVertex (&corners)[4]) {
    DrawCommand& command = commandFor(DrawKind::Triangles, texture, blend, 1);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    // The corners form two triangles that share the edge 1-2; with 4 vertices already stored the
    // indices are 4, 5, 6, 6, 5, 7.
    for (uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) indices_.push_back(base + i);
    command.indexCount += 6;
}

void DrawList::addTriangles(const Texture* texture, BlendFunc blend, const DrawVertex* vertices, uint32_t count) {
    DrawCommand& command = commandFor(DrawKind::Triangles, texture, blend, 1);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (uint32_t i = 0; i < count; ++i) indices_.push_back(base + i);
    command.indexCount += count;
}

void DrawList::addLines(const DrawVertex* vertices, uint32_t count, float width, BlendFunc blend) {
    DrawCommand& command = commandFor(DrawKind::Lines, nullptr, blend, width);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (uint32_t i = 0; i < count; ++i) indices_.push_back(base + i);
    command.indexCount += count;
}

}  // namespace engine
