# findiff_test_program(NAME LIBRARIES...): a GoogleTest program built from every
# *.cpp of the calling folder, linked with LIBRARIES and gtest_main; ctest runs
# each of its cases as a test of its own (so every case is its own process).
find_package(GTest REQUIRED)
include(GoogleTest)

function(findiff_test_program name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
