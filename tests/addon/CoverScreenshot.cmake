# Opens the described title screen through the class-and-description form of
# --scene and writes a screenshot of it. The test is skipped before this runs
# when no asset set has been built.
file(REMOVE "${OUTPUT}")
execute_process(
  COMMAND "${FINDIFF}" --headless --assets "${ASSETS}" --data-dir "${WORK}/data" --frames 30
          --scene Layer-CoverLayer --screenshot "${OUTPUT}@20"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "findiff failed (${result}):\n${output}\n${errors}")
endif()
if(NOT errors MATCHES "!!!!!!!!!!!! First Scene:Layer-CoverLayer")
  message(FATAL_ERROR "the scene was not opened by name:\n${errors}")
endif()
string(REGEX MATCH "(TextureCache: cannot load[^\n]*|plist: [^\n]*)" problem "${errors}")
if(problem)
  message(FATAL_ERROR "the title screen misses an asset: ${problem}")
endif()
file(SIZE "${OUTPUT}" size)
if(size LESS 20000)
  message(FATAL_ERROR "the screenshot ${OUTPUT} is too small (${size} bytes) to show the title screen")
endif()
message(STATUS "title screen screenshot: ${OUTPUT} (${size} bytes)")
