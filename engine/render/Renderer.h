// What every drawing backend offers the front ends: a surface of some size in
// window pixels, the director's mapping of design points into it, clearing
// and drawing a DrawList. The software rasteriser and the OpenGL ES 2.0
// backend implement it; a browser's WebGL or a phone's GL surface would too.
//
// A renderer does not own the surface (the window, the canvas, the GL
// context), does not step the game and does not decide the mapping: the
// front end gives it the window size and the director's viewport and scale,
// usually through FrameStep::present (engine/app/FrameStep.h).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class DrawList;

class Renderer {
public:
    // The largest surface side any backend is asked for; the front ends hold
    // window sizes to it.
    static constexpr int kMaxSide = 16384;

    virtual ~Renderer() = default;

    // The surface's size in pixels. False (with a log line) when the backend
    // cannot take that size (a negative side, one above kMaxSide, or memory it
    // cannot have); it then keeps a size it can draw into.
    virtual bool resize(int width, int height) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // `viewportPixels` has a top-left origin; `scaleX`/`scaleY` are pixels per
    // point. Nothing is drawn outside the viewport.
    virtual void setDesignMapping(Rect viewportPixels, float scaleX, float scaleY) = 0;
    // Fills the whole surface, letterbox bars included.
    virtual void clear(Color4B color = {0, 0, 0, 255}) = 0;
    virtual void render(const DrawList& list) = 0;

protected:
    // True when a surface of that size can be asked for; logs a line naming
    // the backend when not (a negative side or one above kMaxSide).
    static bool acceptsSize(const char* backend, int width, int height);
};

}  // namespace engine
