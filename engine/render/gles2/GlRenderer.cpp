/*
 * Draws a DrawList on the GPU through one shader program. Setup loads the GL entry points, makes
 * the stream buffers, white texture and program, and only then raises the ready flag that
 * rendering, clearing and reading back test. Each frame streams the list's vertices and indices
 * into one pair of buffers, then walks the commands: each one finds or uploads its texture, sets
 * its blend and draws triangles, or turns its lines into quads in a second pair of buffers. Binds
 * made while drawing go through a state cache, so code that calls GL directly must reset the cache
 * afterwards.
 */
#include "engine/render/gles2/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// The same source compiles as GLSL ES 1.00 and desktop GLSL 1.10. Positions
// arrive in design points; u_projection maps them to clip space.
const char* kVertexShader = R"(
#ifdef GL_ES
precision highp float;
#endif
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// ES has no default float precision in fragment shaders, hence the block at the top; highp is
// optional there. The texel is multiplied by the vertex colour, so a white texel leaves that
// colour as it is.
const char* kFragmentShader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Attribute locations shared by buildProgram, which ties the shader names to them, and
// bindVertexLayout, which feeds them. Both must use the same numbers.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

// Far below what a picture shows, above the rasteriser's sub-pixel step.
constexpr float kTieBreakPixels = 1.0f / 128;

// Textures unused for this many frames give their GL memory back.
constexpr unsigned kTextureIdleFrames = 600;

// Returns 0 and fills `error` on failure, with the shader already deleted, so the caller has only
// successful shaders to clean up. A log longer than the buffer is cut off.
GLuint compile(const gl::Functions& gl, GLenum type, const char* source, std::string& error) {
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof text, nullptr, text);
        error = std::string("shader does not compile: ") + text;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// GL answers null when it has no string to give. The empty string lets callers search it or store
// it, and initialize takes an empty version for a missing context.
const char* glString(const gl::Functions& gl, GLenum name) {
    const char* text = reinterpret_cast<const char*>(gl.GetString(name));
    return text ? text : "";
}

}  // namespace

bool GlRenderer::initialize(gl::Loader loader, std::string& error) {
    // Old names are forgotten, not deleted: they may belong to a context that is gone. If the old
    // context is still current, call release first.
    contextLost();
    const char* missing = nullptr;
    if (!gl_.load(loader, &missing)) {
        error = std::string("OpenGL entry point missing: ") + missing;
        return false;
    }
    version_ = glString(gl_, GL_VERSION);
    if (version_.empty()) {
        error = "no current OpenGL context";
        return false;
    }
    // Desktop GL has 32-bit indices in its core; ES 2.0 through an extension.
    bool isEs = version_.find("OpenGL ES") != std::string::npos;
    // Both DrawElements calls pass GL_UNSIGNED_INT, so an ES context without the extension could
    // draw nothing here.
    if (isEs && !std::strstr(glString(gl_, GL_EXTENSIONS), "GL_OES_element_index_uint")) {
        error = "the OpenGL ES context lacks 32-bit indices (GL_OES_element_index_uint)";
        return false;
    }
    createPrimitiveDrawing();
    // The white texture was bound directly, not through the cache.
    invalidateStateCache();
    if (!buildProgram(error)) return false;
    restoreDefaultState();
    // GL holds an error until it is read, so this one check covers all the setup calls above.
    if (GLenum failure = gl_.GetError(); failure != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(failure) + " while setting up";
        return false;
    }
    // Set last: after a failure in any earlier step, render and clear do nothing.
    ready_ = true;
    return true;
}

// The buffers every frame streams into, and the 1 x 1 white texture that
// lines and untextured polygons sample.
void GlRenderer::createPrimitiveDrawing() {
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.GenBuffers(1, &lineVertexBuffer_);
    gl_.GenBuffers(1, &lineIndexBuffer_);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &whiteTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps. With only level 0 present the texture would be
    // incomplete and sample as black.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GlRenderer::restoreDefaultState() {
    if (program_ == 0) return;  // no context set up: nothing to restore
    const BlendFunc defaults = BlendFunc::alphaBlend();
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(defaults.source, defaults.destination);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_DITHER);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Before the first accepted resize the size is 0 x 0, and GL's own viewport is left alone.
    if (width_ > 0 && height_ > 0) gl_.Viewport(0, 0, width_, height_);
    // The blend factors above were set past the cache, which may now hold others.
    invalidateStateCache();
}

void GlRenderer::useProgram(GLuint program) {
    if (cache_.program == program) return;
    gl_.UseProgram(program);
    cache_.program = program;
}

// Binds on the active texture unit. The cache tracks one unit only, and render selects unit 0
// before the first draw.
void GlRenderer::bindTexture(GLuint texture) {
    if (cache_.texture == texture) return;
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    cache_.texture = texture;
}

