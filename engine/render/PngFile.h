// Writing PNG files. The picture is encoded in memory first and the file is
// then written with every write and the close checked, so a full disk or a
// place that cannot be written is reported, never taken for a saved picture.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// `pixels` holds `height` rows of `width` * `channels` bytes (1 to 4 channels),
// top row first. False with `error` set ("cannot write FILE: reason") when
// the picture cannot be encoded or the file cannot be written in full.
bool writePngFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels, std::string& error);

}  // namespace engine
