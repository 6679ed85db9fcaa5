// The mode table.
#include "Classes/rules/Modes.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Classes/rules/Levels.h"

namespace rules {

namespace {

// Builds one constant row per play mode from small shared pieces and answers lookups over those
// rows. Searches by number or name scan the table in its listed order and return pointers into it,
// so callers share the rows and never own them. The level key and the light place are worked out
// from a row the caller has already found.
constexpr ModePlay kClassicPlay = {.picturesPerLevel = 3, .diffsPerPicture = 5, .timeLimit = 180,
                                   .timeLimitSkill = true, .toolsShown = true};
// Designators must keep the order in which ModePlay declares its fields. A field left out keeps
// its default, which is why Classic is not mirrored and Vs shows no tools.
constexpr ModePlay kMirrorPlay = {.picturesPerLevel = 3, .diffsPerPicture = 5, .timeLimit = 180,
                                  .timeLimitSkill = true, .mirrored = true, .toolsShown = true};
constexpr ModePlay kUnlessPlay = {.picturesPerLevel = 1, .diffsPerPicture = 3, .timeLimit = 60,
                                  .timerPerPicture = true, .randomPictures = true, .toolsShown = true};
constexpr ModePlay kFreePlay = {.picturesPerLevel = 1, .diffsPerPicture = 5, .timeLimit = 999,
                                .randomPictures = true, .toolsShown = true};
constexpr ModePlay kVsPlay = {.picturesPerLevel = 5, .diffsPerPicture = 5, .timeLimit = 60,
                              .timerPerPicture = true, .randomPictures = true, .versus = true};

constexpr ModeUnlock kAlwaysOpen = {};
constexpr LightRow kLevelLights = {480, 50, 716};
constexpr LightRow kEndlessLights = {520, 50, 716};
constexpr LightRow kVsLights = {405, 54, 710};
constexpr ModeResults kLevelResults = {"ClassicClear", "ClassicTimeOut"};
constexpr ModeResults kEndlessResults = {nullptr, "UnlessTimeOut"};
constexpr ModeResults kVsResults = {"VsTimeOut", "VsTimeOut"};

// Rows are filled by position, so values must follow Mode's field order. A row beyond kModeCount
// fails to compile, but a missing one would be zero-filled with a null name, which the name search
// cannot take.
const std::array<Mode, kModeCount> kModes = {{
    {GameModeClassic, "classic", kClassicPlay, WayIn::StageChooser, true, kAlwaysOpen, kLevelLights,
     LevelKeyRule::StageAndPicture, kLevelResults, "5-2"},
    {GameModeMirror, "mirror", kMirrorPlay, WayIn::StageChooser, true,
     {30, "获得30颗星,镜面模式才能开启！", "恭喜您获得30颗星！镜面模式已经开启了有木有！"}, kLevelLights,
     LevelKeyRule::StageAndPicture, kLevelResults, "5-3"},
    {GameModeUnless, "unless", kUnlessPlay, WayIn::StraightToPlay, false,
     {10, "获得10颗星,挑战模式才能开启！", "恭喜您获得10颗星！挑战模式已经开启了有木有！"}, kEndlessLights,
     LevelKeyRule::PictureOnly, kEndlessResults, "5-4"},
    {GameModeFree, "free", kFreePlay, WayIn::StraightToPlay, false,
     {60, "获得60颗星!休闲模式才能开启！", "恭喜您获得60颗星！休闲模式已经开启了有木有！"}, kEndlessLights,
     LevelKeyRule::PictureOnly, kEndlessResults, "5-6"},
    {GameModeVs, "vs", kVsPlay, WayIn::StraightToPlay, false, kAlwaysOpen, kVsLights, LevelKeyRule::StageAndPicture,
     kVsResults, "5-5"},
}};

std::string listOfNames() {
    std::string list;
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        // With five rows, i = 1 to 3 put a comma before the name and i = 4 puts " or ".
        if (i > 0) list += i + 1 == kModes.size() ? " or " : ", ";
        list += kModes[i].name;
    }
    return list;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so "v" does not match "vs". The unsigned char
    // parameters matter because std::tolower is undefined for most negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

const std::array<Mode, kModeCount>& modes() { return kModes; }

const Mode* findMode(int number) {
    for (const Mode& mode : kModes)
        if (mode.number == number) return &mode;
    return nullptr;
}

const Mode& modeFor(int number) {
    const Mode* mode = findMode(number);
    // The fallback is dereferenced unchecked, so the table must always keep a Classic row.
    return mode ? *mode : *findMode(GameModeClassic);
}

const Mode* modeNamed(std::string_view name) {
    for (const Mode& mode : kModes)
        if (sameIgnoringCase(name, mode.name)) return &mode;
    return nullptr;
}

std::string_view modeNameList() {
    // Static because the returned view points into this string, which has to outlive the call.
    static const std::string list = listOfNames();
    return list;
}

int firstModeNumber() {
    // Compares the numbers themselves, so the table's order is free to differ from numeric order.
    return std::min_element(kModes.begin(), kModes.end(), [](const Mode& a, const Mode& b) {
        return a.number < b.number;
    })->number;
}

int lastModeNumber() {
    return std::max_element(kModes.begin(), kModes.end(), [](const Mode& a, const Mode& b) {
        return a.number < b.number;
    })->number;
}

int levelKey(const Mode& mode, int stage, int picture) {
    if (mode.levelKey == LevelKeyRule::PictureOnly) return picture;
    // Stages count from 1: stage 2, picture 5 gives 1 × 30 + 5 = 35.
    return (stage - 1) * kLevelsPerStage + picture;
}

LightPlace lightPlace(const Mode& mode, int index) {
    // The index counts from 0: Classic's light 2 sits at x = 480 + 50 × 2 = 580.
    return {mode.lights.firstX + mode.lights.spacing * index, mode.lights.y};
}

}  // namespace rules
