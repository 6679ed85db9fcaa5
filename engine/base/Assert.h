// Broken assumptions. The game never aborts on one: it shows a modal "Assert
// error" box naming the place and carries on, so a player keeps their session.
#pragma once

#include "engine/base/Compat.h"

namespace engine {

// Shows "Assert error" with "<file> function:<function> line:<line>" and returns.
void reportAssertion(SourceLocation where = SourceLocation::current());
// The same, for a failed condition with a location given by the caller.
void reportAssertion(const char* file, const char* function, int line);

}  // namespace engine

// Checks a condition the code relies on; a failure shows the assertion box and goes on.
#define ENGINE_ASSERT(condition) \
    do { if (!(condition)) ::engine::reportAssertion(__FILE__, __func__, __LINE__); } while (0)