// GL records the array buffer in each attribute pointer when the pointer is set, so changing
// buffers does not redirect the attributes: follow a change with bindVertexLayout.
void GlRenderer::bindBuffers(GLuint arrayBuffer, GLuint elementBuffer) {
    if (cache_.arrayBuffer != arrayBuffer) gl_.BindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    if (cache_.elementBuffer != elementBuffer) gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
    cache_.arrayBuffer = arrayBuffer;
    cache_.elementBuffer = elementBuffer;
}

void GlRenderer::setBlend(GLenum source, GLenum destination) {
    if (cache_.blendSource == source && cache_.blendDestination == destination) return;
    gl_.BlendFunc(source, destination);
    cache_.blendSource = source;
    cache_.blendDestination = destination;
}

bool GlRenderer::buildProgram(std::string& error) {
    GLuint vertex = compile(gl_, GL_VERTEX_SHADER, kVertexShader, error);
    // Skipped when the vertex shader failed, so `error` keeps that first message.
    GLuint fragment = vertex ? compile(gl_, GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        if (vertex) gl_.DeleteShader(vertex);
        return false;
    }
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vertex);
    gl_.AttachShader(program_, fragment);
    // Locations take effect at link time, so they must be bound before LinkProgram.
    gl_.BindAttribLocation(program_, kPosition, "a_position");
    gl_.BindAttribLocation(program_, kTexCoord, "a_texCoord");
    gl_.BindAttribLocation(program_, kColor, "a_color");
    gl_.LinkProgram(program_);
    // The program keeps attached shaders alive; GL frees them once the program itself is deleted.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    GLint linked = 0;
    gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        char text[1024] = {};
        gl_.GetProgramInfoLog(program_, sizeof text, nullptr, text);
        error = std::string("shader program does not link: ") + text;
        gl_.DeleteProgram(program_);
        program_ = 0;
        return false;
    }
    // Uniform locations exist only after a successful link and may differ in a new program, so
    // they are read again for each one.
    projectionLocation_ = gl_.GetUniformLocation(program_, "u_projection");
    samplerLocation_ = gl_.GetUniformLocation(program_, "u_texture");
    return true;
}

void GlRenderer::release() {
    if (ready_) {
        for (TextureEntry& entry : textures_)
            if (entry.name) gl_.DeleteTextures(1, &entry.name);
        gl_.DeleteTextures(1, &whiteTexture_);
        GLuint buffers[] = {vertexBuffer_, indexBuffer_, lineVertexBuffer_, lineIndexBuffer_};
        gl_.DeleteBuffers(4, buffers);
        gl_.DeleteProgram(program_);
    }
    // Zeroes the names and clears the ready flag, so a second release deletes nothing.
    contextLost();
}

// Makes no GL call. The window size, design mapping and frame count stay, so drawing on a new
// context goes on with the same layout.
void GlRenderer::contextLost() {
    ready_ = false;
    invalidateStateCache();
    program_ = 0;
    vertexBuffer_ = indexBuffer_ = lineVertexBuffer_ = lineIndexBuffer_ = whiteTexture_ = 0;
    textures_.clear();
}

std::size_t GlRenderer::textureCount() const {
    return static_cast<std::size_t>(
        std::count_if(textures_.begin(), textures_.end(), [](const TextureEntry& entry) { return entry.name != 0; }));
}

// The texture's slot holds its entry's index + 1. A texture never seen on this
// context, or one made at the address of a destroyed texture, gets a free entry.
std::size_t GlRenderer::entryFor(const Texture* texture) {
    uintptr_t slot = texture->backendHandle();
    // Slot 3 means entry 2. Zero means no entry yet; a slot past the end is left from before
    // textures_ was cleared; another owner means the entry was given away since.
    if (slot > 0 && slot <= textures_.size() && textures_[slot - 1].owner == texture) return slot - 1;
    auto free = std::find_if(textures_.begin(), textures_.end(),
                             [](const TextureEntry& entry) { return !entry.owner && !entry.name; });
    // Taken before emplace_back, which may invalidate `free`. With no free entry this equals the
    // old size, which is the index of the entry about to be added.
    std::size_t index = static_cast<std::size_t>(free - textures_.begin());
    if (free == textures_.end()) textures_.emplace_back();
    // The zero name makes textureFor upload the pixels.
    textures_[index] = {texture, 0, 0, 0};
    // The slot is the backend's own bookkeeping, not a change of the picture.
    const_cast<Texture*>(texture)->setBackendHandle(index + 1);
    return index;
}

GLuint GlRenderer::textureFor(const Texture* texture) {
    // Without usable pixels the white texture stands in, so the shape shows its vertex colours
    // alone.
    if (!texture || !texture->pixels() || texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0)
        return whiteTexture_;
    TextureEntry& entry = textures_[entryFor(texture)];
    if (!entry.name || entry.revision != texture->revision()) upload(entry, *texture);
    // Marks the texture as used in this frame, which keeps dropIdleTextures from deleting it.
    entry.lastFrame = frame_;
    return entry.name;
}

