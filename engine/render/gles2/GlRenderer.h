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
// on the new context sets everything up again; textures are uploaded afresh
// as they are drawn (engine/render/gles2/SurfaceRecreation.h is the whole
// sequence a front end runs). Works on an ES 2.0 context and on desktop GL
// 2.1 (the entry points come through the caller's loader, e.g.
// SDL_GL_GetProcAddress or dlsym on libGLESv2).
//
// The state the draw calls change (program, bound texture and buffers, blend
// factors) goes through a small cache that skips calls setting what is set
// already; it starts empty each frame and after `initialize`, so GL calls
// made by anyone else between frames are never hidden.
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
    // Sets the renderer up on the current context, in order: the primitive
    // drawing state (line buffers, the white texture untextured shapes
    // sample), an empty state cache, the default shaders, the default GL
    // state. False with `error` when the context cannot serve.
    bool initialize(gl::Loader loader, std::string& error);
    // The GL values every frame starts from: blending on with the engine's
    // default factors, no depth test, culling, dithering or scissor, black
    // clear colour, byte-aligned pixel rows. `initialize` applies them.
    void restoreDefaultState();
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
    // What the draw calls last set, so that repeating it costs no GL call.
    // ~0 stands for "not known": the next call goes through to GL.
    struct StateCache {
        static constexpr GLuint kUnknown = ~GLuint(0);
        GLuint program = kUnknown, texture = kUnknown, arrayBuffer = kUnknown, elementBuffer = kUnknown;
        GLenum blendSource = kUnknown, blendDestination = kUnknown;
    };
    void createPrimitiveDrawing();
    void invalidateStateCache() { cache_ = {}; }
    void useProgram(GLuint program);
    void bindTexture(GLuint texture);
    void bindBuffers(GLuint arrayBuffer, GLuint elementBuffer);
    void setBlend(GLenum source, GLenum destination);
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
    StateCache cache_;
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
