# The browser build: Emscripten (`emcmake cmake`, see apps/web/README.md) makes
# the engine, the game and the web front end, nothing else (no tools, tests or
# JNI). Emscripten's ports cannot be fetched here, so the libraries the native
# build finds on the machine are replaced: the stb code is compiled from the
# headers, the inflater comes from stb_image (engine/core/Inflate.cpp), and
# the engine runs on one thread.
# Only the stb headers are copied: the machine's /usr/include must not reach Emscripten's compiler.
set(findiff_stb_include "${CMAKE_BINARY_DIR}/stb-include")
foreach(header stb_image.h stb_image_write.h stb_truetype.h)
  if(NOT EXISTS "/usr/include/stb/${header}")
    message(FATAL_ERROR "/usr/include/stb/${header} is missing (Debian's libstb-dev)")
  endif()
  file(COPY "/usr/include/stb/${header}" DESTINATION "${findiff_stb_include}/stb")
endforeach()
add_library(stb STATIC "${PROJECT_SOURCE_DIR}/cmake/web/StbImplementation.c")
target_include_directories(stb SYSTEM PUBLIC "${findiff_stb_include}")
target_compile_options(stb PRIVATE -w)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
# The GLES2 headers come with Emscripten's own system headers.
set(FINDIFF_GLES2_INCLUDE_DIR "${EMSCRIPTEN_SYSROOT}/include" CACHE PATH "")

add_subdirectory(engine)
include(cmake/game.cmake)
add_subdirectory(apps/web)
