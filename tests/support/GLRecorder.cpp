#include "support/GLRecorder.h"

#include <algorithm>
#include <cstring>

namespace
{
GLRecorder* g_recorder = nullptr;

// Builds the argument list only when recording, so a silent recorder allocates nothing.
void Rec(const char* name, std::initializer_list<double> args = {})
{
    if (g_recorder->recording)
        g_recorder->Record(name, std::vector<double>(args));
}

YGLFunctions RecordingTable()
{
    YGLFunctions t;
    t.Enable = [](GLenum c) { Rec("Enable", {double(c)}); };
    t.Disable = [](GLenum c) { Rec("Disable", {double(c)}); };
    t.Hint = [](GLenum a, GLenum b) { Rec("Hint", {double(a), double(b)}); };
    t.BlendFunc = [](GLenum a, GLenum b) { Rec("BlendFunc", {double(a), double(b)}); };
    t.Scissor = [](GLint x, GLint y, GLsizei w, GLsizei h) { Rec("Scissor", {double(x), double(y), double(w), double(h)}); };
    t.Viewport = [](GLint x, GLint y, GLsizei w, GLsizei h) { Rec("Viewport", {double(x), double(y), double(w), double(h)}); };
    t.ClearColor = [](GLfloat r, GLfloat g, GLfloat b, GLfloat a) { Rec("ClearColor", {r, g, b, a}); };
    t.Clear = [](GLbitfield m) { Rec("Clear", {double(m)}); };
    t.MatrixMode = [](GLenum m) { Rec("MatrixMode", {double(m)}); };
    t.LoadIdentity = [] { Rec("LoadIdentity"); };
    t.Ortho = [](GLdouble l, GLdouble r, GLdouble b, GLdouble t_, GLdouble n, GLdouble f) { Rec("Ortho", {l, r, b, t_, n, f}); };
    t.Translatef = [](GLfloat x, GLfloat y, GLfloat z) { Rec("Translatef", {x, y, z}); };
    t.TexEnvf = [](GLenum a, GLenum b, GLfloat v) { Rec("TexEnvf", {double(a), double(b), v}); };
    t.EnableClientState = [](GLenum a) { Rec("EnableClientState", {double(a)}); };
    t.DisableClientState = [](GLenum a) { Rec("DisableClientState", {double(a)}); };
    t.Color4ub = [](GLubyte r, GLubyte g, GLubyte b, GLubyte a) { Rec("Color4ub", {double(r), double(g), double(b), double(a)}); };
    t.Begin = [](GLenum m) { Rec("Begin", {double(m)}); };
    t.End = [] { Rec("End"); };
    t.Vertex2i = [](GLint x, GLint y) { Rec("Vertex2i", {double(x), double(y)}); };
    t.Vertex2f = [](GLfloat x, GLfloat y) { Rec("Vertex2f", {x, y}); };
    t.TexCoord2f = [](GLfloat s, GLfloat t_) { Rec("TexCoord2f", {s, t_}); };
    t.LineWidth = [](GLfloat w) { Rec("LineWidth", {w}); };
    t.VertexPointer = [](GLint size, GLenum type, GLsizei stride, const void* p) {
        g_recorder->vertexArray = static_cast<const float*>(p);
        g_recorder->vertexStride = stride == 0 ? 2 : stride / int32_t(sizeof(float));
        Rec("VertexPointer", {double(size), double(type), double(stride)});
    };
    t.ColorPointer = [](GLint size, GLenum type, GLsizei stride, const void*) { Rec("ColorPointer", {double(size), double(type), double(stride)}); };
    t.DrawArrays = [](GLenum m, GLint first, GLsizei count) { Rec("DrawArrays", {double(m), double(first), double(count)}); };
    t.GenTextures = [](GLsizei n, GLuint* names) {
        for (GLsizei i = 0; i < n; ++i)
            names[i] = g_recorder->nextName++;
        Rec("GenTextures", {double(n)});
    };
    t.DeleteTextures = [](GLsizei n, const GLuint* names) {
        std::vector<double> args(names, names + n);
        g_recorder->Record("DeleteTextures", std::move(args));
    };
    t.BindTexture = [](GLenum a, GLuint n) { Rec("BindTexture", {double(a), double(n)}); };
    t.TexImage2D = [](GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format,
                      GLenum type, const void* pixels) {
        if (pixels && g_recorder->recording)
        {
            const auto* bytes = static_cast<const uint8_t*>(pixels);
            g_recorder->lastUpload.assign(bytes, bytes + size_t(w) * size_t(h) * (format == GL_ALPHA ? 1 : 4));
        }
        Rec("TexImage2D", {double(target), double(level), double(internal), double(w), double(h), double(border),
                           double(format), double(type)});
    };
    t.TexParameteri = [](GLenum a, GLenum b, GLint v) { Rec("TexParameteri", {double(a), double(b), double(v)}); };
    t.GetError = []() -> GLenum {
        Rec("GetError");
        if (g_recorder->errors.empty())
            return GL_NO_ERROR;
        const GLenum error = g_recorder->errors.front();
        g_recorder->errors.pop_front();
        return error;
    };
    t.GetIntegerv = [](GLenum name, GLint* values) {
        Rec("GetIntegerv", {double(name)});
        *values = name == GL_MAX_TEXTURE_SIZE ? g_recorder->maxTextureSize : 0;
    };
    t.GetString = [](GLenum name) -> const GLubyte* {
        Rec("GetString", {double(name)});
        static const std::string none;
        const std::string& text = name == GL_EXTENSIONS ? g_recorder->extensions
                                  : name == GL_RENDERER ? g_recorder->renderer
                                                        : none;
        return reinterpret_cast<const GLubyte*>(text.c_str());
    };
    t.PixelStorei = [](GLenum a, GLint v) {
        if (a == GL_PACK_ROW_LENGTH)
            g_recorder->packRowLength = v;
        Rec("PixelStorei", {double(a), double(v)});
    };
    t.ReadPixels = [](GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels) {
        const size_t stride = size_t(g_recorder->packRowLength > 0 ? g_recorder->packRowLength : w) * 4;
        for (GLsizei row = 0; row < h; ++row)
            std::memset(static_cast<uint8_t*>(pixels) + size_t(row) * stride, 0, size_t(w) * 4);
        Rec("ReadPixels", {double(x), double(y), double(w), double(h), double(format), double(type)});
    };
    t.Flush = [] { Rec("Flush"); };
    t.GenFramebuffers = [](GLsizei n, GLuint* names) {
        for (GLsizei i = 0; i < n; ++i)
            names[i] = g_recorder->nextName++;
        Rec("GenFramebuffers", {double(n)});
    };
    t.DeleteFramebuffers = [](GLsizei n, const GLuint*) { Rec("DeleteFramebuffers", {double(n)}); };
    t.BindFramebuffer = [](GLenum a, GLuint n) { Rec("BindFramebuffer", {double(a), double(n)}); };
    t.FramebufferTexture2D = [](GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level) {
        Rec("FramebufferTexture2D", {double(target), double(attachment), double(textureTarget), double(texture), double(level)});
    };
    t.DrawBuffers = [](GLsizei n, const GLenum* buffers) { Rec("DrawBuffers", {double(n), double(buffers[0])}); };
    t.CheckFramebufferStatus = [](GLenum a) -> GLenum {
        Rec("CheckFramebufferStatus", {double(a)});
        return g_recorder->framebufferStatus;
    };
    return t;
}
} // namespace

