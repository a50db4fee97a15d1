/*
 * Keeps one process-wide pointer to the current OpenGL table and fills tables by name. Load only
 * writes the entries of its own object; calls through YGL() reach them once SetGLFunctions has
 * installed that table. The table is not copied, so it must outlive its use.
 */
#include "platform/YGLFunctions.h"

#include <atomic>

namespace
{
std::atomic<const YGLFunctions*> g_table{nullptr};

// Fills one entry from the loader; the name is the OpenGL name of the entry.
template <typename Function>
bool LoadEntry(Function& entry, const char* name, void* (*lookUp)(const char*))
{
    entry = reinterpret_cast<Function>(lookUp(name));
    return entry != nullptr;
}
} // namespace

bool YGLFunctions::Load(void* (*lookUp)(const char* name))
{
    // A missing entry does not stop the loading: the remaining ones are still looked up, and the
    // result stays false.
    bool complete = true;
// The member's name makes the lookup name: Enable becomes "glEnable".
#define Y_GL_ENTRY(member) complete &= LoadEntry(member, "gl" #member, lookUp);
    Y_GL_ENTRY(Enable)
    Y_GL_ENTRY(Disable)
    Y_GL_ENTRY(Hint)
    Y_GL_ENTRY(BlendFunc)
    Y_GL_ENTRY(Scissor)
    Y_GL_ENTRY(Viewport)
    Y_GL_ENTRY(ClearColor)
    Y_GL_ENTRY(Clear)
    Y_GL_ENTRY(MatrixMode)
    Y_GL_ENTRY(LoadIdentity)
    Y_GL_ENTRY(Ortho)
    Y_GL_ENTRY(Translatef)
    Y_GL_ENTRY(TexEnvf)
    Y_GL_ENTRY(EnableClientState)
    Y_GL_ENTRY(DisableClientState)
    Y_GL_ENTRY(Color4ub)
    Y_GL_ENTRY(Begin)
    Y_GL_ENTRY(End)
    Y_GL_ENTRY(Vertex2i)
    Y_GL_ENTRY(Vertex2f)
    Y_GL_ENTRY(TexCoord2f)
    Y_GL_ENTRY(LineWidth)
    Y_GL_ENTRY(VertexPointer)
    Y_GL_ENTRY(ColorPointer)
    Y_GL_ENTRY(DrawArrays)
    Y_GL_ENTRY(GenTextures)
    Y_GL_ENTRY(DeleteTextures)
    Y_GL_ENTRY(BindTexture)
    Y_GL_ENTRY(TexImage2D)
    Y_GL_ENTRY(TexParameteri)
    Y_GL_ENTRY(GetError)
    Y_GL_ENTRY(GetIntegerv)
    Y_GL_ENTRY(GetString)
    Y_GL_ENTRY(PixelStorei)
    Y_GL_ENTRY(ReadPixels)
    Y_GL_ENTRY(Flush)
    Y_GL_ENTRY(GenFramebuffers)
    Y_GL_ENTRY(DeleteFramebuffers)
    Y_GL_ENTRY(BindFramebuffer)
    Y_GL_ENTRY(FramebufferTexture2D)
    Y_GL_ENTRY(DrawBuffers)
    Y_GL_ENTRY(CheckFramebufferStatus)
#undef Y_GL_ENTRY
    return complete;
}

const YGLFunctions& YGL()
{
    // Needs a table installed beforehand, as the pointer starts out null.
    return *g_table.load(std::memory_order_acquire);
}

void SetGLFunctions(const YGLFunctions* table)
{
    // Release pairs with the acquire in YGL(), so a thread that sees the new pointer also sees the
    // entries written before it.
    g_table.store(table, std::memory_order_release);
}
