#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// The OpenGL entry points the drawer and its textures call, as one table of our own: the
// context system fills it from the library, a test fills it with recording functions.
// Fixed-function OpenGL 1.x plus the frame-buffer functions; nothing else is called.
struct YGLFunctions
{
    void (*Enable)(GLenum cap) = nullptr;
    void (*Disable)(GLenum cap) = nullptr;
    void (*Hint)(GLenum target, GLenum mode) = nullptr;
    void (*BlendFunc)(GLenum source, GLenum destination) = nullptr;
    void (*Scissor)(GLint x, GLint y, GLsizei width, GLsizei height) = nullptr;
    void (*Viewport)(GLint x, GLint y, GLsizei width, GLsizei height) = nullptr;
    void (*ClearColor)(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) = nullptr;
    void (*Clear)(GLbitfield mask) = nullptr;
    void (*MatrixMode)(GLenum mode) = nullptr;
    void (*LoadIdentity)() = nullptr;
    void (*Ortho)(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
                  GLdouble zFar) = nullptr;
    void (*Translatef)(GLfloat x, GLfloat y, GLfloat z) = nullptr;
    void (*TexEnvf)(GLenum target, GLenum name, GLfloat value) = nullptr;
    void (*EnableClientState)(GLenum array) = nullptr;
    void (*DisableClientState)(GLenum array) = nullptr;
    void (*Color4ub)(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha) = nullptr;
    void (*Begin)(GLenum mode) = nullptr;
    void (*End)() = nullptr;
    void (*Vertex2i)(GLint x, GLint y) = nullptr;
    void (*Vertex2f)(GLfloat x, GLfloat y) = nullptr;
    void (*TexCoord2f)(GLfloat s, GLfloat t) = nullptr;
    void (*LineWidth)(GLfloat width) = nullptr;
    void (*VertexPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer) = nullptr;
    void (*ColorPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer) = nullptr;
    void (*DrawArrays)(GLenum mode, GLint first, GLsizei count) = nullptr;
    void (*GenTextures)(GLsizei count, GLuint* names) = nullptr;
    void (*DeleteTextures)(GLsizei count, const GLuint* names) = nullptr;
    void (*BindTexture)(GLenum target, GLuint name) = nullptr;
    void (*TexImage2D)(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                       GLint border, GLenum format, GLenum type, const void* pixels) = nullptr;
    void (*TexParameteri)(GLenum target, GLenum name, GLint value) = nullptr;
    GLenum (*GetError)() = nullptr;
    void (*GetIntegerv)(GLenum name, GLint* values) = nullptr;
    const GLubyte* (*GetString)(GLenum name) = nullptr;
    void (*PixelStorei)(GLenum name, GLint value) = nullptr;
    void (*ReadPixels)(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                       void* pixels) = nullptr;
    void (*Flush)() = nullptr;
    void (*GenFramebuffers)(GLsizei count, GLuint* names) = nullptr;
    void (*DeleteFramebuffers)(GLsizei count, const GLuint* names) = nullptr;
    void (*BindFramebuffer)(GLenum target, GLuint name) = nullptr;
    void (*FramebufferTexture2D)(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture,
                                 GLint level) = nullptr;
    void (*DrawBuffers)(GLsizei count, const GLenum* buffers) = nullptr;
    GLenum (*CheckFramebufferStatus)(GLenum target) = nullptr;

    // Fills every entry through the loader's lookup of a name ("glEnable"); false when one
    // is missing (the table is then incomplete and must not be used).
    bool Load(void* (*lookUp)(const char* name));
};

// The table that OpenGL calls go through: the one installed last (by the context system
// when its library is loaded, or by a test). Calls are made only with a context current.
const YGLFunctions& YGL();
void SetGLFunctions(const YGLFunctions* table);
