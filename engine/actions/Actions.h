// Every action in one include.
//
// Does not: ease, or know any of the game's timings; actions run only while
// the director steps.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/PercentageNode.h"
