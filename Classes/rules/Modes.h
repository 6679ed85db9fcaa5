// The five play modes, one row each: everything the game knows of a mode
// outside the play scene's own code. The menus, the result screens, saved
// progress, the `--play` request and the bot all read a mode from here, so a
// mode's name, button, screens and unlock are written once. Node-free and
// storage-free: a row names things; progress maps them to stored keys.
#pragma once

#include <array>
#include <string_view>

#include "Classes/rules/GameMode.h"

namespace rules {

// Where the mode menu's button leads.
enum class WayIn {
    StageChooser,    // the stage chooser, then the level grid, with the menu music playing
    StraightToPlay,  // the play scene at once, the menu music stopped
};

// How a pair's picture number becomes the season file's level key.
enum class LevelKeyRule {
    StageAndPicture,  // (stage − 1) × 30 + picture
    PictureOnly,      // the picture itself: the pictures come from the first stage's levels
};

// What a mode makes of the play scene before the skills apply.
struct ModePlay {
    int picturesPerLevel = 0;      // pairs in a level; 1 means the pairs never run out
    int diffsPerPicture = 0;       // differences shown on each pair
    int timeLimit = 0;             // seconds of the countdown
    bool timeLimitSkill = false;   // the time-limit skill lengthens the countdown
    bool mirrored = false;         // the left picture is shown flipped
    bool timerPerPicture = false;  // the countdown restarts with each pair
    bool randomPictures = false;   // pairs are drawn at random and points are counted
    bool versus = false;           // two players compete on one device
    bool toolsShown = false;       // the magnifier and add-time buttons exist
};

// The season stars that open a mode, and what the game says about it.
struct ModeUnlock {
    int stars = 0;                          // the season total that opens the mode (inclusive); 0: always open
    const char* refusedMessage = nullptr;   // the mode menu's message while the mode is closed
    const char* unlockedMessage = nullptr;  // the level-cleared screen's announcement, once ever
};

// The progress lights of a pair, in the reference layout (1024 × 768): light i
// sits at (firstX + spacing × i, y).
struct LightRow {
    int firstX = 0;
    int spacing = 0;
    int y = 0;
};

// The result screens a level of the mode ends on, by registry name.
struct ModeResults {
    const char* cleared = nullptr;   // after the last pair is cleared; null when the pairs never run out
    const char* timedOut = nullptr;  // when the countdown runs out
};

struct Mode {
    GameMode number;
    const char* name;        // lower case, as `--play` and the bot's reports write it
    ModePlay play;
    WayIn wayIn;
    bool countsTowardSeasonStars;  // its stars count toward the season total that opens modes
    ModeUnlock unlock;
    LightRow lights;
    LevelKeyRule levelKey;
    ModeResults results;
    const char* menuButton;  // the tag path of its button on the mode menu
};

constexpr int kModeCount = 5;

// Every mode, in the order the game lists them: Classic, Mirror, Unless, Free, Vs.
const std::array<Mode, kModeCount>& modes();
// The row of a mode number, or null for a number that is no mode.
const Mode* findMode(int number);
// The row of a mode number; a number that is no mode gets Classic's row.
const Mode& modeFor(int number);
// The mode of a name, in any case ("classic", "Vs"), or null.
const Mode* modeNamed(std::string_view name);
// The names joined as a sentence lists them: "classic, mirror, unless, free or vs".
std::string_view modeNameList();
// The smallest and largest mode numbers.
int firstModeNumber();
int lastModeNumber();

// The season file's level key of `picture` played in `stage` of the mode.
int levelKey(const Mode& mode, int stage, int picture);
// The place of light `index` in the reference layout.
struct LightPlace {
    int x;
    int y;
};
LightPlace lightPlace(const Mode& mode, int index);

}  // namespace rules
