// Unpacking deflate data in gzip or zlib form (the particle files' embedded
// pictures). Natively through zlib; in the browser build, which has no zlib,
// through the inflater stb_image carries.
#pragma once

#include <string>

namespace engine {

// Inflates gzip or zlib data (detected from the header); empty on failure or
// when the result would pass 64 MiB.
std::string inflateAny(const std::string& packed);

}  // namespace engine
