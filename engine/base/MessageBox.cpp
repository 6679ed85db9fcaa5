/*
 * Logs each message box and appends it to one shared queue without waiting for an answer; a failed
 * assertion takes the same route under a fixed title.
 */
#include "engine/base/MessageBox.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

// Built on first use, so a box can be queued during static initialisation.
MessageBoxQueue& MessageBoxQueue::shared() {
    static MessageBoxQueue queue;
    return queue;
}

void messageBox(const std::string& text, const std::string& title) {
    log("MessageBox [%s] %s", title.c_str(), text.c_str());
    MessageBoxQueue::shared().push({text, title});
}

void reportAssertion(const char* file, const char* function, int line) {
    char text[1024];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", file, function, line);
    messageBox(text, "Assert error");
}

void reportAssertion(std::source_location where) {
    reportAssertion(where.file_name(), where.function_name(), static_cast<int>(where.line()));
}

}  // namespace engine
