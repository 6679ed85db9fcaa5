# Copies the hand-written screen descriptions into the built set, when they exist.
if(EXISTS "${SOURCE}")
  file(COPY "${SOURCE}" DESTINATION "${DESTINATION}")
else()
  message(STATUS "assets: ${SOURCE} does not exist yet; the set has no screen descriptions")
endif()
