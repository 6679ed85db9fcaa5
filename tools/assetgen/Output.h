// Writing generated files: PNG pictures from cairo surfaces and plain text files.
//
// Files are written to a temporary name and renamed into place, so an interrupted
// build never leaves a half-written asset that a later incremental run would trust.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

// Writes an RGB24 (as RGB) or ARGB32 (as RGBA) cairo image surface.
bool writePng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error);
bool writeTextFile(const std::filesystem::path& file, const std::string& content, std::string& error);
bool readTextFile(const std::filesystem::path& file, std::string& content);

// Escapes &, <, > and quotes for XML text (property lists).
std::string xmlEscape(const std::string& text);

}  // namespace assetgen
