// Which cleared levels have a next one in their stage.
#include <gtest/gtest.h>

#include "Classes/rules/Levels.h"

namespace {

TEST(Levels, OnlyTheLastLevelOfAStageHasNoNextOne) {
    const std::pair<int, bool> cases[] = {{1, true}, {29, true}, {30, false}, {31, false}};
    for (auto [level, next] : cases) EXPECT_EQ(rules::hasNextLevel(level), next) << "level " << level;
}

}  // namespace
