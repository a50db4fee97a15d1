#pragma once
// A window with the fixed metrics the layout tests count with: "DefLayoutSpace" 1,
// "DefGridLayoutSpace" 8, zoom 1; and helpers that make its children.
#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"
#include "styles/YPlainStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

class LayoutMetricsStyle : public YPlainStyle
{
public:
    int32_t GetMetric(int32_t index) override
    {
        switch (index)
        {
        case MetricDefLayoutSpace: return 1;
        case MetricDefGridLayoutSpace: return 8;
        default: return 0;
        }
    }
};

// A control whose plastic length across is its length along (a square content).
class SquareControl : public YControl
{
public:
    using YControl::YControl;
    int32_t ComputePlasticSize(int32_t length, int32_t /*axis*/) override { return length; }
};

// The message of the YException the call throws.
inline std::string ThrownMessage(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const YException& exception)
    {
        return exception.GetMessage().ToUtf8();
    }
    return "nothing thrown";
}

// A description node with integer attributes.
inline void SetInts(YDataNode& node, std::initializer_list<std::pair<const char*, int32_t>> values)
{
    for (const auto& [key, value] : values)
        node.SetAttribute(YHashedString(YString(key)), YVariant(value));
}

inline void SetText(YDataNode& node, const char* key, const char* value)
{
    node.SetAttribute(YHashedString(YString(key)), YVariant(YString(value)));
}

class LayoutTest : public ::testing::Test
{
protected:
    LayoutTest() { window.SetStyle(&style); }

    // A child of the window: current size, minimum size and ratios as given.
    template <typename C = YControl>
    C& Child(int32_t width, int32_t height, int32_t ratioX = 0, int32_t ratioY = 0, int32_t minWidth = 0,
             int32_t minHeight = 0)
    {
        C* child = new C(&window, YString("child"));
        child->SetSize(width, height);
        child->SetMinimumSize(minWidth, minHeight);
        YDataNode node;
        SetInts(node, {{"layoutratiox", ratioX}, {"layoutratioy", ratioY}});
        child->LoadProperties(node);
        return *child;
    }

    static YRect Cell(const YControl& control)
    {
        return {control.GetX(), control.GetY(), control.GetX() + control.GetWidth() - 1,
                control.GetY() + control.GetHeight() - 1};
    }

    LayoutMetricsStyle style;
    YControl window{nullptr, YString("window")};
};

inline std::ostream& operator<<(std::ostream& out, const YRect& rect)
{
    return out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}
