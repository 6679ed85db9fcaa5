// Broken assumptions. The game never aborts on one: the failure is posted to
// the assertion handler, which the message-box module installs to show a
// modal "Assert error" box naming the place; then the code carries on, so a
// player keeps their session. Without a handler the failure is logged.
#pragma once

#include <string>

#include "engine/base/Compat.h"

namespace engine {

// Posts "<file> function:<function> line:<line>" to the assertion handler and returns.
void reportAssertion(SourceLocation where = SourceLocation::current());
// The same, for a failed condition with a location given by the caller.
void reportAssertion(const char* file, const char* function, int line);

// What a failed assertion's text is handed to. Returns the previous handler;
// nullptr logs the text.
using AssertionHandler = void (*)(const std::string& text);
AssertionHandler setAssertionHandler(AssertionHandler handler);

}  // namespace engine

// Checks a condition the code relies on; a failure shows the assertion box and goes on.
#define ENGINE_ASSERT(condition) \
    do { if (!(condition)) ::engine::reportAssertion(__FILE__, __func__, __LINE__); } while (0)
