// The mode table: how a mode is found, where its button leads, which screens
// end it, how its pictures are keyed and where its lights sit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Classes/rules/Modes.h"

namespace {

// Checks the mode table returned by rules::modes and the functions that read it. The first test
// looks modes up by number and by name and tries values outside the table. The second compares
// each mode's button, way in, star counting and result screens with a fixed row, and the third
// covers the picture keys and light positions computed from a mode.
TEST(Modes, FoundByNumberAndByNameInAnyCase) {
    std::set<int> numbers;
    std::set<std::string> names, buttons;
    for (const rules::Mode& mode : rules::modes()) {
        numbers.insert(mode.number);
        names.insert(mode.name);
        buttons.insert(mode.menuButton);
        // Compares addresses, so a lookup has to return the table's own entry and not an equal
        // copy.
        EXPECT_EQ(rules::findMode(mode.number), &mode);
        EXPECT_EQ(rules::modeNamed(mode.name), &mode);
    }
    // A set drops duplicates, so a size equal to the table's proves that no two modes share a
    // number, and likewise a name or a button.
    EXPECT_EQ(numbers.size(), rules::modes().size());
    EXPECT_EQ(names.size(), rules::modes().size());
    EXPECT_EQ(buttons.size(), rules::modes().size());
    EXPECT_EQ(rules::modeNamed("MiRrOr"), rules::findMode(GameModeMirror));
    // Only the case of letters is forgiven: a trailing space or one letter too many finds nothing.
    for (const char* unknown : {"", "chess", "classic ", "vss"}) EXPECT_EQ(rules::modeNamed(unknown), nullptr) << unknown;
    // The two lookups differ on an unknown number: findMode returns null, while modeFor falls back
    // to Classic and so has a mode to refer to.
    for (int number : {0, -1, 6}) {
        EXPECT_EQ(rules::findMode(number), nullptr) << number;
        EXPECT_EQ(rules::modeFor(number).number, GameModeClassic) << number;
    }
    EXPECT_EQ(rules::modeNameList(), "classic, mirror, unless, free or vs");
    EXPECT_EQ(rules::firstModeNumber(), 1);
    EXPECT_EQ(rules::lastModeNumber(), 5);
}

TEST(Modes, EachModesButtonWayInStarsAndScreens) {
    using rules::WayIn;
    const struct {
        GameMode mode;
        const char* name;
        const char* button;
        WayIn wayIn;
        bool countsTowardSeasonStars;
        // Null for a mode that has no screen for a cleared level.
        const char* cleared;
        const char* timedOut;
    } rows[] = {
        {GameModeClassic, "classic", "5-2", WayIn::StageChooser, true, "ClassicClear", "ClassicTimeOut"},
        {GameModeMirror, "mirror", "5-3", WayIn::StageChooser, true, "ClassicClear", "ClassicTimeOut"},
        {GameModeUnless, "unless", "5-4", WayIn::StraightToPlay, false, nullptr, "UnlessTimeOut"},
        {GameModeVs, "vs", "5-5", WayIn::StraightToPlay, false, "VsTimeOut", "VsTimeOut"},
        {GameModeFree, "free", "5-6", WayIn::StraightToPlay, false, nullptr, "UnlessTimeOut"},
    };
    for (const auto& row : rows) {
        const rules::Mode& mode = rules::modeFor(row.mode);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string(mode.name), row.name);
        EXPECT_EQ(std::string(mode.menuButton), row.button);
        EXPECT_EQ(mode.wayIn, row.wayIn);
        EXPECT_EQ(mode.countsTowardSeasonStars, row.countsTowardSeasonStars);
        // A std::string must not be built from a null pointer, so both sides turn null into "none"
        // before they are compared.
        EXPECT_EQ(std::string(mode.results.cleared ? mode.results.cleared : "none"), row.cleared ? row.cleared : "none");
        EXPECT_EQ(std::string(mode.results.timedOut), row.timedOut);
        // A level that can be cleared is one whose pairs run out.
        EXPECT_EQ(mode.results.cleared != nullptr, mode.play.picturesPerLevel >= 2);
    }
}

// In Classic, Mirror and Vs the key counts on through the stages, 30 levels to each: stage 3,
// level 30 gives 2 * 30 + 30 = 90, and stage 2, level 1 gives 31. In Unless and Free the stage has
// no effect, so stage 3, level 12 stays 12.
TEST(Modes, LevelKeysAndLightPlaces) {
    const rules::Mode& classic = rules::modeFor(GameModeClassic);
    EXPECT_EQ(rules::levelKey(classic, 1, 7), 7);
    EXPECT_EQ(rules::levelKey(classic, 3, 30), 90);
    EXPECT_EQ(rules::levelKey(rules::modeFor(GameModeMirror), 2, 1), 31);
    EXPECT_EQ(rules::levelKey(rules::modeFor(GameModeVs), 2, 4), 34);
    EXPECT_EQ(rules::levelKey(rules::modeFor(GameModeUnless), 3, 12), 12);
    EXPECT_EQ(rules::levelKey(rules::modeFor(GameModeFree), 2, 20), 20);

    const struct {
        GameMode mode;
        int index, x, y;
    } lights[] = {
        {GameModeClassic, 0, 480, 716}, {GameModeMirror, 4, 680, 716}, {GameModeUnless, 2, 620, 716},
        {GameModeFree, 4, 720, 716},    {GameModeVs, 3, 567, 710},
    };
    for (const auto& light : lights) {
        const rules::LightPlace place = rules::lightPlace(rules::modeFor(light.mode), light.index);
        EXPECT_EQ(place.x, light.x) << light.mode;
        EXPECT_EQ(place.y, light.y) << light.mode;
    }
}

}  // namespace
