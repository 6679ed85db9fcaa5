#include "engine/render/PngFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <stb/stb_image_write.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace engine {
namespace {

void append(void* context, void* data, int size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
}

// Writes all of `bytes`, going on after short writes and interruptions.
bool writeAll(int file, const std::vector<uint8_t>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(file, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += std::size_t(n);
    }
    return true;
}

}  // namespace

bool writePngFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels, std::string& error) {
    error.clear();
    // The encoder counts bytes in int: a picture must fit in well under that.
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4 ||
        (long long)width * height * channels > INT_MAX / 2) {
        error = "cannot write " + path + ": a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is too large for a PNG";
        return false;
    }
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(append, &png, width, height, channels, pixels, width * channels) || png.empty()) {
        error = "cannot write " + path + ": the picture cannot be encoded";
        return false;
    }
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = writeAll(file, png);
    const int writeError = errno;
    const bool closed = ::close(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

}  // namespace engine
