/*
 * Turns a failed check into one line naming the file, function and line, then hands it to the
 * installed handler, or to the log while there is none.
 */
#include "engine/base/Assert.h"

#include <cstdio>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Constant-initialised, so a handler installed during static initialisation stays.
constinit AssertionHandler assertionHandler = nullptr;

}  // namespace

AssertionHandler setAssertionHandler(AssertionHandler handler) {
    return std::exchange(assertionHandler, handler);
}

void reportAssertion(const char* file, const char* function, int line) {
    char text[1024];
    // A long path or function name is cut to fit the buffer, and the text stays terminated.
    std::snprintf(text, sizeof text, "%s function:%s line:%d", file, function, line);
    if (assertionHandler)
        assertionHandler(text);
    else
        log("Assert error: %s", text);
}

void reportAssertion(SourceLocation where) {
    reportAssertion(where.file_name(), where.function_name(), static_cast<int>(where.line()));
}

}  // namespace engine
