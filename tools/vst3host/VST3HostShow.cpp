// Opens a bundle's editor in a window of the X server ($DISPLAY) as a Linux host does:
// the view's size, a host window of that size, attached with the window's id, the host's
// run loop (poll on the descriptors the editor registers, and its timers).
//     vst3host-show <bundle.vst3> [--screenshot FILE] [--drag-knob N]
// --screenshot writes the window as PNG once the editor has painted; --drag-knob finds
// parameter N's control through the view's parameter finder and drags it 40 pixels up
// with XTest, then reports the host calls, the value and which pixels a second picture
// changed (only the knob's may; with --screenshot it goes beside the first as
// FILE-dragged.png). Exit 0 when each step worked.

#include "graphics/YBitmap.h"
#include "vst3host/YVST3HostWindow.h"
#include "vst3host/YVST3TestHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The editor painted a picture of its own: many colours, not the host window's grey.
bool ShowsAPicture(const std::vector<uint32_t>& pixels)
{
    std::set<uint32_t> colours;
    for (size_t i = 0; i < pixels.size(); i += 97)
        colours.insert(pixels[i]);
    return colours.size() > 8;
}

// Where the view's parameter finder answers a parameter, scanned every few pixels.
struct ControlArea
{
    static constexpr int32 Step = 4;
    int32 Left = 0, Top = 0, Right = 0, Bottom = 0; // the scanned hits, right and bottom inclusive
    int32 CentreX = 0, CentreY = 0;
    // A pixel inside the area, widened by the scan step the hits may have missed.
    bool Holds(int32 x, int32 y) const
    {
        return x > Left - Step && x < Right + Step && y > Top - Step && y < Bottom + Step;
    }
};

// The area of the view's points the finder answers the parameter; false when there is none.
bool FindControl(IPlugView& view, ParamID id, int32 width, int32 height, ControlArea& area)
{
    IParameterFinder* finder = nullptr;
    if (view.queryInterface(IParameterFinder::iid.Data(), reinterpret_cast<void**>(&finder)) != kResultOk || !finder)
        return false;
    int64_t sumX = 0, sumY = 0, count = 0;
    for (int32 py = 0; py < height; py += ControlArea::Step)
        for (int32 px = 0; px < width; px += ControlArea::Step)
        {
            ParamID found = 0;
            if (finder->findParameter(px, py, found) != kResultOk || found != id)
                continue;
            if (count == 0)
                area = {px, py, px, py, 0, 0};
            area.Left = std::min(area.Left, px);
            area.Top = std::min(area.Top, py);
            area.Right = std::max(area.Right, px);
            area.Bottom = std::max(area.Bottom, py);
            sumX += px;
            sumY += py;
            ++count;
        }
    finder->release();
    if (count == 0)
        return false;
    area.CentreX = int32(sumX / count);
    area.CentreY = int32(sumY / count);
    return true;
}

// How many pixels of two shots of one window differ inside and outside an area.
struct ShotDifference
{
    int64_t Inside = 0;
    int64_t Outside = 0;
};

ShotDifference CompareShots(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second, int32 width,
                            const ControlArea& area)
{
    ShotDifference difference;
    if (first.size() != second.size() || width <= 0)
    {
        difference.Outside = int64_t(std::max(first.size(), second.size()));
        return difference;
    }
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != second[i])
            ++(area.Holds(int32(i % size_t(width)), int32(i / size_t(width))) ? difference.Inside : difference.Outside);
    return difference;
}

// "shot.png" → "shot-dragged.png": where the picture after the drag goes.
std::string DraggedName(const std::string& file)
{
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? file.substr(0, dot) + "-dragged" + file.substr(dot) : file + "-dragged";
}

void SavePNG(const std::vector<uint32_t>& pixels, int32 width, int32 height, const std::string& file)
{
    YBitmap shot(width, height);
    for (size_t i = 0; i < pixels.size(); ++i)
        shot.GetPixels()[i] = YColor(pixels[i]);
    shot.SavePNGFile(YString::FromUtf8(file.c_str()));
    std::printf("screenshot %s\n", file.c_str());
}

