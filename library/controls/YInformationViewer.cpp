#include "controls/YInformationViewer.h"

#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "core/YSaturate.h"
#include "graphics/YControlDrawer.h"
#include "graphics/YStyleInterface.h"
#include "gui/YBorderLayout.h"
#include "gui/YLayout.h"
#include "gui/YWin32WindowSystem.h"
#include "window/YWorkArea.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t TextMinimumWidth = 200;
} // namespace

YInformationViewer::YInformationViewer(YControl* parent, const YString& identifier, const YItemContentRef& content,
                                       bool fitToText)
    : YScrollerContainer(parent, identifier, ScrollsVertically, PanelLook)
{
    YLayout::Create<YBorderLayout>(*this, Margin, Margin, Margin, Margin);
    // The text wraps.
    YItemContentRef wrapped = content;
    YItemContent* record = wrapped.GetForWriting();
    record->SetTextFlags(YTextFlags(record->GetTextFlags() & ~TextSingleLine));

    text = new YStatic(&GetContent(), YString("static"), wrapped, true);
    text->SetLayoutRatio(100, 100);
    text->SetMinClientSize(TextMinimumWidth, text->GetMinClientHeight());
    text->SetFlag(Flag::Plastic, true);
    text->SetFlag(Flag::UsesLayouts, false);
    GetContent().SetClientLayoutControl(text);
    SetScrollerState(uint8_t(GetScrollerState() | PlainWheelScrolls));
    if (fitToText)
        FitToText(wrapped);
}

void YInformationViewer::FitToText(const YItemContentRef& content)
{
    YStyleInterface& look = GetLook();
    YControlDrawer drawer(nullptr, 0, 0, 0, 0, this, &look);
    YRect area;
    if (YWin32WindowSystem* system = GetWindowSystem())
        system->GetWorkArea(area, GetWindowControl());
    else
        GetWorkArea(area);
    const int64_t halfWidth = std::max<int64_t>(1, (int64_t(area.GetWidth()) + 1) / 2);
    const int64_t halfHeight = std::max<int64_t>(1, (int64_t(area.GetHeight()) + 1) / 2);
    const auto heightAt = [&](int64_t width) {
        return int64_t(content.GetHeight(drawer, SaturateInt32(width), nullptr));
    };

    int32_t preferredWidth = 0;
    int32_t preferredHeight = 0;
    content.GetSize(drawer, preferredWidth, preferredHeight);
    int64_t fitWidth = preferredWidth;
    int64_t fitHeight = preferredHeight;
    const int64_t tall = fitWidth > halfWidth ? heightAt(halfWidth) : 0;
    if (fitWidth > halfWidth && tall > halfHeight)
    {
        fitWidth = halfWidth;
        fitHeight = halfHeight;
    }
    else
    {
        if (fitWidth > halfWidth)
        {
            fitWidth = halfWidth;
            fitHeight = std::min(tall, halfHeight);
        }
        // The half screen's aspect for the text's area.
        const double aspectWidth =
            std::sqrt(double(halfWidth) * double(std::max<int64_t>(0, fitHeight)) * double(std::max<int64_t>(0, fitWidth)) /
                      double(halfHeight));
        fitWidth = std::min<int64_t>(halfWidth, int64_t(aspectWidth));
        fitHeight = heightAt(fitWidth);
    }

    double zoom = look.GetZoom();
    if (!(zoom > 0))
        zoom = 1.0;
    const int32_t styleWidth = SaturateInt32(std::llround(double(fitWidth) / zoom));
    const int32_t styleHeight = SaturateInt32(std::llround(double(fitHeight) / zoom));
    text->SetMinClientSize(styleWidth, styleHeight);
    SetMinClientSize(styleWidth, styleHeight);
}
