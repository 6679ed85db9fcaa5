// A picture in memory: RGBA8 pixels, top row first, with straight (not
// premultiplied) alpha, so the blend factors of descriptions apply as
// written (source-alpha / one-minus-source-alpha for normal drawing).
//
// The pixels stay in memory: the software renderer samples them and a GPU
// backend re-uploads them after its surface is re-created. Fully transparent
// pixels take the colour of an opaque neighbour when loaded, so filtered
// edges do not darken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/PixelDensity.h"

namespace engine {

class Texture : public Ref {
public:
    // Pictures wider or taller than this are refused before they are decoded:
    // a small file can describe a picture of gigabytes.
    static constexpr int kMaxPictureSide = 8192;

    // Decodes a PNG or JPEG file (full path); null when it cannot or when the
    // picture is larger than kMaxPictureSide.
    static RefPtr<Texture> fromFile(const std::string& fullPath);
    // Decodes an encoded picture held in memory; `name` is kept for messages.
    static RefPtr<Texture> fromEncoded(const void* data, std::size_t size, const std::string& name);
    // Takes RGBA8 pixels (width * height * 4 bytes, top row first).
    static RefPtr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba, const std::string& name = {});

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size contentSize() const { return {width_ / kPixelsPerPoint, height_ / kPixelsPerPoint}; }
    const uint8_t* pixels() const { return pixels_.data(); }
    Color4B pixelAt(int x, int y) const;  // top-left origin, clamped to the edges
    const std::string& path() const { return path_; }
    bool isFileBacked() const { return fileBacked_; }

    // Decodes the file again (textures made from memory keep their pixels).
    bool reload();
    // Bumped whenever the pixels change, so a GPU backend knows to re-upload.
    unsigned revision() const { return revision_; }
    // A slot for the GPU backend's own handle (0 = none).
    uintptr_t backendHandle() const { return backendHandle_; }
    void setBackendHandle(uintptr_t handle) { backendHandle_ = handle; }

private:
    Texture() = default;
    bool decode(const void* data, std::size_t size);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string path_;
    bool fileBacked_ = false;
    unsigned revision_ = 0;
    uintptr_t backendHandle_ = 0;
};

}  // namespace engine
