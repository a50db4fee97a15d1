#include "gui/YLayout.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"

#include <algorithm>
#include <limits>

namespace
{
class MinimumExtentPolicy final : public YLayoutSizePolicy
{
public:
    int64_t GetWidth(const YControl& child) const override
    {
        int64_t length = child.GetMinWidth();
        if (child.IsCollapsed())
            length = child.GetCollapsedWidth();
        else if (YLayout::RatioX(child) == 0 && !child.HasFlag(YControl::Flag::Plastic))
            length = std::max(child.GetMinWidth(), child.GetWidth());
        return length + 2 * int64_t(child.GetEffectiveBorderX());
    }
    int64_t GetHeight(const YControl& child) const override
    {
        int64_t length = child.GetMinHeight();
        if (child.IsCollapsed())
            length = child.GetCollapsedHeight();
        else if (YLayout::RatioY(child) == 0 && !child.HasFlag(YControl::Flag::Plastic))
            length = std::max(child.GetMinHeight(), child.GetHeight());
        return length + 2 * int64_t(child.GetEffectiveBorderY());
    }
};

class CurrentExtentPolicy final : public YLayoutSizePolicy
{
public:
    int64_t GetWidth(const YControl& child) const override
    {
        int64_t length = child.GetMinWidth();
        if (!child.HasFlag(YControl::Flag::Plastic))
        {
            const int32_t shown = child.IsCollapsed() ? std::max(child.GetWidth(), child.GetCollapsedWidth()) : child.GetWidth();
            length = std::max(child.GetMinWidth(), shown);
        }
        return length + 2 * int64_t(child.GetEffectiveBorderX());
    }
    int64_t GetHeight(const YControl& child) const override
    {
        const bool collapsed = child.IsCollapsed();
        const int64_t minimum = collapsed ? 0 : child.GetMinHeight();
        int64_t length = minimum;
        if (!child.HasFlag(YControl::Flag::Plastic))
            length = std::max<int64_t>(minimum, collapsed ? child.GetCollapsedHeight() : child.GetHeight());
        return length + 2 * int64_t(child.GetEffectiveBorderY());
    }
};

const MinimumExtentPolicy minimumExtent;
const CurrentExtentPolicy currentExtent;
} // namespace

const YLayoutSizePolicy& YLayoutSizePolicy::MinimumExtent()
{
    return minimumExtent;
}

const YLayoutSizePolicy& YLayoutSizePolicy::CurrentExtent()
{
    return currentExtent;
}

void AttachLayout(YControl& owner, std::unique_ptr<YLayout> layout)
{
    owner.AddLayout(std::move(layout));
}

// --- The base ---

YLayout::~YLayout()
{
    while (!children.IsEmpty())
        YLayout::Remove(*children[0]);
    children.Free();
}

void YLayout::Load(const YDataNode& node)
{
    ReadInt(node, "layoutspace", layoutSpace);
    ReadInt(node, "deflayoutborderx", defaultBorderX);
    ReadInt(node, "deflayoutbordery", defaultBorderY);
}

void YLayout::Add(YControl& child)
{
    if (YLayout* previous = child.GetOwnerLayout())
        previous->Detach(child);
    child.SetFlag(YControl::Flag::PlacedByLayout, true);
    if (defaultBorderX >= 0 || defaultBorderY >= 0)
        child.SetLayoutBorder(defaultBorderX >= 0 ? defaultBorderX : child.GetLayoutBorderX(),
                               defaultBorderY >= 0 ? defaultBorderY : child.GetLayoutBorderY());
    child.SetOwnerLayout(this);
    children.Add(&child);
}

void YLayout::Remove(YControl& child)
{
    for (int32_t i = 0; i < children.GetCount(); ++i)
        if (children[i] == &child)
        {
            children.RemoveAt(i);
            break;
        }
    // A control that another layout holds stays that layout's.
    if (child.GetOwnerLayout() && child.GetOwnerLayout() != this)
        return;
    child.SetFlag(YControl::Flag::PlacedByLayout, false);
    child.SetOwnerLayout(nullptr);
}

void YLayout::Append(YControl& child)
{
    Add(child);
    child.SetLayoutParameter(0);
}

void YLayout::MoveChild(int32_t from, int32_t to)
{
    YControl* const child = children[from];
    children.RemoveAt(from);
    children.InsertAt(to, child);
}

void YLayout::ComputeMinimumExtent(YControl& control, YLayoutExtent& extent)
{
    ComputeExtent(control, extent, YLayoutSizePolicy::MinimumExtent());
}

void YLayout::ComputeCurrentExtent(YControl& control, YLayoutExtent& extent)
{
    ComputeExtent(control, extent, YLayoutSizePolicy::CurrentExtent());
}

int64_t YLayout::RatioX(const YControl& child)
{
    return std::clamp<int64_t>(child.GetLayoutRatioX(), 0, MaxRatio);
}

int64_t YLayout::RatioY(const YControl& child)
{
    return std::clamp<int64_t>(child.GetLayoutRatioY(), 0, MaxRatio);
}

int64_t YLayout::PlasticLength(YControl& child, int64_t length, int32_t axis)
{
    YStyleInterface& look = child.GetLook();
    const int32_t content = look.OuterToContent(child, axis, SaturateInt32(length));
    return look.ContentToOuter(child, 1 - axis, child.ComputePlasticSize(content, axis));
}

int64_t YLayout::MulDiv(int64_t a, int64_t b, int64_t c)
{
    if (c <= 0)
        return 0;
    const __int128 quotient = __int128(a) * b / c;
    return int64_t(std::clamp<__int128>(quotient, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
}

YRect YLayout::MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return {SaturateInt32(left), SaturateInt32(top), SaturateInt32(right), SaturateInt32(bottom)};
}

YStyleInterface* YLayout::GetChildStyle() const
{
    return children.IsEmpty() ? nullptr : children[0]->GetStyle();
}

int64_t YLayout::GetGap(int32_t metric) const
{
    YStyleInterface* style = GetChildStyle();
    return std::max<int64_t>(0, int64_t(style ? style->GetMetric(metric) : 0) + layoutSpace);
}

bool YLayout::ReadInt(const YDataNode& node, const char* key, int32_t& value)
{
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(YHashedString(YString(key)));
    if (!attribute)
        return false;
    value = attribute->Value.ToInt();
    return true;
}
