# The JDK: its JNI headers for the engine's JNI support and the game's bridge,
# and its libjvm, which findiff's embedded starter (apps/findiff) opens at run time. FindJNI looks
# in JAVA_HOME; without one, the JDK of the javac on the PATH serves.
if(FINDIFF_JAVA AND NOT JNI_FOUND AND NOT DEFINED ENV{JAVA_HOME})
  find_program(FINDIFF_JAVAC javac)
  if(FINDIFF_JAVAC)
    get_filename_component(findiff_javac_real "${FINDIFF_JAVAC}" REALPATH)
    get_filename_component(findiff_java_home "${findiff_javac_real}/../.." ABSOLUTE)
    set(ENV{JAVA_HOME} "${findiff_java_home}")
    find_package(JNI QUIET)
  endif()
endif()
if(JNI_FOUND)
  target_include_directories(engine PUBLIC ${JNI_INCLUDE_DIRS})
  target_compile_definitions(engine PUBLIC FINDIFF_HAVE_JNI=1)
  message(STATUS "JNI: ${JAVA_JVM_LIBRARY}")
else()
  message(STATUS "JNI: no JDK found; the bridge to the Java side is built without it")
endif()

# The game's native code, three targets, each allowed to use only those
# before it (tests/structure checks the includes):
#   game_rules  Classes/rules/: the node-free, storage-free rule tables
#   addon       addon/: the description layer over the engine; knows nothing of Classes/
#   game        Classes/ but rules/: the game itself
# addon and game are object libraries, so that the classes that register
# themselves at load are never dropped by the linker. A program links `game`,
# which brings addon's objects along.
file(GLOB_RECURSE GAME_RULES_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Classes/rules/*.cpp")
add_library(game_rules STATIC ${GAME_RULES_SOURCES})
target_include_directories(game_rules PUBLIC "${PROJECT_SOURCE_DIR}")

file(GLOB_RECURSE ADDON_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/addon/*.cpp")
add_library(addon OBJECT ${ADDON_SOURCES})
target_include_directories(addon PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(addon PUBLIC engine)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Classes/*.cpp")
list(FILTER GAME_SOURCES EXCLUDE REGEX "/Classes/rules/")
add_library(game OBJECT ${GAME_SOURCES})
target_include_directories(game PUBLIC "${PROJECT_SOURCE_DIR}")
if(JNI_FOUND)
  target_include_directories(game PUBLIC ${JNI_INCLUDE_DIRS})
  target_compile_definitions(game PUBLIC FINDIFF_HAVE_JNI=1)
endif()
target_link_libraries(game PUBLIC addon game_rules engine)
target_sources(game INTERFACE $<TARGET_OBJECTS:addon>)

# Where jni/java puts the business jar; findiff's Java side (apps/findiff) starts with it.
set(FINDIFF_BUSINESS_JAR_DIR "${CMAKE_BINARY_DIR}/java")
set(FINDIFF_BUSINESS_JAR "${FINDIFF_BUSINESS_JAR_DIR}/findiff-business.jar")
