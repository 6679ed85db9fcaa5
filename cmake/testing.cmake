# findiff_test_program(NAME LIBRARIES...): a GoogleTest program built from every
# *.cpp of the calling folder, linked with LIBRARIES and findiff_gtest_main; ctest runs
# each of its cases as a test of its own (so every case is its own process).
find_package(GTest REQUIRED)
include(GoogleTest)

# findiff_gtest_main: GoogleTest's main with the release pool drained after
# each test (tests/support/TestMain.cpp); every test program links it in
# place of GTest::gtest_main.
add_library(findiff_gtest_main STATIC "${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp")
target_include_directories(findiff_gtest_main PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(findiff_gtest_main PUBLIC GTest::gtest engine)

function(findiff_test_program name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} findiff_gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# findiff_program_command(VAR TARGET): what a test script runs to start TARGET.
# Natively the program itself; in a cross build a small script beside the
# build that starts it through the emulator (CMAKE_CROSSCOMPILING_EMULATOR),
# so the script's subprocess calls stay as they are. A test that hands a
# program to a host script passes this, never $<TARGET_FILE:...>, and names
# the interpreter as "${Python3_EXECUTABLE}": CMake would start the imported
# Python3::Interpreter through the emulator too.
#
#   findiff_program_command(FINDIFF_COMMAND findiff)
#   add_test(NAME my_script COMMAND "${Python3_EXECUTABLE}" my_script.py "${FINDIFF_COMMAND}")
function(findiff_program_command var target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  set(quoted)
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND quoted "'${word}' ")
  endforeach()
  set(wrapper "${CMAKE_BINARY_DIR}/emulated/${target}")
  get_property(generated GLOBAL PROPERTY FINDIFF_EMULATED_${target})
  if(NOT generated)
    file(GENERATE OUTPUT "${wrapper}"
         CONTENT "#!/bin/sh\nexec ${quoted}'$<TARGET_FILE:${target}>' \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL PROPERTY FINDIFF_EMULATED_${target} TRUE)
  endif()
  set(${var} "${wrapper}" PARENT_SCOPE)
endfunction()

# findiff_jni_probe(NAME SOURCE): a test-only JNI library for a Java test to load
# beside libfindiff.so. It links libfindiff.so alone, so that it reaches the
# game's and the engine's state there rather than copies of its own.
function(findiff_jni_probe name source)
  add_library(${name} SHARED ${source})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" ${JNI_INCLUDE_DIRS})
  target_compile_definitions(${name} PRIVATE FINDIFF_HAVE_JNI=1)
  target_link_libraries(${name} PRIVATE findiff_jni)
endfunction()
