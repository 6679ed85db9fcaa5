# The game's native code: the description layer (addon/) and the game (Classes/).
# An object library, so that the classes that register themselves at load are
# never dropped by the linker.
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/addon/*.cpp"
  "${PROJECT_SOURCE_DIR}/Classes/*.cpp")
if(NOT GAME_SOURCES)
  set(GAME_SOURCES "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
endif()
add_library(game OBJECT ${GAME_SOURCES})
target_include_directories(game PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/addon" "${PROJECT_SOURCE_DIR}/Classes")
if(JNI_FOUND)
  target_include_directories(game PUBLIC ${JNI_INCLUDE_DIRS})
  target_compile_definitions(game PUBLIC FINDIFF_HAVE_JNI=1)
endif()
target_link_libraries(game PUBLIC engine)
