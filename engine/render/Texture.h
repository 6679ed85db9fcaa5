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
#include <memory>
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

    // Decoded pixels, never changed once made: textures of the same picture
    // can share them, and a kept copy costs nothing while a texture shows it.
    struct Picture {
        int width = 0, height = 0;
        std::shared_ptr<const uint8_t> pixels;
        bool opaque = false;  // every alpha 255
    };
    // Decodes a file (full path) into pixels without making a texture; empty
    // pixels when it cannot. Safe to call from several threads at once.
    static Picture decodeFile(const std::string& fullPath);
    // A file-backed texture showing pixels decoded from `fullPath` earlier.
    static RefPtr<Texture> fromDecodedFile(const Picture& picture, const std::string& fullPath);
    const Picture& picture() const { return picture_; }

    int pixelWidth() const { return picture_.width; }
    int pixelHeight() const { return picture_.height; }
    Size contentSize() const { return {picture_.width / kPixelsPerPoint, picture_.height / kPixelsPerPoint}; }
    const uint8_t* pixels() const { return picture_.pixels.get(); }
    bool isOpaque() const { return picture_.opaque; }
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
    static Picture decode(const void* data, std::size_t size);
    bool show(Picture picture);

    Picture picture_;
    std::string path_;
    bool fileBacked_ = false;
    unsigned revision_ = 0;
    uintptr_t backendHandle_ = 0;
};

}  // namespace engine
