#include "engine/base/Assert.h"

#include <cstdio>

#include "engine/messagebox/MessageBox.h"

namespace engine {

void reportAssertion(const char* file, const char* function, int line) {
    char text[1024];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", file, function, line);
    messageBox(text, "Assert error");
}

void reportAssertion(SourceLocation where) {
    reportAssertion(where.file_name(), where.function_name(), static_cast<int>(where.line()));
}

}  // namespace engine
