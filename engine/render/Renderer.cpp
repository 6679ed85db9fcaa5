/*
 * Holds a requested surface to sides of 0 to 16384 pixels, both ends allowed, and logs each
 * refusal.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"

namespace engine {

bool Renderer::acceptsSize(const char* backend, int width, int height) {
    if (width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide) return true;
    log("%s: cannot make a surface of %dx%d pixels", backend, width, height);
    return false;
}

}  // namespace engine
