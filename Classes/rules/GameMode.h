// The play mode numbers kept in the session and written into progress keys.
#pragma once

enum GameMode : int {
    GameModeFree = 1,
    GameModeUnless = 2,
    GameModeVs = 3,
    GameModeMirror = 4,
    GameModeClassic = 5,
};
