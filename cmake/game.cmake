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
target_include_directories(game PUBLIC "${PROJECT_SOURCE_DIR}")
if(JNI_FOUND)
  target_include_directories(game PUBLIC ${JNI_INCLUDE_DIRS})
  target_compile_definitions(game PUBLIC FINDIFF_HAVE_JNI=1)
endif()
target_link_libraries(game PUBLIC engine)

# Where jni/java puts the business jar; findiff's Java side (apps/findiff) starts with it.
set(FINDIFF_BUSINESS_JAR_DIR "${CMAKE_BINARY_DIR}/java")
set(FINDIFF_BUSINESS_JAR "${FINDIFF_BUSINESS_JAR_DIR}/findiff-business.jar")
