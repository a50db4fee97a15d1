#pragma once

#include "graphics/YDrawer.h"
#include "gui/YControl.h"
#include "gui/YNativeWindow.h"
#include "styles/YPlainStyle.h"

#include "WindowSystemFixture.h"

#include <string>
#include <vector>

// The style of the control-tree tests: fixed metrics (DefLayoutSpace 1, DefGridLayoutSpace
// 8), a zoom the test sets, a collapsed size of its own, and a log of every look it
// paints, with the clip (control coordinates) it was painted under.
class RecordingStyle : public YPlainStyle
{
public:
    int32_t GetMetric(int32_t index) override { return index == 4 ? 1 : index == 5 ? 8 : 0; }
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        if (!recording)
            return true;
        const YRect clip = drawer.GetClipRect();
        painted.push_back(control.GetIdentifier().ToUtf8() + " " + std::to_string(clip.left) + "," +
                          std::to_string(clip.top) + "," + std::to_string(clip.right) + "," +
                          std::to_string(clip.bottom));
        return true;
    }
    void GetCollapsedSize(YControl& /*control*/, int32_t& width, int32_t& height) override
    {
        width = collapsedWidth;
        height = collapsedHeight;
    }
    double GetZoom() override { return zoom; }

    double zoom = 1.0;
    bool recording = true;
    int32_t collapsedWidth = 40;
    int32_t collapsedHeight = 12;
    std::vector<std::string> painted;
};

// A control at a fixed place that fills its whole extent in its own colour when its
// contents are painted, and writes down its paints ("id Paint" and "id Contents").
class FilledControl : public YControl
{
public:
    FilledControl(YControl* parent, const char* identifier, YRect place, YColor colour_,
                  std::vector<std::string>* log_ = nullptr)
        : YControl(parent, YString(identifier)), colour(colour_), log(log_)
    {
        SetPosition(place.left, place.top);
        SetSize(place.GetWidth(), place.GetHeight());
    }

    bool Paint(YDrawer& drawer) override
    {
        Write(" Paint");
        return YControl::Paint(drawer);
    }
    void PaintContents(YDrawer& drawer) override
    {
        Write(" Contents");
        int32_t width = 0;
        int32_t height = 0;
        GetCollapseAwareSize(width, height);
        drawer.FillRectangle(YRect{0, 0, width - 1, height - 1}, colour, YBlendMode::Copy);
    }

    YColor colour;

private:
    void Write(const char* what)
    {
        if (log)
            log->push_back(GetIdentifier().ToUtf8() + what);
    }
    std::vector<std::string>* log;
};

// A window-system fixture whose windows are laid out with the recording style and
// painted the way the window procedure paints them.
struct ControlPaintFixture : WindowSystemFixture
{
    // Gives the window its native window, its first layout (it keeps its size) and its
    // first paint, in the recording style unless the test brings a look of its own.
    void Open(YControl& window, YStyleInterface* look = nullptr)
    {
        window.SetStyle(look ? look : &style);
        window.SetFlag(YControl::Flag::PlasticExempt, true);
        Create(window);
        window.RelayoutWindow();
        window.FlushInvalidRect();
        PaintPending(window);
    }
    // Paints what the window system holds invalid, as WM_PAINT would; false when nothing.
    bool PaintPending(YControl& window)
    {
        YNativeRect invalid;
        if (!layer.GetUpdateRect(HandleOf(window), invalid))
            return false;
        layer.BeginPaint(HandleOf(window));
        system.Paint(&window, YRect{invalid.left, invalid.top, invalid.right - 1, invalid.bottom - 1});
        return true;
    }
    const YBitmap& BackBuffer(const YControl& window)
    {
        return YWin32WindowSystem::FindNativeWindow(&window)->GetBackBuffer();
    }

    RecordingStyle style;
};
