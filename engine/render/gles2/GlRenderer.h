// The OpenGL ES 2.0 backend: draws a DrawList through one shader program.
//
// It maps design points into the window exactly as the software renderer
// does (the same viewport, scale and clip), samples textures bilinearly with
// clamped edges, and applies the blend factors the commands carry, so both
// backends give the same picture within rounding. Consecutive triangles of
// one texture and blend mode arrive as one command and become one draw call.
// Lines become quads (wide GL lines are optional in ES 2.0).
//
// Textures are uploaded on first use and again when their revision changes;
// the backend keeps its handle in the texture's backend slot. After the GL
// context is lost, `contextLost` forgets every GL object and `initialize`
// on the new context builds the program again; textures are uploaded afresh
// as they are drawn. Works on an ES 2.0 context and on desktop GL 2.1 (the
// entry points come through the caller's loader, e.g. SDL_GL_GetProcAddress).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/gles2/GlFunctions.h"

namespace engine {

class Texture;

class GlRenderer : public Renderer {
public:
    // Compiles the shaders and creates the buffers on the current context.
    bool initialize(gl::Loader loader, std::string& error);
    // Deletes every GL object (the context must still be current).
    void release();
    // Forgets every GL object: the context that held them is gone.
    void contextLost();
    bool isReady() const { return ready_; }
    // "OpenGL ES 2.0 Mesa ..." and the like, for the log.
    const std::string& contextVersion() const { return version_; }

    // The same mapping as SoftwareRenderer: the window size in pixels, the
    // design area's viewport (pixels, top-left origin) and pixels per point.
    bool resize(int width, int height) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setDesignMapping(Rect viewportPixels, float scaleX, float scaleY) override;
    void clear(Color4B color = {0, 0, 0, 255}) override;
    void render(const DrawList& list) override;
    // Draw calls made by the last `render`.
    unsigned drawCalls() const { return drawCalls_; }
    // GL textures alive now.
    std::size_t textureCount() const;

    // Waits until the GPU has drawn everything asked of it (for measurements).
    void finish();

    // The window's pixels as RGBA8, top row first, alpha forced opaque.
    void readPixels(std::vector<uint8_t>& rgba);

private:
    struct TextureEntry {
        const Texture* owner = nullptr;
        GLuint name = 0;
        unsigned revision = 0;
        unsigned lastFrame = 0;
    };
    bool buildProgram(std::string& error);
    GLuint textureFor(const Texture* texture);
    std::size_t entryFor(const Texture* texture);
    void upload(TextureEntry& entry, const Texture& texture);
    void dropIdleTextures();
    void bindVertexLayout();
    void drawCommand(const DrawList& list, const DrawCommand& command);
    void drawLinesAsQuads(const DrawList& list, const DrawCommand& command);

    gl::Functions gl_{};
    bool ready_ = false;
    std::string version_;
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
    std::vector<uint8_t> readBuffer_;
    int width_ = 0, height_ = 0;
    Rect viewport_;
    float scaleX_ = 1, scaleY_ = 1;
    unsigned frame_ = 0;
    unsigned drawCalls_ = 0;
};

}  // namespace engine
