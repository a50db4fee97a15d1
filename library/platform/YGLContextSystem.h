#pragma once

#include <cstdint>
#include <string>

// An OpenGL rendering context of the context system; null is none.
using YGLContext = void*;

// The system side of the OpenGL drawer: the OpenGL library, rendering contexts that share
// their texture names, the surface each context draws into, the extension loader and the
// texts of OpenGL errors. The EGL system (Mesa; surfaceless where available) is the one
// in use unless a test installs another. Used on the GUI thread only.
class YGLContextSystem
{
public:
    virtual ~YGLContextSystem() = default;

    // Opens the library once and fills the OpenGL table (SetGLFunctions); false with the
    // system's reason on failure; a later call tries again.
    virtual bool OpenLibrary(std::string& reason) = 0;
    // A context sharing its texture names with share (null: the first of a family);
    // null on failure (GetLastErrorText tells why).
    virtual YGLContext CreateContext(YGLContext share) = 0;
    virtual void DestroyContext(YGLContext context) = 0;
    // Makes the context current on the calling thread, drawing into a surface of the size;
    // a size of 0 needs no surface. The surface is made again only when the size changes
    // and keeps what was drawn into it until then. False on failure.
    virtual bool MakeCurrent(YGLContext context, int32_t width, int32_t height) = 0;
    // No context current on the calling thread.
    virtual void ReleaseCurrent() = 0;
    // The system's text for the last failure of the calls above.
    virtual std::string GetLastErrorText() = 0;
    // Runs the extension loader with a context current and answers its result (GLEW:
    // 0 success, 4 no GLX display, which an EGL context always gives); -1 without one.
    virtual int32_t StartExtensionLoader() = 0;
    // The text of an OpenGL error code (GLU's gluErrorString where present).
    virtual std::string GetGLErrorText(uint32_t code) = 0;
    // True when every device the system lists is a software rasteriser, told without
    // opening a display (which loads the driver); false when there is another or the
    // system cannot list them.
    virtual bool OffersOnlySoftwareDevices() { return false; }
};

// The system in use: the installed one, else the process's EGL system.
YGLContextSystem& GetGLContextSystem();
// Installs a system (tests); null goes back to the EGL system.
void SetGLContextSystem(YGLContextSystem* system);
