// The software rasteriser: draws a DrawList into an RGBA8 framebuffer. Used
// headless, by tests and for screenshots; its output depends only on the
// draw list, so the same scene gives the same bytes on every machine.
//
// Design points are mapped into the window by the viewport and scale the
// director computes (show-all letterbox); nothing is drawn outside the
// viewport. Textures are sampled bilinearly with clamped edges; quads drawn
// at one texel per pixel take an exact copy path. Blend factors are the GL
// numbers of BlendFunc, applied with the GL blend equation (add).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class SoftwareRenderer : public Renderer {
public:
    // A new framebuffer of that size, all zero (transparent black).
    bool resize(int width, int height) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setDesignMapping(Rect viewportPixels, float scaleX, float scaleY) override;
    void clear(Color4B color = {0, 0, 0, 255}) override;
    void render(const DrawList& list) override;

    const uint8_t* pixels() const { return framebuffer_.data(); }
    Color4B pixel(int x, int y) const;  // window pixels, top-left origin
    // The pixel under a design point (bottom-left origin).
    Color4B pixelAtDesign(Vec2 point) const;
    // Writes the framebuffer as an opaque RGB PNG; false with `error` set on failure.
    bool writePng(const std::string& path, std::string& error) const;

    struct Vertex { float x, y; float attr[6]; };  // screen pixels; u, v in texels; r, g, b, a

private:
    struct Clip { int x0, y0, x1, y1; };
    Vertex toScreen(const DrawVertex& v, const Texture* texture) const;
    void drawTriangles(const DrawList& list, const DrawCommand& command);
    bool drawAxisAlignedQuad(const Vertex (&q)[4], const Texture* texture, BlendFunc blend);
    void drawLines(const DrawList& list, const DrawCommand& command);
    void rasterTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, BlendFunc blend);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> framebuffer_;
    std::vector<uint8_t> span_;  // source colours of one span, reused
    struct Column { uint32_t left, right, weight; };  // byte offsets of two texels and the right one's weight
    std::vector<Column> columns_;  // per pixel of a scaled quad's span, reused
    Rect viewport_;
    float scaleX_ = 1, scaleY_ = 1;
    Clip clip_{0, 0, 0, 0};
};

}  // namespace engine
