# The families' source digests follow their lists: in a scratch copy of the
# listed sources, an edit of one family's own file changes that family's digest
# alone, an edit of a shared file changes every family that lists it, and an
# unchanged tree gives the same digests again.
#
#   cmake -DROOT=<project> -DSCRATCH=<folder> -P SourceDigestsTest.cmake
cmake_minimum_required(VERSION 3.20)
set(script "${ROOT}/tools/assetgen/SourceDigests.cmake")
include("${ROOT}/tools/assetgen/RecipeSources.cmake")

file(REMOVE_RECURSE "${SCRATCH}")
foreach(family IN LISTS ASSETGEN_FAMILIES)
  foreach(source IN LISTS ASSETGEN_FAMILY_${family})
    configure_file("${ROOT}/${source}" "${SCRATCH}/${source}" COPYONLY)
  endforeach()
endforeach()

# The digest lines of the scratch tree, one "kFamily = ..." per family.
function(digests_of result)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SCRATCH} -DOUTPUT=${SCRATCH}/digests.cpp -P ${script}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the digest script failed")
  endif()
  file(STRINGS "${SCRATCH}/digests.cpp" lines REGEX "^const char")
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

# Appends a comment to `source` and checks that exactly the families `changed` get a new digest.
function(expect_edit_changes source)
  set(changed ${ARGN})
  digests_of(before)
  file(APPEND "${SCRATCH}/${source}" "\n// an edit\n")
  digests_of(after)
  foreach(family IN LISTS ASSETGEN_FAMILIES)
    list(FIND ASSETGEN_FAMILIES ${family} at)
    list(GET before ${at} old)
    list(GET after ${at} new)
    set(moved FALSE)
    if(NOT old STREQUAL new)
      set(moved TRUE)
    endif()
    set(wanted FALSE)
    if(family IN_LIST changed)
      set(wanted TRUE)
    endif()
    if(NOT moved STREQUAL wanted)
      message(SEND_ERROR "an edit of ${source}: the digest of ${family} changed: ${moved}, expected ${wanted}")
    endif()
  endforeach()
endfunction()

digests_of(first)
digests_of(second)
if(NOT first STREQUAL second)
  message(SEND_ERROR "an unchanged tree gave other digests")
endif()
set(pictures PlayPictures MenuPictures PanelPictures DigitPictures ComfortPictures IconPictures GuidePictures
    TurnDevicePictures)
expect_edit_changes(tools/assetgen/ui/MenuPictures.cpp MenuPictures)
expect_edit_changes(tools/assetgen/ui/Words.cpp ${pictures})
expect_edit_changes(tools/assetgen/ui/Painter.cpp ${pictures} Sheets)
expect_edit_changes(tools/assetgen/ui/Scenery.cpp MenuPictures IconPictures TurnDevicePictures)
expect_edit_changes(Classes/rules/ShopOffers.cpp MenuPictures PanelPictures)
expect_edit_changes(tools/assetgen/levels/Compose.cpp Levels)
expect_edit_changes(tools/assetgen/audio/Synth.cpp Effects Music)
expect_edit_changes(tools/assetgen/audio/Music.cpp Music)
file(REMOVE_RECURSE "${SCRATCH}")
