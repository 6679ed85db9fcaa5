/*
 * Turns encoded files, encoded memory or raw RGBA bytes into textures whose pixels are shared and
 * read-only. Encoded input goes through decode, which yields a Picture with null pixels on
 * failure, and then through show, which installs a picture and raises the revision. Raw pixels
 * skip both steps, so their transparent pixels keep the colours they came with. A file-backed
 * texture keeps its path so that reload can run the same route again.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Gives each fully transparent pixel the colour of an opaque 4-neighbour
// (alpha stays 0), one pass; enough for bilinear filtering at edges. Works in
// place: only transparent pixels change, and only their colour, so every
// neighbour read is still as decoded.
void bleedTransparentEdges(uint8_t* px, int w, int h) {
    auto at = [&](int x, int y) { return px + (std::size_t(y) * w + x) * 4; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = at(x, y);
            if (p[3] != 0) continue;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                // The bounds are tested before the neighbour's alpha is read. Any alpha above 0
                // qualifies, and the first match in the order left, right, above, below wins.
                if (nx[i] < 0 || ny[i] < 0 || nx[i] >= w || ny[i] >= h || at(nx[i], ny[i])[3] == 0) continue;
                std::memcpy(p, at(nx[i], ny[i]), 3);
                break;
            }
        }
}

bool everyAlphaOpaque(const uint8_t* px, std::size_t pixels) {
    // The AND of all alphas stays 255 only if each one is 255: a single 254 clears the lowest bit
    // for good.
    uint8_t all = 255;
    for (std::size_t i = 0; i < pixels; ++i) all &= px[i * 4 + 3];
    return all == 255;
}

// Reads through istream::read, which reports a failed read (a folder opens
// like a file, then fails to read) as a short count; reading through stream
// iterators would throw instead.
bool readWholeFile(const std::string& path, std::string& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // Opening at the end makes tellg return the file's size; seekg then goes back for the read.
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

Texture::Picture Texture::decode(const void* data, std::size_t size) {
    // stb takes the length as an int, so a larger size must not reach the casts below.
    if (size == 0 || size > 0x7fffffff) return {};
    const auto* bytes = static_cast<const stbi_uc*>(data);
    int w = 0, h = 0, channels = 0;
    // Only the header is read here, so an oversized picture is refused before memory for its
    // pixels is allocated.
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels)) return {};
    if (w > kMaxPictureSide || h > kMaxPictureSide) return {};
    // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
    // count.
    stbi_uc* decoded = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) return {};
    const bool opaque = everyAlphaOpaque(decoded, std::size_t(w) * h);
    if (!opaque) bleedTransparentEdges(decoded, w, h);
    // The pixels came from stb, so the last Picture sharing them must release them with
    // stbi_image_free, not delete.
    return {w, h, std::shared_ptr<const uint8_t>(decoded, [](const uint8_t* p) { stbi_image_free(const_cast<uint8_t*>(p)); }),
            opaque};
}

bool Texture::show(Picture picture) {
    // An empty picture changes nothing, so a failed reload leaves the old pixels and revision in
    // place.
    if (!picture.pixels) return false;
    picture_ = std::move(picture);
    ++revision_;
    return true;
}

Texture::Picture Texture::decodeFile(const std::string& fullPath) {
    std::string bytes;
    if (!readWholeFile(fullPath, bytes)) return {};
    return decode(bytes.data(), bytes.size());
}

RefPtr<Texture> Texture::fromDecodedFile(const Picture& picture, const std::string& fullPath) {
    auto texture = RefPtr<Texture>::adopt(new Texture);
    texture->path_ = fullPath;
    texture->fileBacked_ = true;
    if (!texture->show(picture)) return nullptr;
    return texture;
}

RefPtr<Texture> Texture::fromFile(const std::string& fullPath) { return fromDecodedFile(decodeFile(fullPath), fullPath); }

RefPtr<Texture> Texture::fromEncoded(const void* data, std::size_t size, const std::string& name) {
    auto texture = RefPtr<Texture>::adopt(new Texture);
    texture->path_ = name;
    if (!texture->show(decode(data, size))) return nullptr;
    return texture;
}

RefPtr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba, const std::string& name) {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) return nullptr;
    auto texture = RefPtr<Texture>::adopt(new Texture);
    auto owner = std::make_shared<const std::vector<uint8_t>>(std::move(rgba));
    // This pointer aims at the bytes but shares ownership of the vector, which lives as long as
    // any copy of the picture.
    texture->picture_ = {width, height, std::shared_ptr<const uint8_t>(owner, owner->data()),
                         everyAlphaOpaque(owner->data(), std::size_t(width) * height)};
    texture->path_ = name;
    texture->revision_ = 1;
    return texture;
}

Color4B Texture::pixelAt(int x, int y) const {
    // Without a picture the width is 0, and the clamp below would get an upper bound of -1, under
    // its lower one.
    if (!picture_.pixels) return {0, 0, 0, 0};
    x = std::clamp(x, 0, picture_.width - 1);
    y = std::clamp(y, 0, picture_.height - 1);
    const uint8_t* p = pixels() + (std::size_t(y) * picture_.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Texture::reload() { return !fileBacked_ || show(decodeFile(path_)); }

}  // namespace engine
