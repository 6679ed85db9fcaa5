// Opening a level directly, as `findiff --play MODE[:SEASON[:STAGE[:LEVEL]]]`
// asks: the text parsed and checked against the game's ranges, then the
// session set as the menus would set it and the play scene opened through the
// fading change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Classes/rules/GameMode.h"

namespace play {

struct PlayRequest {
    GameMode mode = GameModeClassic;
    int season = 1;
    int stage = 1;
    int level = 1;

    bool operator==(const PlayRequest&) const = default;
};

// Modes by name (the mode table's: classic, mirror, unless, free, vs; any case) or number 1 to 5;
// missing values are 1. Nothing, with `error` naming the allowed range, for a
// malformed or out-of-range text.
std::optional<PlayRequest> parsePlayRequest(std::string_view text, std::string& error);

// Writes the request into the session, stops the menu music and opens the play scene.
void openPlay(const PlayRequest& request);

}  // namespace play
