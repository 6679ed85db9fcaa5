// Filling the numbered key formats.
#include "Classes/progress/ProgressKeys.h"

#include <cstdarg>
#include <cstdio>

std::string ProgressKeys::format(const char* keyFormat, ...) {
    char key[100] = {};
    va_list fields;
    va_start(fields, keyFormat);
    std::vsnprintf(key, sizeof key, keyFormat, fields);
    va_end(fields);
    return key;
}
