// The OpenGL ES 2.0 entry points the renderer uses, loaded at run time
// through the window system's loader, so the same code drives an ES 2.0
// context and a desktop GL 2.1 one.
#pragma once

#include <GLES2/gl2.h>

namespace engine::gl {

using Loader = void* (*)(const char* name);

// A table with one pointer per GL function, all null until load fills them, so nothing may be
// called through it before load has returned true. After a failed load the table can be partly
// filled: the entries ahead of the missing one are set. Check the result of load, therefore, not a
// single pointer. The table owns nothing, and a copy calls the same functions.
struct Functions {
// The single list from which both the members and the loading code are generated, so a new GL
// function needs one new row here. A row gives the return type, the name without its gl prefix and
// the parameter types. The parentheses around the parameters keep their commas inside one macro
// argument, and an empty list is written (void). Types must match the GL header exactly, because
// load casts the loader's untyped pointer and the compiler cannot notice a difference. Row order
// is also load order, which decides the name reported when several are missing. The macro stays
// defined because load expands it again.
#define ENGINE_GL_FUNCTIONS(X)                                                                        \
    X(void, ActiveTexture, (GLenum))                                                                  \
    X(void, AttachShader, (GLuint, GLuint))                                                           \
    X(void, BindAttribLocation, (GLuint, GLuint, const GLchar*))                                      \
    X(void, BindBuffer, (GLenum, GLuint))                                                             \
    X(void, BindTexture, (GLenum, GLuint))                                                            \
    X(void, BlendFunc, (GLenum, GLenum))                                                              \
    X(void, BufferData, (GLenum, GLsizeiptr, const void*, GLenum))                                    \
    X(void, Clear, (GLbitfield))                                                                      \
    X(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                         \
    X(void, CompileShader, (GLuint))                                                                  \
    X(GLuint, CreateProgram, (void))                                                                  \
    X(GLuint, CreateShader, (GLenum))                                                                 \
    X(void, DeleteBuffers, (GLsizei, const GLuint*))                                                  \
    X(void, DeleteProgram, (GLuint))                                                                  \
    X(void, DeleteShader, (GLuint))                                                                   \
    X(void, DeleteTextures, (GLsizei, const GLuint*))                                                 \
    X(void, Disable, (GLenum))                                                                        \
    X(void, DrawElements, (GLenum, GLsizei, GLenum, const void*))                                     \
    X(void, Enable, (GLenum))                                                                         \
    X(void, EnableVertexAttribArray, (GLuint))                                                        \
    X(void, Finish, (void))                                                                           \
    X(void, GenBuffers, (GLsizei, GLuint*))                                                           \
    X(void, GenTextures, (GLsizei, GLuint*))                                                          \
    X(GLenum, GetError, (void))                                                                       \
    X(void, GetProgramInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                  \
    X(void, GetIntegerv, (GLenum, GLint*))                                                            \
    X(void, GetProgramiv, (GLuint, GLenum, GLint*))                                                   \
    X(void, GetShaderInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                   \
    X(void, GetShaderiv, (GLuint, GLenum, GLint*))                                                    \
    X(const GLubyte*, GetString, (GLenum))                                                            \
    X(GLint, GetUniformLocation, (GLuint, const GLchar*))                                             \
    X(void, LinkProgram, (GLuint))                                                                    \
    X(void, PixelStorei, (GLenum, GLint))                                                             \
    X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                      \
    X(void, Scissor, (GLint, GLint, GLsizei, GLsizei))                                                \
    X(void, ShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))                      \
    X(void, TexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)) \
    X(void, TexParameteri, (GLenum, GLenum, GLint))                                                   \
    X(void, Uniform1i, (GLint, GLint))                                                                \
    X(void, Uniform4f, (GLint, GLfloat, GLfloat, GLfloat, GLfloat))                                   \
    X(void, UseProgram, (GLuint))                                                                     \
    X(void, VertexAttribPointer, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))            \
    X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))

// Turns a row into a member: X(void, Clear, (GLbitfield)) becomes void(GL_APIENTRY*
// Clear)(GLbitfield) = nullptr, and load later asks for "glClear". GL_APIENTRY gives the pointer
// the calling convention of the GL library; the cast in load must carry it too, or the types would
// differ on platforms where it is not empty.
#define ENGINE_GL_DECLARE(ret, name, args) ret(GL_APIENTRY* name) args = nullptr;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

    // Loads every entry point; false names the first one missing in `missing`.
    bool load(Loader loader, const char** missing);
};

}  // namespace engine::gl