void GlRenderer::upload(TextureEntry& entry, const Texture& texture) {
    if (!entry.name) gl_.GenTextures(1, &entry.name);
    // Goes through the cache, so the bind that drawCommand makes right after an upload costs no GL
    // call.
    bindTexture(entry.name);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.pixelWidth(), texture.pixelHeight(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture.pixels());
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // ES 2.0 samples textures whose sides are not powers of two only with clamped edges and a
    // filter without mipmaps; other settings would give black.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.revision = texture.revision();
}

// An entry whose texture was destroyed is never drawn again; it is freed here
// like any idle one (its owner pointer is never followed).
void GlRenderer::dropIdleTextures() {
    for (TextureEntry& entry : textures_) {
        // Unsigned subtraction stays right when frame_ wraps. A texture last drawn in frame 100
        // survives frame 700 (600 is not above the limit) and goes in frame 701.
        if (entry.name && frame_ - entry.lastFrame > kTextureIdleFrames) {
            // GL may hand the deleted name out again; a cache still holding it would skip the bind
            // the new texture needs.
            if (cache_.texture == entry.name) cache_.texture = StateCache::kUnknown;
            gl_.DeleteTextures(1, &entry.name);
            // Emptied, not erased: other textures hold their indices in their slots. entryFor
            // reuses entries with neither owner nor name.
            entry = {};
        }
    }
}

bool GlRenderer::resize(int width, int height) {
    if (!acceptsSize("gl renderer", width, height)) return false;
    width_ = width;
    height_ = height;
    // The viewport falls back to the whole window while the scale stays, so set the design mapping
    // after a resize. A refused size changes nothing.
    setDesignMapping({0, 0, float(width_), float(height_)}, scaleX_, scaleY_);
    return true;
}

void GlRenderer::setDesignMapping(Rect viewportPixels, float scaleX, float scaleY) {
    viewport_ = viewportPixels;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void GlRenderer::clear(Color4B color) {
    if (!ready_) return;
    // Clear obeys the scissor box, so it is switched off to reach the whole window, including the
    // area outside the design viewport.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, width_, height_);
    gl_.ClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::render(const DrawList& list) {
    drawCalls_ = 0;
    if (!ready_ || width_ == 0 || height_ == 0) return;
    ++frame_;
    invalidateStateCache();  // GL calls made between frames are not ours to know
    // The clip the software renderer uses: the viewport rounded to whole pixels.
    const int x0 = std::max(0, int(std::lround(viewport_.minX())));
    const int y0 = std::max(0, int(std::lround(viewport_.minY())));
    const int x1 = std::min(width_, int(std::lround(viewport_.maxX())));
    const int y1 = std::min(height_, int(std::lround(viewport_.maxY())));
    if (!list.commands().empty() && x0 < x1 && y0 < y1) {
        gl_.Viewport(0, 0, width_, height_);
        gl_.Enable(GL_SCISSOR_TEST);
        // GL measures the box from the bottom. In a window 600 high, rows 20 to 500 from the top
        // become y = 100 with height 480.
        gl_.Scissor(x0, height_ - y1, x1 - x0, y1 - y0);
        gl_.Enable(GL_BLEND);
        // Must come before the Uniform calls, which write to the program in use.
        useProgram(program_);
        // Design point p lands on window pixel (vx + p.x * sx, vy + vh - p.y * sy), top-left origin,
        // raised by a hair: an edge that falls exactly on a row of pixel centres then covers the rows
        // the software renderer covers (GL breaks that tie the other way up, its rows run bottom-up).
        const float w = float(width_), h = float(height_);
        // With w = 800, scale 2 and the viewport at x = 0, point x = 100 becomes 100 * 4 / 800 - 1
        // = -0.5 in clip space, which is pixel 200.
        gl_.Uniform4f(projectionLocation_, 2 * scaleX_ / w, 2 * scaleY_ / h, 2 * viewport_.minX() / w - 1,
                      2 * (h - viewport_.maxY() + kTieBreakPixels) / h - 1);
        gl_.Uniform1i(samplerLocation_, 0);
        gl_.ActiveTexture(GL_TEXTURE0);

        bindBuffers(vertexBuffer_, indexBuffer_);
        // The whole list is uploaded once; commands then pick their part by index offset.
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                       list.vertices().data(), GL_STREAM_DRAW);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                       list.indices().data(), GL_STREAM_DRAW);
        gl_.EnableVertexAttribArray(kPosition);
        gl_.EnableVertexAttribArray(kTexCoord);
        gl_.EnableVertexAttribArray(kColor);
        bindVertexLayout();
        for (const DrawCommand& command : list.commands()) drawCommand(list, command);
        gl_.Disable(GL_SCISSOR_TEST);
    }
    // Reached for empty or fully clipped lists too, so idle textures still age out.
    dropIdleTextures();
}

