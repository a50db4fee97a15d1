// The EGL context system: libEGL (Mesa through glvnd) opened at run time, so that a host
// without it loads the library all the same and its windows paint through the CPU drawer.
#include "platform/YGLContextSystem.h"
#include "platform/YGLFunctions.h"
#include "platform/YLibraryObject.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace
{
// The EGL entry points used, looked up in the opened library.
struct EGLEntries
{
    PFNEGLGETPROCADDRESSPROC GetProcAddress = nullptr;
    PFNEGLGETERRORPROC GetError = nullptr;
    PFNEGLQUERYSTRINGPROC QueryString = nullptr;
    PFNEGLGETDISPLAYPROC GetDisplay = nullptr;
    PFNEGLINITIALIZEPROC Initialize = nullptr;
    PFNEGLCHOOSECONFIGPROC ChooseConfig = nullptr;
    PFNEGLBINDAPIPROC BindAPI = nullptr;
    PFNEGLCREATECONTEXTPROC CreateContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC DestroyContext = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC CreatePbufferSurface = nullptr;
    PFNEGLDESTROYSURFACEPROC DestroySurface = nullptr;
    PFNEGLMAKECURRENTPROC MakeCurrent = nullptr;

    // The lookups do not stop at a miss: `&=` runs each of them and remembers whether one came
    // back null, so true means that the whole table is usable.
    bool Load(void* library)
    {
        bool complete = true;
// The member's name serves twice: GetProcAddress is looked up as "eglGetProcAddress" and cast to
// that member's own type. A member must therefore be spelled exactly like the EGL function without
// its prefix.
#define Y_EGL_ENTRY(member) complete &= (member = reinterpret_cast<decltype(member)>(dlsym(library, "egl" #member))) != nullptr;
        Y_EGL_ENTRY(GetProcAddress)
        Y_EGL_ENTRY(GetError)
        Y_EGL_ENTRY(QueryString)
        Y_EGL_ENTRY(GetDisplay)
        Y_EGL_ENTRY(Initialize)
        Y_EGL_ENTRY(ChooseConfig)
        Y_EGL_ENTRY(BindAPI)
        Y_EGL_ENTRY(CreateContext)
        Y_EGL_ENTRY(DestroyContext)
        Y_EGL_ENTRY(CreatePbufferSurface)
        Y_EGL_ENTRY(DestroySurface)
        Y_EGL_ENTRY(MakeCurrent)
#undef Y_EGL_ENTRY
        return complete;
    }
};

// One rendering context with the pbuffer it draws into (none until a size is asked for).
struct EGLWindowContext
{
    EGLContext context = EGL_NO_CONTEXT;
    // Stays empty while the context is made current without a surface, and after a pbuffer could
    // not be created.
    EGLSurface surface = EGL_NO_SURFACE;
    // Size of the pbuffer in pixels, 0 while there is none. MakeCurrent compares it with the size
    // asked for to decide whether the pbuffer can stay.
    int32_t width = 0;
    int32_t height = 0;
};

// Finds a whole word in a space-separated extension list; a null list, which EGL may return for a
// failed query, holds no word.
bool HasWord(const char* list, const char* word)
{
    const size_t length = std::strlen(word);
    // A plain substring search would accept longer names. For "EGL_EXT_device_query" in
    // "EGL_EXT_device_query_name EGL_EXT_device_query", the hit at 0 is followed by '_' and
    // rejected; the search resumes 20 characters on, and the hit at 26 ends the list and counts.
    for (const char* at = list ? std::strstr(list, word) : nullptr; at; at = std::strstr(at + length, word))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == 0))
            return true;
    return false;
}

// Holds one display and one configuration for all its contexts, so that they can share objects and
// use the same kind of pbuffer. OpenLibrary must have succeeded before contexts are created, since
// it fills in the entry points, the display and the configuration. Handles given out are
// EGLWindowContext records, owned by the caller until DestroyContext.
class EGLContextSystem final : public YGLContextSystem
{
public:
    bool OpenLibrary(std::string& reason) override
    {
        // Success is kept, failure is not: after a failed attempt the next call tries again, and
        // the library is not reopened if that step had already worked.
        if (!ready)
            ready = Open(reason);
        if (ready)
            SetGLFunctions(&gl); // a test may have installed another table meanwhile
        return ready;
    }

    YGLContext CreateContext(YGLContext share) override
    {
        // Without a context to share with, the new one keeps its textures and other objects to
        // itself.
        const EGLContext shared = share ? static_cast<EGLWindowContext*>(share)->context : EGL_NO_CONTEXT;
        // No version asked for: EGL_OPENGL_API then gives the compatibility profile, which
        // keeps the fixed-function calls.
        const EGLContext context = egl.CreateContext(display, config, shared, nullptr);
        if (context == EGL_NO_CONTEXT)
            return nullptr;
        auto* record = new EGLWindowContext;
        record->context = context;
        return record;
    }

