// The levels the bot plays, in order: named tours and the tour that goes on
// from a level given with --play.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Classes/probe/Probe.h"

namespace autoplay {

// A level to play, as --play names one (the level counts in Classic and Mirror;
// the other modes pick their pictures).
using Target = play::PlayRequest;

// Classic and Mirror pick their pictures by level; the other modes draw them.
bool pickedByLevel(GameMode mode);
// The same level to play: the same mode and season, and in Classic and Mirror the same stage and level.
bool sameLevel(const Target& a, const Target& b);

bool isTourName(std::string_view name);
const char* tourNames();  // "all-modes or classic"

// all-modes: for every season, Classic stage 1 levels 1 to 30 (whose stars open
// the other modes), Mirror stage 1 levels 1 to 8, two runs each of Unless, Free
// and Vs, and Classic stage 2 levels 1 to 6: 50 levels a season, 200 in all.
// classic: every Classic level of every stage and season, 360 levels.
std::vector<Target> namedTour(std::string_view name);

// From `start` on in its mode: the following levels of its stage, stage and
// season (Classic, Mirror), or `count` runs in its season (Unless, Free, Vs).
std::vector<Target> tourFrom(const Target& start, unsigned count);

// "classic 2:3:7", "vs 1" for messages.
std::string describe(const Target& target);

// Lowercase name of a mode ("classic", "vs"), as the mode table writes it.
const char* modeName(GameMode mode);

}  // namespace autoplay
