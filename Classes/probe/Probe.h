// The probe: the one face through which the autoplay bot and the tests' game
// harness look at the running game, so that neither reaches into the screens'
// classes. It says which screen runs, finds a button by its role, shows the
// play scene's round and live differences, the session's level, the result a
// level left and the saved values the result screens changed. It reads and
// never changes anything.
//
//   engine::Node* screen = probe::screen();              // null while a scene changes
//   if (const play::Round* round = probe::round(*screen)) ... round->remainingSeconds() ...
//   if (engine::Node* retry = probe::button(*screen, probe::Role::Retry)) tap(probe::worldBox(*retry));
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Classes/play/PlayRequest.h"
#include "Classes/play/Round.h"
#include "Classes/rules/Skills.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Scene;
}

namespace probe {

// ----- the screen

enum class Screen {
    None,       // no screen runs
    Cover,      // the title screen
    Seasons,    // the season chooser
    ModeMenu,   // the mode menu of a season
    Stages,     // the stage chooser
    LevelGrid,  // the level grid of a stage
    Play,       // the play scene
    Result,     // one of the result screens
    Other,
};

// The running screen: the running scene's described layer (tag 1), else its
// first child; null while a transition runs or a scene change waits.
engine::Node* screen();
// A scene's screen: its described layer (tag 1), else its first child.
engine::Node* screenOf(const engine::Scene& scene);
// The class of a screen ("CoverLayer", "FindDiffGameHelper").
std::string screenName(const engine::Node& screen);
Screen screenKind(const engine::Node* screen);
// The page a paged screen (seasons, stages, level grid) shows, from 1; 0 on other screens.
int currentPage(engine::Node& screen);
// The season stars the mode menu counted; 0 on other screens.
int seasonStars(const engine::Node& screen);

// ----- buttons and nodes

enum class Role {
    Start,      // the title screen's start
    Retry,      // a result screen's play-again
    ModeMenu,   // a result screen's way back to the mode menu
    NextLevel,  // the level-cleared screen's next level
    Pause,      // the play scene's pause button
    Magnifier,  // the play scene's magnifier (null where the mode has no tools)
    AddTime,    // the play scene's add-time tool
    Continue,   // the pause screen's continue (null while no pause screen shows)
};

// The screen's button of `role`, or null when this screen has none.
engine::Node* button(engine::Node& screen, Role role);
// The mode menu's button that opens `mode`.
engine::Node* modeButton(engine::Node& screen, GameMode mode);
// The node at a "-"-joined tag path below `screen` ("4-1"), or null.
engine::Node* nodeAt(const engine::Node& screen, const std::string& tagPath);
// A node's box in world points.
engine::Rect worldBox(const engine::Node& node);

// The level grid's button of `level`: the page it is on (from 1) and whether it opens.
struct LevelButton {
    engine::Node* node = nullptr;
    int page = 0;
    bool enabled = false;
};
LevelButton levelButton(const engine::Node& grid, int level);

// ----- the play scene

// The round of the play scene, or null on any other screen.
const play::Round* round(const engine::Node& screen);

struct PlayView {
    bool takesTaps = false;  // the pictures answer taps (after "go", not under the pause screen)
    bool paused = false;     // the pause screen was asked for
    bool leaving = false;    // a scene change was asked for
    std::optional<engine::Rect> leftPicture, rightPicture;  // the pictures' boxes in the play layer
};
// What the play screen shows; all false and empty on any other screen.
PlayView playView(const engine::Node& screen);
// A point of the play layer (where the round's rectangles lie) in world points.
engine::Vec2 toWorld(const engine::Node& play, engine::Vec2 layerPoint);
// The play scene's buttons (pause and tools) in world points.
std::vector<engine::Rect> buttonBoxes(const engine::Node& screen);

struct Difference {
    std::size_t index = 0;     // in the round's list
    engine::Rect left, right;  // in the play layer
    bool found = false;
};
// The differences of the pair in play, in the round's order.
std::vector<Difference> differences(const engine::Node& screen);
// Those not yet found.
std::vector<Difference> liveDifferences(const engine::Node& screen);

// ----- a line for a reader outside the process

// What the running screen shows, in one line of window pixels (top-left
// origin), for a test that drives the real window from outside:
//   screen Play window 1024x768 pair 1/3 found 0/5 seconds 176 paused no taps yes
//     pictures 16,96,496,672 528,96,1008,672 diff 700,400 pause 925,45
// `diff` is the middle of a live difference on the right picture, `pause` the
// pause button (`continue` instead under the pause screen). Other screens
// give only their kind and the window; "screen None" while a scene changes.
std::string stateLine();

// ----- the session, the result and the saved values

// The level the session points at (the one the play scene plays or last played).
play::PlayRequest sessionLevel();

// What the last level left for its result screen.
struct Result {
    int levelResult = 0;   // a cleared level's seconds left
    int unlessResult = 0;  // an endless run's points
    int vsLeftScore = 0;
    int vsRightScore = 0;
};
Result result();

int savedCoins();
int savedSkillLevel(rules::SkillId skill);
// The stars stored for a Classic or Mirror level.
int savedStars(const play::PlayRequest& level);
// The highest level stored as passed in the level's mode, season and stage.
int savedPassedLevel(const play::PlayRequest& level);
// Values of saved progress held, one per stored key.
std::size_t storedKeyCount();

}  // namespace probe
