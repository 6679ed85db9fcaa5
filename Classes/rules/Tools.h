// The two play tools the player keeps a stock of: the add-time tool (30 more
// seconds) and the magnifier (shows one difference). The shop sells them, the
// play scene spends them; progress keeps each count under its own key.
#pragma once

#include <array>

namespace rules {

enum class Tool {
    AddTime,
    Magnifier,
};

constexpr std::array<Tool, 2> kAllTools = {Tool::AddTime, Tool::Magnifier};

// Seconds one add-time tool adds.
constexpr int kAddTimeSeconds = 30;

}  // namespace rules
