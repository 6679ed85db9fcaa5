// One frame as every front end runs it: step the director, record what it
// draws into a DrawList (the running scene, then the overlays above it, the
// message boxes among them), and draw that list through a Renderer with the
// director's window size and design mapping. The window, the headless
// runner, the screenshot writer, the tests and the benchmarks all go through
// here, so a frame means the same thing everywhere.
//
// It does not poll input, keep time, pace frames or own the surface: the
// front end delivers touches and keys to the director's dispatchers before
// `advance`, chooses the time step, and swaps or reads back the surface after
// `present`. A front end may add its own drawing (a frame-time overlay) to
// `list()` between the two.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"

namespace engine {

class Renderer;

class FrameStep {
public:
    // Hooks the message boxes into the director: drawn above every scene and
    // modal. A front end calls this once the game has launched (and again
    // after the director was reset); doing it twice changes nothing.
    static void attachMessageBoxes();

    // Steps the director by `seconds` and records the frame into `list()`.
    // Returns false when the director has ended (the front end stops).
    bool advance(float seconds);
    // Records the current frame into `list()` without stepping.
    const DrawList& record();
    DrawList& list() { return list_; }
    const DrawList& list() const { return list_; }

    // Draws `list()` into `renderer`, as `present(renderer, list())` does.
    bool present(Renderer& renderer, Color4B background = {0, 0, 0, 255}) const;
    // Sizes `renderer` to the director's frame (when it differs), sets the
    // director's viewport and scale, clears to `background` and draws `list`.
    // False when the renderer cannot take the frame's size (nothing drawn).
    static bool present(Renderer& renderer, const DrawList& list, Color4B background = {0, 0, 0, 255});

private:
    DrawList list_;
};

}  // namespace engine
