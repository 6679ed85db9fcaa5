#include "engine/render/PngFile.h"

#include <fcntl.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <stb/stb_image_write.h>
#else
#include <zlib.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__

// The browser build has no zlib: stb's encoder writes the file there.
void append(void* context, void* data, int size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<uint8_t> encodePng(int width, int height, int channels, const uint8_t* pixels) {
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(append, &png, width, height, channels, pixels, width * channels)) return {};
    return png;
}

#else

void appendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// A chunk: length, type, data and the CRC of type and data.
void appendChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, std::size_t size) {
    appendBigEndian(out, uint32_t(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    appendBigEndian(out, uint32_t(crc32(0, out.data() + typeAt, uInt(4 + size))));
}

uint8_t paeth(uint8_t left, uint8_t up, uint8_t upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Every row behind its filter byte, filtered with Paeth (the first with Sub),
// which suits both flat screens and gradients.
std::vector<uint8_t> filterRows(int width, int height, int channels, const uint8_t* pixels) {
    const std::size_t stride = std::size_t(width) * channels;
    std::vector<uint8_t> rows((stride + 1) * height);
    uint8_t* out = rows.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + stride * y;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        *out++ = above ? 4 : 1;
        for (std::size_t i = 0; i < stride; ++i) {
            const uint8_t left = i >= std::size_t(channels) ? row[i - channels] : 0;
            const uint8_t predicted =
                above ? paeth(left, above[i], i >= std::size_t(channels) ? above[i - channels] : 0) : left;
            *out++ = uint8_t(row[i] - predicted);
        }
    }
    return rows;
}

// The PNG file of 8-bit gray, gray-alpha, RGB or RGBA pixels; empty when zlib fails.
// zlib's fastest level: pictures written here are screenshots, and speed matters more than size.
std::vector<uint8_t> encodePng(int width, int height, int channels, const uint8_t* pixels) {
    static constexpr uint8_t kColourTypes[] = {0, 4, 2, 6};
    const std::vector<uint8_t> rows = filterRows(width, height, channels, pixels);
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), Z_BEST_SPEED) != Z_OK) return {};

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, uint32_t(width));
    appendBigEndian(header, uint32_t(height));
    header.insert(header.end(), {8, kColourTypes[channels - 1], 0, 0, 0});
    appendChunk(png, "IHDR", header.data(), header.size());
    appendChunk(png, "IDAT", packed.data(), packedSize);
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

#endif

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
    const std::vector<uint8_t> png = encodePng(width, height, channels, pixels);
    if (png.empty()) {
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