GLRecorder::GLRecorder() : table(RecordingTable())
{
    g_recorder = this;
    SetGLContextSystem(this);
    SetGLFunctions(&table);
}

GLRecorder::~GLRecorder()
{
    SetGLContextSystem(nullptr);
    SetGLFunctions(nullptr);
    g_recorder = nullptr;
}

void GLRecorder::Record(const char* name, std::vector<double> args)
{
    if (!recording)
        return;
    // The vertex arrays are read when they are drawn, as OpenGL reads them.
    if (std::strcmp(name, "DrawArrays") == 0 && vertexArray)
    {
        const auto first = int32_t(args[1]), count = int32_t(args[2]);
        for (int32_t i = first; i < first + count; ++i)
        {
            args.push_back(vertexArray[i * vertexStride]);
            args.push_back(vertexArray[i * vertexStride + 1]);
        }
    }
    calls.push_back(GLCall{name, std::move(args)});
}

std::vector<GLCall> GLRecorder::Named(const std::string& name) const
{
    std::vector<GLCall> found;
    for (const GLCall& call : calls)
        if (call.name == name)
            found.push_back(call);
    return found;
}

int32_t GLRecorder::Count(const std::string& name) const
{
    return int32_t(std::count_if(calls.begin(), calls.end(), [&](const GLCall& c) { return c.name == name; }));
}

std::vector<std::pair<double, double>> GLRecorder::Vertices() const
{
    std::vector<std::pair<double, double>> points;
    for (const GLCall& call : calls)
    {
        if (call.name == "Vertex2f" || call.name == "Vertex2i")
            points.emplace_back(call.args[0], call.args[1]);
        else if (call.name == "DrawArrays")
            for (size_t i = 3; i + 1 < call.args.size(); i += 2)
                points.emplace_back(call.args[i], call.args[i + 1]);
    }
    return points;
}

std::vector<std::string> GLRecorder::Names() const
{
    std::vector<std::string> names;
    for (const GLCall& call : calls)
        names.push_back(call.name);
    return names;
}

bool GLRecorder::OpenLibrary(std::string& reason)
{
    Record("OpenLibrary", {});
    if (libraryMissing)
    {
        reason = "libEGL.so.1: cannot open shared object file";
        return false;
    }
    SetGLFunctions(&table);
    return true;
}

YGLContext GLRecorder::CreateContext(YGLContext share)
{
    Record("CreateContext", {share ? 1.0 : 0.0});
    if (contextsToMake <= 0)
        return nullptr;
    --contextsToMake;
    ++liveContexts;
    return new int(0);
}

void GLRecorder::DestroyContext(YGLContext context)
{
    Record("DestroyContext", {});
    --liveContexts;
    delete static_cast<int*>(context);
}

bool GLRecorder::MakeCurrent(YGLContext, int32_t width, int32_t height)
{
    Record("MakeCurrent", {double(width), double(height)});
    return true;
}

void GLRecorder::ReleaseCurrent()
{
    Record("ReleaseCurrent", {});
}

bool GLRecorder::OffersOnlySoftwareDevices()
{
    Record("OffersOnlySoftwareDevices", {});
    return onlySoftwareDevices;
}

std::string GLRecorder::GetGLErrorText(uint32_t code)
{
    return code == GL_INVALID_VALUE ? "invalid value" : "out of memory";
}
