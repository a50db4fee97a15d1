#pragma once

#include "gui/YControl.h"
#include "window/YWindowInterface.h"

#include <cstdint>

// A window control as the layers beneath the GUI see it (the plug-in's editor window):
// its current size, the size it asks for at its next layout, its layout flags and the
// GUI scale factor of its style. Made without a parent (or under the desktop control)
// it is its own window control.
class YWindowControl : public YControl, public YWindowInterface
{
public:
    explicit YWindowControl(YControl* parent = nullptr, const YString& identifier = YString("IDNotDefined"))
        : YControl(parent, identifier)
    {
    }

    YControl* GetControl() override { return this; }

    int32_t GetWidth() const override { return YControl::GetWidth(); }
    int32_t GetHeight() const override { return YControl::GetHeight(); }
    int32_t GetRequestedWidth() const { return requestedWidth; }
    int32_t GetRequestedHeight() const { return requestedHeight; }
    void RequestSize(int32_t newWidth, int32_t newHeight) override
    {
        requestedWidth = newWidth;
        requestedHeight = newHeight;
    }
    uint8_t GetLayoutFlags() const { return layoutFlags; }
    void SetLayoutFlag(uint8_t flag, bool on) override
    {
        layoutFlags = on ? uint8_t(layoutFlags | flag) : uint8_t(layoutFlags & ~flag);
    }
    double GetScale() const override { return scale; }
    void SetScale(double factor) { scale = factor; }
    void Repaint() override { Invalidate(); }
    void RequestLayout() override { UpdateLayout(); }
    void LayOutAgain() override
    {
        Layout();
        UpdateLayout();
    }

private:
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    uint8_t layoutFlags = 0;
    double scale = 1.0;
};