    void DestroyContext(YGLContext handle) override
    {
        // The handle is dangling afterwards; null is accepted and does nothing. The pbuffer goes
        // along with its context because the record is the sole holder of both.
        auto* record = static_cast<EGLWindowContext*>(handle);
        if (!record)
            return;
        if (record->surface != EGL_NO_SURFACE)
            egl.DestroySurface(display, record->surface);
        egl.DestroyContext(display, record->context);
        delete record;
    }

    // Makes the context current on the calling thread with a pbuffer of exactly the given size,
    // replacing one of another size. The contents of a replaced pbuffer are lost, so the caller
    // has to draw again.
    bool MakeCurrent(YGLContext handle, int32_t width, int32_t height) override
    {
        auto* record = static_cast<EGLWindowContext*>(handle);
        if (!record)
            return false;
        if (width <= 0 || height <= 0)
        {
            // Enough for work that needs a context but no picture, such as creating or freeing GL
            // objects. An existing pbuffer stays in the record and is reused if its size is asked
            // for next.
            if (surfacelessContexts)
                return egl.MakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, record->context) == EGL_TRUE;
            // EGL needs some surface here, so the smallest one serves: 0 x 300 becomes 1 x 1, not
            // 1 x 300.
            width = height = 1;
        }
        if (record->surface == EGL_NO_SURFACE || record->width != width || record->height != height)
        {
            if (record->surface != EGL_NO_SURFACE)
            {
                // EGL puts off destroying a surface while it is current, so it is released first
                // and its memory is freed before the new one is allocated.
                egl.MakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                egl.DestroySurface(display, record->surface);
            }
            const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
            record->surface = egl.CreatePbufferSurface(display, config, size);
            // On failure the record goes back to having no pbuffer, with size 0 x 0, so the next
            // call tries to create one again instead of using a destroyed surface.
            record->width = record->surface != EGL_NO_SURFACE ? width : 0;
            record->height = record->surface != EGL_NO_SURFACE ? height : 0;
            if (record->surface == EGL_NO_SURFACE)
                return false;
        }
        return egl.MakeCurrent(display, record->surface, record->surface, record->context) == EGL_TRUE;
    }

    void ReleaseCurrent() override
    {
        // Before a successful opening the entry point may still be null, and there is no context
        // of ours to release.
        if (ready)
            egl.MakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }

    // Reading the error also resets it in EGL, so this must follow the failed call directly, and a
    // second call reports success (0x3000). A failed allocation gives "EGL error 0x3003."
    std::string GetLastErrorText() override
    {
        if (!egl.GetError)
            return std::string();
        char text[48];
        std::snprintf(text, sizeof text, "EGL error 0x%04X.", unsigned(egl.GetError()));
        return text;
    }

    // Returns GLEW's own result, 0 for success, or -1 when the library or its entry point is not
    // there. GLEW reads the functions of the current context, so one must be current on this
    // thread.
    int32_t StartExtensionLoader() override
    {
        if (!glewLibrary)
            glewLibrary = dlopen("libGLEW.so.2.2", RTLD_NOW | RTLD_LOCAL);
        const auto glewInit = glewLibrary ? reinterpret_cast<GLenum (*)()>(dlsym(glewLibrary, "glewInit")) : nullptr;
        return glewInit ? int32_t(glewInit()) : -1;
    }

    // Mesa marks its software device; a GPU's device names its DRM node instead. Listing
    // them opens no display, so no driver is loaded for the answer.
    bool OffersOnlySoftwareDevices() override
    {
        // The reason is dropped: a missing EGL library simply answers false, as does anything else
        // that leaves the question open.
        std::string reason;
        if (!LoadLibrary(reason))
            return false;
        const char* clientExtensions = egl.QueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasWord(clientExtensions, "EGL_EXT_device_enumeration") ||
            !HasWord(clientExtensions, "EGL_EXT_device_query"))
            return false;
        const auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(egl.GetProcAddress("eglQueryDevicesEXT"));
        const auto queryDeviceString =
            reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(egl.GetProcAddress("eglQueryDeviceStringEXT"));
        constexpr EGLint MaxDevices = 16;
        EGLDeviceEXT devices[MaxDevices];
        EGLint count = 0;
        if (!queryDevices || !queryDeviceString || queryDevices(MaxDevices, devices, &count) != EGL_TRUE || count < 1)
            return false;
        // A single device without the mark decides the answer, so a machine with a GPU beside
        // Mesa's software device gives false. A device whose extension string is null counts as
        // unmarked.
        for (EGLint i = 0; i < count; ++i)
            if (!HasWord(queryDeviceString(devices[i], EGL_EXTENSIONS), "EGL_MESA_device_software"))
                return false;
        return true;
    }

    std::string GetGLErrorText(uint32_t code) override
    {
        if (!gluLibrary)
            gluLibrary = dlopen("libGLU.so.1", RTLD_NOW | RTLD_LOCAL);
        const auto errorString =
            gluLibrary ? reinterpret_cast<const GLubyte* (*)(GLenum)>(dlsym(gluLibrary, "gluErrorString")) : nullptr;
        // Falls through to the number when GLU is absent or does not know the code: 1282 then
        // reads "OpenGL error 0x0502".
        if (const GLubyte* text = errorString ? errorString(GLenum(code)) : nullptr)
            return reinterpret_cast<const char*>(text);
        char text[32];
        std::snprintf(text, sizeof text, "OpenGL error 0x%04X", unsigned(code));
        return text;
    }

