#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Gives each fully transparent pixel the colour of an opaque 4-neighbour
// (alpha stays 0), one pass; enough for bilinear filtering at edges.
void bleedTransparentEdges(std::vector<uint8_t>& px, int w, int h) {
    std::vector<uint8_t> source = px;
    auto opaque = [&](int x, int y) { return source[(std::size_t(y) * w + x) * 4 + 3] != 0; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            if (p[3] != 0) continue;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                if (nx[i] < 0 || ny[i] < 0 || nx[i] >= w || ny[i] >= h || !opaque(nx[i], ny[i])) continue;
                std::memcpy(p, &source[(std::size_t(ny[i]) * w + nx[i]) * 4], 3);
                break;
            }
        }
}

// Reads through istream::read, which reports a failed read (a folder opens
// like a file, then fails to read) as a short count; reading through stream
// iterators would throw instead.
bool readWholeFile(const std::string& path, std::string& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(std::size_t(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    return in.gcount() == size;
}

}  // namespace

bool Texture::decode(const void* data, std::size_t size) {
    if (size == 0 || size > 0x7fffffff) return false;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels)) return false;
    if (w > kMaxPictureSide || h > kMaxPictureSide) return false;
    stbi_uc* decoded = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) return false;
    pixels_.assign(decoded, decoded + std::size_t(w) * h * 4);
    stbi_image_free(decoded);
    width_ = w;
    height_ = h;
    bleedTransparentEdges(pixels_, w, h);
    ++revision_;
    return true;
}

RefPtr<Texture> Texture::fromFile(const std::string& fullPath) {
    std::string bytes;
    if (!readWholeFile(fullPath, bytes)) return nullptr;
    RefPtr<Texture> texture = fromEncoded(bytes.data(), bytes.size(), fullPath);
    if (texture) texture->fileBacked_ = true;
    return texture;
}

RefPtr<Texture> Texture::fromEncoded(const void* data, std::size_t size, const std::string& name) {
    auto texture = RefPtr<Texture>::adopt(new Texture);
    texture->path_ = name;
    if (!texture->decode(data, size)) return nullptr;
    return texture;
}

RefPtr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba, const std::string& name) {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) return nullptr;
    auto texture = RefPtr<Texture>::adopt(new Texture);
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->path_ = name;
    texture->revision_ = 1;
    return texture;
}

Color4B Texture::pixelAt(int x, int y) const {
    if (pixels_.empty()) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Texture::reload() {
    if (!fileBacked_) return true;
    std::string bytes;
    if (!readWholeFile(path_, bytes)) return false;
    return decode(bytes.data(), bytes.size());
}

}  // namespace engine
