#include "apps/phone/GlesLoader.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace phone {
namespace {

void* openGles() {
    for (const char* name : {"libGLESv2.so", "libGLESv2.so.2"}) {
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
    }
    engine::log("phone: no GL ES 2.0 library (libGLESv2) to draw with");
    return nullptr;
}

}  // namespace

void* loadGlesFunction(const char* name) {
    // Opened once and kept for the life of the process, as the platform keeps it.
    static void* library = openGles();
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace phone