private:
    bool LoadLibrary(std::string& reason)
    {
        if (library)
            return true;
        library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library)
        {
            // Must be read before another dl call, which could replace or clear the message.
            reason = dlerror();
            return false;
        }
        if (!egl.Load(library))
        {
            dlclose(library);
            library = nullptr;
            reason = "libEGL.so.1 lacks EGL 1.4 entry points.";
            return false;
        }
        return true;
    }

    // The order is fixed: the display step needs the EGL entry points, and the GL lookup goes
    // through instanceEGL, which OpenDisplay sets as its last act.
    bool Open(std::string& reason)
    {
        if (!LoadLibrary(reason))
            return false;
        if (!OpenDisplay(reason))
            return false;
        if (!gl.Load(LookUpGL))
        {
            reason = "The OpenGL library lacks an entry point the drawer needs.";
            return false;
        }
        return true;
    }

    // Static because the loader takes a plain function, which cannot carry the object; instanceEGL
    // stands in for it.
    static void* LookUpGL(const char* name)
    {
        return reinterpret_cast<void*>(instanceEGL->GetProcAddress(name));
    }

    // The Mesa surfaceless platform needs no display server; without it the default
    // display (X11 or EGL_PLATFORM) serves.
    bool OpenDisplay(std::string& reason)
    {
        const char* clientExtensions = egl.QueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            egl.GetProcAddress("eglGetPlatformDisplayEXT"));
        // Cleared so that a repeated attempt does not take over the display of a failed one.
        display = EGL_NO_DISPLAY;
        if (getPlatformDisplay && HasWord(clientExtensions, "EGL_MESA_platform_surfaceless"))
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY)
            display = egl.GetDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0;
        EGLint minor = 0;
        if (display == EGL_NO_DISPLAY || egl.Initialize(display, &major, &minor) != EGL_TRUE)
        {
            reason = GetLastErrorText();
            return false;
        }
        const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                 EGL_BLUE_SIZE,    8,               EGL_NONE};
        EGLint found = 0;
        // EGL also returns EGL_TRUE when nothing matches, so the count has to be checked too. The
        // colour sizes are minimums, not exact values.
        if (egl.ChooseConfig(display, wanted, &config, 1, &found) != EGL_TRUE || found < 1)
        {
            reason = "No EGL configuration for OpenGL pbuffers.";
            return false;
        }
        // EGL starts out with OpenGL ES as its API; without this, CreateContext would ask for an
        // ES context.
        if (egl.BindAPI(EGL_OPENGL_API) != EGL_TRUE)
        {
            reason = GetLastErrorText();
            return false;
        }
        surfacelessContexts = HasWord(egl.QueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
        instanceEGL = &egl;
        return true;
    }

    static inline EGLEntries* instanceEGL = nullptr;
    void* library = nullptr;
    void* glewLibrary = nullptr;
    void* gluLibrary = nullptr;
    EGLEntries egl;
    YGLFunctions gl;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    bool surfacelessContexts = false;
    bool ready = false;
};

// The system set in place of the EGL one, or null. It is not owned here: whoever sets it keeps it
// alive until another or null is set.
std::atomic<YGLContextSystem*> g_installed{nullptr};
} // namespace

// Freed at the library's end, after the window managers that release the shared context
// through it. The EGL libraries it opened stay loaded and their display initialised: the
// drivers may keep state and threads of their own.
YGLContextSystem& GetGLContextSystem()
{
    static constinit YLibraryObject<EGLContextSystem> egl;
    YGLContextSystem* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : egl.Get();
}

// Null brings the EGL system back. Contexts belong to the system that made them, so they should be
// destroyed before the switch.
void SetGLContextSystem(YGLContextSystem* system)
{
    // Pairs with the acquire load in GetGLContextSystem: a thread that sees the pointer also sees
    // the object as it was set up before this call.
    g_installed.store(system, std::memory_order_release);
}
