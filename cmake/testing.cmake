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

# findiff_jni_probe(NAME SOURCE): a test-only JNI library for a Java test to load
# beside libfindiff.so. It links libfindiff.so alone, so that it reaches the
# game's and the engine's state there rather than copies of its own.
function(findiff_jni_probe name source)
  add_library(${name} SHARED ${source})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" ${JNI_INCLUDE_DIRS})
  target_compile_definitions(${name} PRIVATE FINDIFF_HAVE_JNI=1)
  target_link_libraries(${name} PRIVATE findiff_jni)
endfunction()
