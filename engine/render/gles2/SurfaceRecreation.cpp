/*
 * Moves a GlRenderer to a new GL context, reloads the shared textures and tells the owner,
 * carrying on even if setup fails, and returns whether the renderer can draw.
 */
#include "engine/render/gles2/SurfaceRecreation.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles2/GlRenderer.h"

namespace engine {

bool recreateGlSurface(GlRenderer& renderer, gl::Loader loader, const std::function<void()>& tellOwner,
                       std::string& error) {
    renderer.contextLost();  // the old context took its objects with it
    bool drawable = renderer.initialize(loader, error);
    TextureCache& textures = TextureCache::shared();
    // contextLost emptied the renderer's texture entries, so drawing a texture again uploads it.
    textures.reloadAllTextures();
    if (tellOwner) tellOwner();
    if (drawable) renderer.restoreDefaultState();
    if (drawable)
        log("surface re-created: shaders rebuilt, %zu textures reloaded", textures.count());
    else
        log("surface re-created without a usable GL context: %s", error.c_str());
    return drawable;
}

}  // namespace engine
