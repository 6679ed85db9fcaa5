#include "engine/render/gles2/GlRenderer.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// The same source compiles as GLSL ES 1.00 and desktop GLSL 1.10.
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

const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

// Textures unused for this many frames give their GL memory back.
constexpr unsigned kTextureIdleFrames = 600;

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

}  // namespace

bool GlRenderer::initialize(gl::Loader loader, std::string& error) {
    contextLost();
    const char* missing = nullptr;
    if (!gl_.load(loader, &missing)) {
        error = std::string("OpenGL entry point missing: ") + missing;
        return false;
    }
    const char* extensions = reinterpret_cast<const char*>(gl_.GetString(GL_EXTENSIONS));
    const char* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    bool isEs = version && std::strstr(version, "OpenGL ES");
    if (isEs && !(extensions && std::strstr(extensions, "GL_OES_element_index_uint"))) {
        error = "the GL context lacks 32-bit indices (GL_OES_element_index_uint)";
        return false;
    }

    GLuint vertex = compile(gl_, GL_VERTEX_SHADER, kVertexShader, error);
    GLuint fragment = vertex ? compile(gl_, GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        if (vertex) gl_.DeleteShader(vertex);
        return false;
    }
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vertex);
    gl_.AttachShader(program_, fragment);
    gl_.BindAttribLocation(program_, kPosition, "a_position");
    gl_.BindAttribLocation(program_, kTexCoord, "a_texCoord");
    gl_.BindAttribLocation(program_, kColor, "a_color");
    gl_.LinkProgram(program_);
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    GLint linked = 0;
    gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        char text[1024] = {};
        gl_.GetProgramInfoLog(program_, sizeof text, nullptr, text);
        error = std::string("shader program does not link: ") + text;
        return false;
    }
    projectionLocation_ = gl_.GetUniformLocation(program_, "u_projection");
    samplerLocation_ = gl_.GetUniformLocation(program_, "u_texture");

    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.GenBuffers(1, &lineVertexBuffer_);
    gl_.GenBuffers(1, &lineIndexBuffer_);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &whiteTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ready_ = true;
    return true;
}

void GlRenderer::contextLost() {
    ready_ = false;
    program_ = 0;
    vertexBuffer_ = indexBuffer_ = lineVertexBuffer_ = lineIndexBuffer_ = whiteTexture_ = 0;
    textures_.clear();
}

GLuint GlRenderer::textureFor(const Texture* texture) {
    if (!texture) return whiteTexture_;
    uintptr_t slot = texture->backendHandle();
    bool known = slot > 0 && slot <= textures_.size() && textures_[slot - 1].owner == texture;
    if (!known) {
        // A texture made at the address of a destroyed one, or one never
        // seen on this context, gets a fresh entry.
        textures_.push_back({texture, 0, 0, 0});
        slot = textures_.size();
        const_cast<Texture*>(texture)->setBackendHandle(slot);
    }
    TextureEntry& entry = textures_[slot - 1];
    if (!entry.name || entry.revision != texture->revision()) upload(entry, *texture);
    entry.lastFrame = frame_;
    return entry.name;
}

void GlRenderer::upload(TextureEntry& entry, const Texture& texture) {
    if (!entry.name) gl_.GenTextures(1, &entry.name);
    gl_.BindTexture(GL_TEXTURE_2D, entry.name);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.pixelWidth(), texture.pixelHeight(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture.pixels());
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.revision = texture.revision();
}

void GlRenderer::dropUnusedTextures() {
    for (TextureEntry& entry : textures_) {
        if (entry.name && frame_ - entry.lastFrame > kTextureIdleFrames) {
            gl_.DeleteTextures(1, &entry.name);
            entry = {};  // the owner may be gone; the slot is never matched again
        }
    }
}

