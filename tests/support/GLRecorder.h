#pragma once

#include "platform/YGLContextSystem.h"
#include "platform/YGLFunctions.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// One OpenGL call as the recorder saw it: the entry's name without "gl" and its numeric
// arguments in order (pointers left out).
struct GLCall
{
    std::string name;
    std::vector<double> args;
};

// Stands in for OpenGL and its context system while it lives: every call of the drawer
// and its textures lands in calls; the answers (limits, extensions, errors, frame-buffer
// status, the extension loader's result) are the fields below. One recorder at a time.
class GLRecorder final : public YGLContextSystem
{
public:
    GLRecorder();
    ~GLRecorder() override;
    GLRecorder(const GLRecorder&) = delete;
    GLRecorder& operator=(const GLRecorder&) = delete;

    std::vector<GLCall> calls;
    std::vector<uint8_t> lastUpload; // the bytes of the last TexImage2D with pixels
    bool recording = true; // off: calls are answered but not kept (allocation counting)
    int32_t maxTextureSize = 16384;
    std::string extensions = "GL_ARB_texture_non_power_of_two GL_ARB_framebuffer_object";
    std::string renderer = "Recorded GPU";          // GL_RENDERER
    bool onlySoftwareDevices = false;               // OffersOnlySoftwareDevices
    int32_t packRowLength = 0;                      // GL_PACK_ROW_LENGTH, which ReadPixels honours
    std::deque<uint32_t> errors;          // answered by GetError in turn, then GL_NO_ERROR
    uint32_t framebufferStatus = GL_FRAMEBUFFER_COMPLETE;
    int32_t loaderAnswer = 4;             // GLEW on EGL: no GLX display
    bool libraryMissing = false;          // OpenLibrary fails
    int32_t contextsToMake = 1000;        // CreateContext fails once they are used up
    int32_t liveContexts = 0;

    // The calls of one name, in order.
    std::vector<GLCall> Named(const std::string& name) const;
    int32_t Count(const std::string& name) const;
    // The vertices sent (Vertex2f, Vertex2i and the vertex arrays of DrawArrays), as x, y.
    std::vector<std::pair<double, double>> Vertices() const;
    // The names of the calls, in order.
    std::vector<std::string> Names() const;
    void Clear() { calls.clear(); }

    // --- YGLContextSystem ---
    bool OpenLibrary(std::string& reason) override;
    YGLContext CreateContext(YGLContext share) override;
    void DestroyContext(YGLContext context) override;
    bool MakeCurrent(YGLContext context, int32_t width, int32_t height) override;
    void ReleaseCurrent() override;
    std::string GetLastErrorText() override { return "EGL_BAD_ALLOC"; }
    int32_t StartExtensionLoader() override { return loaderAnswer; }
    std::string GetGLErrorText(uint32_t code) override;
    bool OffersOnlySoftwareDevices() override;

    // Used by the recording entries.
    void Record(const char* name, std::vector<double> args);
    const float* vertexArray = nullptr; // set by VertexPointer
    int32_t vertexStride = 0;
    uint32_t nextName = 1;

private:
    YGLFunctions table;
};
