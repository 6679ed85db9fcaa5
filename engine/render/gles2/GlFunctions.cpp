/*
 * Fills the table of GL pointers by asking the loader for each listed name in turn.
 */
#include "engine/render/gles2/GlFunctions.h"

namespace engine::gl {

bool Functions::load(Loader loader, const char** missing) {
// A null result ends the load at once, leaving the pointers further down the list as they were.
#define ENGINE_GL_LOAD(ret, fn, args)                                        \
    fn = reinterpret_cast<ret(GL_APIENTRY*) args>(loader("gl" #fn));         \
    if (!fn) {                                                               \
        if (missing) *missing = "gl" #fn;                                    \
        return false;                                                        \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return true;
}

}  // namespace engine::gl