void GlRenderer::render(const DrawList& list, Size designSize, Rect viewport, Size framePixels) {
    drawCalls_ = 0;
    if (!ready_) return;
    ++frame_;
    auto frameW = static_cast<GLsizei>(framePixels.width);
    auto frameH = static_cast<GLsizei>(framePixels.height);
    gl_.Viewport(0, 0, frameW, frameH);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    if (list.commands().empty() || designSize.width <= 0 || designSize.height <= 0) return;

    auto vx = static_cast<GLint>(std::lround(viewport.origin.x));
    auto vw = static_cast<GLsizei>(std::lround(viewport.size.width));
    auto vh = static_cast<GLsizei>(std::lround(viewport.size.height));
    auto vy = static_cast<GLint>(frameH - std::lround(viewport.origin.y) - vh);
    gl_.Viewport(vx, vy, vw, vh);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(vx, vy, vw, vh);
    gl_.Enable(GL_BLEND);

    gl_.UseProgram(program_);
    gl_.Uniform4f(projectionLocation_, 2 / designSize.width, 2 / designSize.height, -1, -1);
    gl_.Uniform1i(samplerLocation_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);

    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                   list.vertices().data(), GL_STREAM_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                   list.indices().data(), GL_STREAM_DRAW);
    gl_.EnableVertexAttribArray(kPosition);
    gl_.EnableVertexAttribArray(kTexCoord);
    gl_.EnableVertexAttribArray(kColor);
    bindVertexLayout();

    for (const DrawCommand& command : list.commands()) drawCommand(list, command);
    dropUnusedTextures();
}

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
    gl_.BindTexture(GL_TEXTURE_2D, textureFor(command.texture));
    gl_.BlendFunc(command.blend.source, command.blend.destination);
    if (command.kind == DrawKind::Lines) {
        drawLinesAsQuads(list, command);
    } else {
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
    }
    ++drawCalls_;
}

// GL line widths beyond one pixel are optional in ES 2.0, so wide lines are
// drawn as one quad per segment, as wide as the command asks.
void GlRenderer::drawLinesAsQuads(const DrawList& list, const DrawCommand& command) {
    lineVertices_.clear();
    lineIndices_.clear();
    float half = command.lineWidth / 2;
    for (uint32_t i = 0; i + 1 < command.indexCount; i += 2) {
        const DrawVertex& a = list.vertices()[list.indices()[command.firstIndex + i]];
        const DrawVertex& b = list.vertices()[list.indices()[command.firstIndex + i + 1]];
        float dx = b.x - a.x, dy = b.y - a.y;
        float length = std::sqrt(dx * dx + dy * dy);
        if (length == 0) continue;
        // Extend each end by half the width so corners of outlines close.
        float ux = dx / length * half, uy = dy / length * half;
        float nx = -uy, ny = ux;
        auto base = static_cast<uint32_t>(lineVertices_.size());
        lineVertices_.push_back({a.x - ux + nx, a.y - uy + ny, 0, 0, a.color});
        lineVertices_.push_back({a.x - ux - nx, a.y - uy - ny, 0, 0, a.color});
        lineVertices_.push_back({b.x + ux + nx, b.y + uy + ny, 0, 0, b.color});
        lineVertices_.push_back({b.x + ux - nx, b.y + uy - ny, 0, 0, b.color});
        for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) lineIndices_.push_back(base + k);
    }
    if (lineIndices_.empty()) return;
    gl_.BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, lineVertexBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(DrawVertex)),
                   lineVertices_.data(), GL_STREAM_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, lineIndexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineIndices_.size() * sizeof(uint32_t)),
                   lineIndices_.data(), GL_STREAM_DRAW);
    bindVertexLayout();
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(lineIndices_.size()), GL_UNSIGNED_INT, nullptr);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    bindVertexLayout();
}

std::vector<uint8_t> GlRenderer::readPixels(int width, int height) {
    std::vector<uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    if (!ready_ || bottomUp.empty()) return bottomUp;
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[y * row], &bottomUp[(height - 1 - y) * row], row);
    return topDown;
}

}  // namespace engine
