// What a front end runs when its GL context was lost and a new one is now
// current (a phone's surface re-created after the background, a desktop
// window's context dropped and made again, a browser's restored WebGL
// context). One sequence for all of them, in this order:
//
//   1. the renderer on the new context (GlRenderer::initialize): the
//      primitive drawing state, an empty GL state cache, the default shaders
//      and the default GL state;
//   2. every file-backed texture decoded again (TextureCache); each is
//      uploaded to the new context the next time it is drawn;
//   3. the owner told, once, through the callback the front end passes (it
//      passes Application::tellSurfaceRecreated; the game posts
//      "event_come_to_foreground" there);
//   4. the default GL values applied again, last, so that nothing the
//      game's observers did stays in the state the next frame starts from.
//
// Does not: make the context (the window system's job), re-run the start-up
// sequence, or change the frame size (the front end reports a new size as
// usual).
#pragma once

#include <functional>
#include <string>

#include "engine/render/gles2/GlFunctions.h"

namespace engine {

class GlRenderer;

// False with `error` when the renderer cannot draw on the new context; the
// textures are reloaded and `tellOwner` runs all the same, so the game stays
// consistent and a later re-creation may draw again.
bool recreateGlSurface(GlRenderer& renderer, gl::Loader loader, const std::function<void()>& tellOwner,
                       std::string& error);

}  // namespace engine