// The offsets apply to the array buffer bound at this moment. Colour bytes are normalised: 255
// reaches the shader as 1.0.
void GlRenderer::bindVertexLayout() {
    gl_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
    gl_.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
    gl_.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
}

void GlRenderer::drawCommand(const DrawList& list, const DrawCommand& command) {
    if (command.indexCount == 0) return;
    bindTexture(textureFor(command.texture));
    setBlend(command.blend.source, command.blend.destination);
    if (command.kind == DrawKind::Lines) {
        drawLinesAsQuads(list, command);
    } else {
        // With an element buffer bound, the last argument is a byte offset, not a pointer:
        // firstIndex 6 gives 24.
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
    }
    ++drawCalls_;
}

// Each pair of vertices is a segment drawn as a quad as wide as the command
// asks (at least one pixel), with square ends so the segments of an outline
// meet without gaps: the shape the software renderer fills.
void GlRenderer::drawLinesAsQuads(const DrawList& list, const DrawCommand& command) {
    lineVertices_.clear();
    lineIndices_.clear();
    // Width 2 at scale 2 on both axes gives 4 pixels; at scale 0.25 it gives 0.5, raised to 1.
    const float pixelWidth = std::max(1.0f, command.lineWidth * (scaleX_ + scaleY_) * 0.5f);
    // Half the width in points along each axis, so the quad is as wide in pixels as the software one.
    const float halfX = pixelWidth * 0.5f / scaleX_, halfY = pixelWidth * 0.5f / scaleY_;
    // An odd index at the end has no partner and is ignored.
    for (uint32_t i = 0; i + 1 < command.indexCount; i += 2) {
        const DrawVertex& a = list.vertices()[list.indices()[command.firstIndex + i]];
        const DrawVertex& b = list.vertices()[list.indices()[command.firstIndex + i + 1]];
        // Directions are taken in pixels, where the width is measured.
        float dx = (b.x - a.x) * scaleX_, dy = (b.y - a.y) * scaleY_;
        float length = std::sqrt(dx * dx + dy * dy);
        // A segment without length has no direction, and dividing by it would give NaN corners.
        if (length == 0) continue;
        // From (0,0) to (10,0) at scale 2 and 4 pixels wide, halfX and halfY are 1, so u = (1,0)
        // and n = (0,1). The corners run from (-1,-1) to (11,1): the line plus half its width on
        // every side.
        float ux = dx / length * halfX, uy = dy / length * halfY;
        float nx = -dy / length * halfX, ny = dx / length * halfY;
        auto base = static_cast<uint32_t>(lineVertices_.size());
        lineVertices_.push_back({a.x - ux + nx, a.y - uy + ny, 0, 0, a.color});
        lineVertices_.push_back({a.x - ux - nx, a.y - uy - ny, 0, 0, a.color});
        lineVertices_.push_back({b.x + ux + nx, b.y + uy + ny, 0, 0, b.color});
        lineVertices_.push_back({b.x + ux - nx, b.y + uy - ny, 0, 0, b.color});
        // Two triangles sharing the edge between corners 1 and 2; `base` shifts them to this
        // segment's four vertices.
        for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) lineIndices_.push_back(base + k);
    }
    if (lineIndices_.empty()) return;
    // Line vertices carry no real texture coordinates, so white is sampled whatever texture the
    // command names.
    bindTexture(whiteTexture_);
    bindBuffers(lineVertexBuffer_, lineIndexBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(DrawVertex)),
                   lineVertices_.data(), GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineIndices_.size() * sizeof(uint32_t)),
                   lineIndices_.data(), GL_STREAM_DRAW);
    bindVertexLayout();
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(lineIndices_.size()), GL_UNSIGNED_INT, nullptr);
    // Later triangle commands index the list's buffers, so both the bindings and the attribute
    // pointers must go back.
    bindBuffers(vertexBuffer_, indexBuffer_);
    bindVertexLayout();
}

void GlRenderer::finish() {
    if (ready_) gl_.Finish();
}

void GlRenderer::readPixels(std::vector<uint8_t>& rgba) {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Sized and zeroed before the ready test, so a caller without a context still gets a
    // full-sized buffer of zeros.
    rgba.assign(row * height_, 0);
    if (!ready_ || rgba.empty()) return;
    readBuffer_.resize(rgba.size());
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, readBuffer_.data());
    // GL rows run bottom-up.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&rgba[y * row], &readBuffer_[(height_ - 1 - y) * row], row);
    // Blending also changes the stored alpha: 128 drawn over 255 with the default factors leaves
    // about 191, which would make the image look see-through.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace engine
