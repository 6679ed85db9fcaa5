// The way from a menu into play: the menu music stops, then the play scene
// (built for the session's mode, season, stage and level) fades in.
#pragma once

void enterPlayScene();
