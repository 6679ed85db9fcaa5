// The software rasteriser: draws a DrawList into an RGBA8 framebuffer. Used
// headless, by tests and for screenshots; its output depends only on the
// draw list, so the same scene gives the same bytes on every machine.
//
// Design points are mapped into the window by the viewport and scale the
// director computes (show-all letterbox); nothing is drawn outside the
// viewport. Textures are sampled bilinearly with clamped edges; quads drawn
// at one texel per pixel take an exact copy path. Blend factors are the GL
// numbers of BlendFunc, applied with the GL blend equation (add).
//
// A large surface is drawn in bands of rows at once on the shared worker
// pool; every pixel goes through the same steps whatever band it falls in, so
// the bytes do not depend on the number of threads.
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
    struct Column { uint32_t left, right, weight; };  // byte offsets of two texels and the right one's weight
    // What one band draws into and the scratch it reuses from frame to frame.
    struct Band {
        Clip clip{0, 0, 0, 0};
        std::vector<uint8_t> span;      // source colours of one span
        std::vector<Column> columns;    // per pixel of a scaled quad's span
        std::vector<uint16_t> rows[2];  // texture rows filtered across, per channel of the span
        int rowOf[2] = {-1, -1};        // the texture row each holds
    };
    Vertex toScreen(const DrawVertex& v, const Texture* texture) const;
    // Bands of rows drawn at once (1 for a small surface), each given its own clip.
    int splitIntoBands();
    // Called from several bands at once: each writes only its own rows and scratch.
    void drawTriangles(Band& band, const DrawList& list, const DrawCommand& command);
    bool drawAxisAlignedQuad(Band& band, const Vertex (&q)[4], const Texture* texture, BlendFunc blend);
    void drawLines(Band& band, const DrawList& list, const DrawCommand& command);
    void rasterTriangle(Band& band, const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture,
                        BlendFunc blend);
    uint8_t* pixelAddress(int x, int y) { return framebuffer_.data() + (std::size_t(y) * width_ + x) * 4; }

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> framebuffer_;
    std::vector<Band> bands_;
    Rect viewport_;
    float scaleX_ = 1, scaleY_ = 1;
    Clip clip_{0, 0, 0, 0};
};

}  // namespace engine
