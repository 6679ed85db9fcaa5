# Writes OUTPUT, a C++ source defining one digest per job family of
# RecipeSources.cmake: a SHA-256 over the names and contents of the family's
# files under ROOT.
#
#   cmake -DROOT=<project> -DOUTPUT=<file.cpp> -P SourceDigests.cmake
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/RecipeSources.cmake")

set(definitions "")
foreach(family IN LISTS ASSETGEN_FAMILIES)
  set(listing "")
  foreach(source IN LISTS ASSETGEN_FAMILY_${family})
    if(NOT EXISTS "${ROOT}/${source}")
      message(FATAL_ERROR "RecipeSources.cmake lists ${source} in ${family}, and there is no such file")
    endif()
    file(SHA256 "${ROOT}/${source}" content)
    string(APPEND listing "${source} ${content}\n")
  endforeach()
  string(SHA256 digest "${listing}")
  string(APPEND definitions "const char* const k${family} = \"${digest}\";\n")
endforeach()

file(WRITE "${OUTPUT}"
  "// Made by tools/assetgen/SourceDigests.cmake from the lists in RecipeSources.cmake.\n"
  "#include \"tools/assetgen/SourceDigests.h\"\n\n"
  "namespace assetgen::digests {\n\n${definitions}\n}  // namespace assetgen::digests\n")
