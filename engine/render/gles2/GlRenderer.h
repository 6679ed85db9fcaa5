// The OpenGL ES 2.0 backend: draws a DrawList through one shader program.
//
// Consecutive triangles of one texture and blend mode arrive as one command
// in the draw list and become one draw call here. Textures are uploaded on
// first use and again when their pixels change; after the GL context is lost
// and re-created, `initialize` builds everything again and every texture is
// uploaded afresh. Works on an ES 2.0 context and on desktop GL 2.1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/gles2/GlFunctions.h"

namespace engine {

class Texture;

class GlRenderer {
public:
    // Compiles the shaders and creates the buffers on the current context.
    bool initialize(gl::Loader loader, std::string& error);
    // Forgets every GL object: the context that held them is gone.
    void contextLost();

    // Draws the list into the design area `viewport` (pixels, top-left origin)
    // of a window of `framePixels`; the rest is cleared to black.
    void render(const DrawList& list, Size designSize, Rect viewport, Size framePixels);
    unsigned drawCalls() const { return drawCalls_; }

    // The window's pixels as RGBA8, top row first.
    std::vector<uint8_t> readPixels(int width, int height);

private:
    struct TextureEntry {
        const Texture* owner = nullptr;
        GLuint name = 0;
        unsigned revision = 0;
        unsigned lastFrame = 0;
    };
    GLuint textureFor(const Texture* texture);
    void upload(TextureEntry& entry, const Texture& texture);
    void dropUnusedTextures();
    void bindVertexLayout();
    void drawCommand(const DrawList& list, const DrawCommand& command);
    void drawLinesAsQuads(const DrawList& list, const DrawCommand& command);

    gl::Functions gl_{};
    bool ready_ = false;
    GLuint program_ = 0;
    GLint projectionLocation_ = -1;
    GLint samplerLocation_ = -1;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint lineVertexBuffer_ = 0;
    GLuint lineIndexBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    std::vector<TextureEntry> textures_;
    std::vector<DrawVertex> lineVertices_;
    std::vector<uint32_t> lineIndices_;
    unsigned frame_ = 0;
    unsigned drawCalls_ = 0;
};

}  // namespace engine
