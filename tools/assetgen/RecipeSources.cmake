# The sources that decide the bytes of each job family of the asset tool, the
# one list of them. The build hashes each family's files into a digest its
# recipes carry (SourceDigests.cmake), so an edit of any of them makes that
# family's jobs run again, and only theirs. Paths are relative to the project.
#
# A new painting, sound or level source goes into the families whose output it
# changes; the configure step stops on a source of ui/, audio/ or levels/ that
# no family lists.

get_filename_component(assetgen_root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

set(ASSETGEN_FAMILIES
  Levels PlayPictures MenuPictures PanelPictures DigitPictures ComfortPictures IconPictures GuidePictures
  TurnDevicePictures Sheets Effects Music)

# What every interface picture is painted and written with: the painter, the
# picture table and its job, the words table and the test language's letters.
set(assetgen_painter
  tools/assetgen/ui/Painter.cpp tools/assetgen/ui/Painter.h engine/render/PixelDensity.h)
set(assetgen_picture_common
  ${assetgen_painter}
  tools/assetgen/ui/Pictures.h tools/assetgen/ui/UiJobs.cpp tools/assetgen/ui/Words.cpp tools/assetgen/ui/Words.h
  engine/core/PseudoText.cpp engine/core/PseudoText.h)
set(assetgen_scenery tools/assetgen/ui/Scenery.cpp tools/assetgen/ui/Scenery.h)
# The numbers the pictures show come from the game's rule tables.
file(GLOB assetgen_rule_tables RELATIVE "${assetgen_root}"
  "${assetgen_root}/Classes/rules/*.h" "${assetgen_root}/Classes/rules/*.cpp")
set(assetgen_rule_texts tools/assetgen/ui/RuleTexts.cpp tools/assetgen/ui/RuleTexts.h ${assetgen_rule_tables})
set(assetgen_sound_common
  tools/assetgen/audio/AudioJobs.cpp tools/assetgen/audio/Sounds.h tools/assetgen/audio/Synth.cpp
  tools/assetgen/audio/Synth.h tools/assetgen/audio/Wav.cpp tools/assetgen/audio/Wav.h
  tools/assetgen/audio/Process.cpp tools/assetgen/audio/Process.h)

file(GLOB ASSETGEN_FAMILY_Levels RELATIVE "${assetgen_root}"
  "${CMAKE_CURRENT_LIST_DIR}/levels/*.cpp" "${CMAKE_CURRENT_LIST_DIR}/levels/*.h")
list(APPEND ASSETGEN_FAMILY_Levels tools/assetgen/Rng.h tools/assetgen/Output.cpp tools/assetgen/Output.h)
set(ASSETGEN_FAMILY_PlayPictures ${assetgen_picture_common} tools/assetgen/ui/PlayPictures.cpp)
set(ASSETGEN_FAMILY_MenuPictures
  ${assetgen_picture_common} tools/assetgen/ui/MenuPictures.cpp ${assetgen_scenery} ${assetgen_rule_texts})
set(ASSETGEN_FAMILY_PanelPictures ${assetgen_picture_common} tools/assetgen/ui/PanelPictures.cpp ${assetgen_rule_texts})
set(ASSETGEN_FAMILY_DigitPictures ${assetgen_picture_common} tools/assetgen/ui/DigitStrips.cpp)
set(ASSETGEN_FAMILY_ComfortPictures ${assetgen_picture_common} tools/assetgen/ui/ComfortPictures.cpp)
set(ASSETGEN_FAMILY_IconPictures ${assetgen_picture_common} tools/assetgen/ui/IconPictures.cpp ${assetgen_scenery})
set(ASSETGEN_FAMILY_GuidePictures ${assetgen_picture_common} tools/assetgen/ui/GuidePictures.cpp)
set(ASSETGEN_FAMILY_TurnDevicePictures
  ${assetgen_picture_common} tools/assetgen/ui/TurnDevicePicture.cpp ${assetgen_scenery})
# The frames sheet and the star particles.
set(ASSETGEN_FAMILY_Sheets ${assetgen_painter} tools/assetgen/ui/Sheets.cpp tools/assetgen/ui/Sheets.h)
set(ASSETGEN_FAMILY_Effects ${assetgen_sound_common} tools/assetgen/audio/Effects.cpp)
set(ASSETGEN_FAMILY_Music ${assetgen_sound_common} tools/assetgen/audio/Music.cpp)
