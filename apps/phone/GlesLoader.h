// The GL ES 2.0 entry points of the platform's libGLESv2, opened at run time
// (Android's libGLESv2.so, Mesa's libGLESv2.so.2), so the library links no GL
// library and loads on a machine without one. The functions of that library
// draw on whatever context the calling thread has current.
#pragma once

namespace phone {

// A GlRenderer loader (engine::gl::Loader): the named entry point, or nullptr
// when there is no GL ES library or it lacks the name.
void* loadGlesFunction(const char* name);

}  // namespace phone
