// The way from a menu into play: once the level's pictures are at hand (a
// browser may download them first; the player may leave that with Back), the
// menu music stops and the play scene (built for the session's mode, season,
// stage and level) fades in; the next level's pictures are asked for in the
// background.
#pragma once

void enterPlayScene();