int Run(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: vst3host-show <bundle.vst3> [--screenshot FILE] [--drag-knob N]\n");
        return 2;
    }
    std::string screenshot;
    int32 knob = -1;
    for (int i = 2; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--screenshot") == 0)
            screenshot = argv[i + 1];
        else if (std::strcmp(argv[i], "--drag-knob") == 0)
            knob = std::atoi(argv[i + 1]);
    }
    vst3host::Module module(argv[1]);
    PClassInfo classInfo{};
    if (!module.IsLoaded() || module.GetFactory()->getClassInfo(0, &classInfo) != kResultOk)
    {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], module.GetError().c_str());
        return 1;
    }
    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    application.Loop = &loop;
    vst3host::ComponentHandler handler;
    vst3host::Instance plugin(module.GetFactory(), classInfo.cid);
    if (!plugin.Controller || vst3host::PrepareInstance(plugin, &application, 48000.0, 512) != kResultOk)
    {
        std::fprintf(stderr, "the plug-in could not be prepared\n");
        return 1;
    }
    plugin.Controller->setComponentHandler(&handler);
    IPlugView* view = plugin.Controller->createView(ViewType::kEditor);
    if (!view || view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        std::fprintf(stderr, "no editor view\n");
        return 1;
    }
    ViewRect size{};
    view->getSize(&size);
    std::printf("size %dx%d\n", size.getWidth(), size.getHeight());
    vst3host::HostWindow window(size.getWidth(), size.getHeight());
    vst3host::PlugFrame frame;
    frame.Loop = &loop;
    frame.OnResize = [&](IPlugView* resized, const ViewRect& rect) {
        window.Resize(rect.getWidth(), rect.getHeight());
        ViewRect applied = rect;
        resized->onSize(&applied);
        return kResultOk;
    };
    view->setFrame(&frame);
    int failed = 0;
    if (!window.IsOpen() ||
        view->attached(reinterpret_cast<void*>(uintptr_t(window.GetId())), kPlatformTypeX11EmbedWindowID) != kResultOk)
    {
        std::fprintf(stderr, "the editor could not be attached\n");
        view->release();
        return 1;
    }
    std::vector<uint32_t> pixels;
    const bool painted = loop.RunUntil(
        [&] {
            pixels = window.Capture();
            return ShowsAPicture(pixels);
        },
        3000);
    std::printf("picture %s\n", painted ? "shown" : "missing");
    failed |= painted ? 0 : 1;
    if (!screenshot.empty() && !pixels.empty())
        SavePNG(pixels, window.GetWidth(), window.GetHeight(), screenshot);
    if (knob >= 0)
    {
        ControlArea area;
        const ParamID id = ParamID(knob);
        const double before = plugin.Controller->getParamNormalized(id);
        if (!FindControl(*view, id, size.getWidth(), size.getHeight(), area))
        {
            std::printf("knob %d not found\n", knob);
            failed |= 2;
        }
        else
        {
            const int32 x = area.CentreX, y = area.CentreY;
            window.MovePointer(x, y);
            window.PressButton(true);
            for (int32 step = 1; step <= 8; ++step)
            {
                window.MovePointer(x, y - 5 * step);
                loop.RunUntil([] { return false; }, 20);
            }
            window.PressButton(false);
            loop.RunUntil([] { return false; }, 200);
            std::string kinds;
            for (const auto& call : handler.Calls)
                if (call.Id == id && call.Kind != 'R')
                    kinds += call.Kind;
            const double after = plugin.Controller->getParamNormalized(id);
            std::printf("knob %d at %d,%d: calls %s, value %.4f -> %.4f\n", knob, x, y, kinds.c_str(), before, after);
            const bool gesture = kinds.size() >= 3 && kinds.front() == 'B' && kinds.back() == 'E' &&
                                 kinds.find_first_not_of('P', 1) == kinds.size() - 1;
            failed |= gesture && after > before ? 0 : 4;

            // The knob repaints on the GUI timer; the rest of the picture stays as it was.
            std::vector<uint32_t> second;
            loop.RunUntil(
                [&] {
                    second = window.Capture();
                    return CompareShots(pixels, second, window.GetWidth(), area).Inside > 0;
                },
                2000);
            const ShotDifference difference = CompareShots(pixels, second, window.GetWidth(), area);
            std::printf("second picture: %lld pixels changed inside the knob (%d,%d to %d,%d), %lld outside\n",
                        static_cast<long long>(difference.Inside), area.Left, area.Top, area.Right, area.Bottom,
                        static_cast<long long>(difference.Outside));
            failed |= difference.Inside > 0 && difference.Outside == 0 ? 0 : 8;
            if (!screenshot.empty() && !second.empty())
                SavePNG(second, window.GetWidth(), window.GetHeight(), DraggedName(screenshot));
        }
    }
    view->removed();
    view->release();
    plugin.Controller->setComponentHandler(nullptr);
    return failed;
}
} // namespace

int main(int argc, char** argv)
{
    return Run(argc, argv);
}
