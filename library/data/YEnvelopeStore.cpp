// The tree form of the envelope: its attributes, the two-point shortcut "ENVPRESET" and
// one "Point" subitem per control point. A stored curve is outside input: a load takes
// only finite coordinates, holds them to the ranges, limits the point count, curvatures
// and smoothing, and swaps the points in only once every subitem has been read.
#include "core/YHashedString.h"
#include "core/YKeywordSet.h"
#include "core/YKeywordSets.h"
#include "core/YScopedLock.h"
#include "core/YStringCompare.h"
#include "data/YEnvelope.h"
#include "data/YPresetMarks.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "data/YVariant.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
constexpr double Tolerance = 1e-10;
constexpr double PositionTolerance = 1e-8;

constexpr const char* PointTypeNames[] = {"Mode 1",   "Mode 2",   "Mode 3", "Free 1", "Double 1",  "Double 2", "Smooth 1",
                                          "Smooth 2", "Stairs",   "Pulses", "Saw",    "Triangles", "Sines"};
constinit const YKeywordSet<13> g_PointTypes(PointTypeNames);

bool IsSignificant(double value)
{
    return std::fabs(value) >= Tolerance;
}

double ReadLimited(YDataNode& node, const char* key, double low, double high)
{
    return std::clamp(YReadStoredDouble(node, key, 0.0), low, high);
}

// The stored flag byte: "FlagsB", else the older "Flags" (integral curvature added), else
// the oldest "fixed" (lock sides and proportional added).
uint8_t ReadPointFlags(YDataNode& node)
{
    if (const YVariant* flags = YFindStoredValue(node, "FlagsB"))
        return static_cast<uint8_t>(flags->ToInt());
    if (const YVariant* flags = YFindStoredValue(node, "Flags"))
        return static_cast<uint8_t>(flags->ToInt() | YEnvelope::IntegralCurvature);
    const YVariant* fixed = YFindStoredValue(node, "fixed");
    const uint8_t fixedBits = fixed ? static_cast<uint8_t>(fixed->ToInt16()) : 0;
    return static_cast<uint8_t>(fixedBits | YEnvelope::LockSides | YEnvelope::Proportional);
}

// Maps a value from one range onto another; a stored range without width (or not finite)
// leaves the value as it is.
double MapRange(double value, double fromLow, double fromHigh, double toLow, double toHigh)
{
    const double width = fromHigh - fromLow;
    if (!std::isfinite(width) || width == 0.0)
        return value;
    const double mapped = (value - fromLow) * (toHigh - toLow) / width + toLow;
    return std::isnan(mapped) ? value : std::clamp(mapped, -DBL_MAX, DBL_MAX);
}

// The y position code of the two-point shortcut: 0 minimum, 1 middle, 2 maximum, -1 other.
int32_t YCode(double y, double minY, double maxY)
{
    if (std::fabs(y - minY) < PositionTolerance)
        return 0;
    if (std::fabs(y - maxY) < PositionTolerance)
        return 2;
    if (std::fabs(y - (minY + maxY) / 2.0) < PositionTolerance)
        return 1;
    return -1;
}

// A point exactly as the two-point reset makes it (a selection mark aside), so that the
// shortcut loses nothing of it.
bool IsPlainEndPoint(const YEnvelope::Point& point)
{
    constexpr uint8_t resetFlags = YEnvelope::DefaultPointFlags | YEnvelope::FixedX;
    return !IsSignificant(point.CurvatureX) && !IsSignificant(point.Curvature) &&
           !IsSignificant(point.SmoothingLeft) && !IsSignificant(point.SmoothingRight) && point.Type == 1 &&
           point.SmoothingType == 0 && (point.Flags & ~YEnvelope::Marked) == resetFlags;
}
}

void YEnvelope::Point::Store(YStoreContext& context)
{
    YDataNode& node = *context.Node;
    if (context.IsLoading())
    {
        // x and y as stored, even when not finite: the envelope skips such points.
        const YVariant* x = YFindStoredValue(node, "x");
        X = x ? x->ToDouble() : 0.0;
        const YVariant* y = YFindStoredValue(node, "y");
        Y = y ? y->ToDouble() : 0.0;
        Curvature = ReadLimited(node, "c", -1.0, 1.0);
        CurvatureX = ReadLimited(node, "cx", -1.0, 1.0);
    }
    else
    {
        YStoreDouble(context, "x", X, 0.0);
        YStoreDouble(context, "y", Y, 0.0);
        YStoreDouble(context, "c", Curvature, 0.0);
        YStoreDouble(context, "cx", CurvatureX, 0.0);
    }
    const int32_t defaultType = IsSignificant(Curvature) ? 2 : 1;
    if (context.IsLoading())
    {
        const YVariant* type = YFindStoredValue(node, "Type");
        const int32_t index = type ? g_PointTypes.IndexOf(type->ToText()) : defaultType;
        Type = index < 0 ? 1 : index;
        Flags = ReadPointFlags(node);
        const YVariant* smoothing = YFindStoredValue(node, "SmoothingType");
        SmoothingType = smoothing && YKeywordSets::SmoothingType().IndexOf(smoothing->ToText()) == 1 ? 1 : 0;
        SmoothingLeft = ReadLimited(node, "SmoothX1", 0.0, 1.0);
        SmoothingRight = (Flags & LockSides) ? SmoothingLeft : ReadLimited(node, "SmoothX2", 0.0, 1.0);
        return;
    }
    if (Type != defaultType && Type >= 0 && Type < PointTypeCount)
        node.SetAttribute(YHashedString("Type"), YVariant(YString::Literal(g_PointTypes.GetName(Type))));
    YVariant flags;
    flags.SetBoolByte(static_cast<int8_t>(Flags));
    node.SetAttribute(YHashedString("FlagsB"), flags);
    if (SmoothingType == 1)
        node.SetAttribute(YHashedString("SmoothingType"), YVariant(YString::Literal("Mode 2")));
    YStoreDouble(context, "SmoothX1", SmoothingLeft, 0.0);
    if (!(Flags & LockSides))
        YStoreDouble(context, "SmoothX2", SmoothingRight, 0.0);
}

void YEnvelope::Store(YStoreContext& context, bool tidy)
{
    YScopedLock held(m_Lock, true, context.IsLoading());
    YDataNode& node = *context.Node;
    Assignable = YStoreBool(context, "Assignable", Assignable, true);
    if (context.IsSaving())
    {
        const int32_t code = TwoPointCode();
        if (code >= 0)
        {
            node.SetAttribute(YHashedString("ENVPRESET"), YVariant(code));
            return;
        }
    }
    const YVariant* shortcut = context.IsLoading() ? YFindStoredValue(node, "ENVPRESET") : nullptr;
    if (shortcut)
        LoadTwoPointCode(shortcut->ToInt());
    else
    {
        DrawingMode = YStoreBool(context, "DrawingMode", DrawingMode, false);
        SnapToGridX = YStoreBool(context, "SnapToGridX", SnapToGridX, false);
        SnapToGridY = YStoreBool(context, "SnapToGridY", SnapToGridY, false);
        OverrideUnitsX = YStoreInt(context, "OverrideUnitsX", OverrideUnitsX, 0);
        OverrideUnitsY = YStoreInt(context, "OverrideUnitsY", OverrideUnitsY, 0);
        if (EnvelopeFlags & StoredRanges)
            StoreRanges(context);
        StorePoints(context, YString::Literal("Point"), true);
        if (context.IsSaving())
            return;
        if (!(EnvelopeFlags & StoredRanges) && (node.GetRoot()->GetFlags() & PresetMark))
            MapFromStoredRanges(node);
    }
    if (tidy)
    {
        ClampPoints();
        RefreshParameterView();
        AdvanceChangeCounter();
    }
    else
    {
        // Also an untidied load keeps the points inside the ranges: what a curve drives
        // (a gain from its level, a time) is only defined there.
        for (Point* point : m_Points)
            HoldToRanges(*point);
        SortPoints();
    }
    if (!IsParameterMode())
        MergeDuplicatePoints();
    AdvanceChangeCounter();
}

void YEnvelope::StorePoints(YStoreContext& context, const YString& subItemName, bool clear)
{
    YDataNode& node = *context.Node;
    if (context.IsSaving())
    {
        for (Point* point : m_Points)
        {
            YStoreContext pointContext = context.Nested(node.AddSubItem(subItemName));
            point->Store(pointContext);
        }
        return;
    }
    // Every subitem is read before the points change, so a failing read leaves the
    // envelope as it was.
    const int32_t room = MaxStoredPoints - (clear ? 0 : GetPointCount());
    std::vector<Point> loaded;
    for (YDataNode* subItem = node.GetFirstSubItem(); subItem && static_cast<int32_t>(loaded.size()) < room;
         subItem = subItem->GetNext())
    {
        const YString& name = subItem->GetName();
        if (name.GetLength() != subItemName.GetLength() || CompareNoCase(name.View(), subItemName.View()) != 0)
            continue;
        Point point(0.0, 0.0, 0.0);
        YStoreContext pointContext = context.Nested(subItem);
        point.Store(pointContext);
        if (std::isfinite(point.X) && std::isfinite(point.Y))
            loaded.push_back(point);
    }
    if (clear)
        DeletePoints();
    for (const Point& point : loaded)
        AddPoint(point);
}

int32_t YEnvelope::TwoPointCode() const
{
    if ((EnvelopeFlags & StoredRanges) || GetPointCount() != 2 || DrawingMode || SnapToGridX || SnapToGridY ||
        OverrideUnitsX != 0 || OverrideUnitsY != 0)
        return -1;
    const Point& first = *m_Points[0];
    const Point& second = *m_Points[1];
    if (std::fabs(first.X - MinX) >= PositionTolerance || std::fabs(second.X - MaxX) >= PositionTolerance)
        return -1;
    if (!IsPlainEndPoint(first) || !IsPlainEndPoint(second))
        return -1;
    const int32_t firstCode = YCode(first.Y, MinY, MaxY);
    const int32_t secondCode = YCode(second.Y, MinY, MaxY);
    return firstCode < 0 || secondCode < 0 ? -1 : firstCode + 4 * secondCode;
}

void YEnvelope::LoadTwoPointCode(int32_t code)
{
    auto yOf = [this](int32_t part) {
        if (part == 2)
            return MaxY;
        return part == 0 ? MinY : (MinY + MaxY) / 2.0;
    };
    DeletePoints();
    AdvanceChangeCounter();
    ResetTwoPoints(yOf(code & 3), yOf((code >> 2) & 3));
    DrawingMode = false;
    SnapToGridX = false;
    SnapToGridY = false;
    OverrideUnitsX = 0;
    OverrideUnitsY = 0;
}

void YEnvelope::StoreRanges(YStoreContext& context)
{
    const double minX = YStoreDouble(context, "MinX", MinX, 0.0);
    const double minY = YStoreDouble(context, "MinY", MinY, 0.0);
    const double maxX = YStoreDouble(context, "MaxX", MaxX, 1.0);
    const double maxY = YStoreDouble(context, "MaxY", MaxY, 1.0);
    // A stored range that is empty or reversed keeps the envelope's own.
    if (minX < maxX)
    {
        MinX = minX;
        MaxX = maxX;
    }
    if (minY < maxY)
    {
        MinY = minY;
        MaxY = maxY;
    }
}

void YEnvelope::MapFromStoredRanges(YDataNode& node)
{
    const double minX = YReadStoredDouble(node, "MinX", MinX);
    const double maxX = YReadStoredDouble(node, "MaxX", MaxX);
    const double minY = YReadStoredDouble(node, "MinY", MinY);
    const double maxY = YReadStoredDouble(node, "MaxY", MaxY);
    for (Point* point : m_Points)
    {
        point->X = MapRange(point->X, minX, maxX, MinX, MaxX);
        point->Y = MapRange(point->Y, minY, maxY, MinY, MaxY);
    }
}

void YEnvelope::MergeDuplicatePoints()
{
    constexpr uint8_t fixedBits = FixedX | FixedY;
    for (int32_t i = 0; i < GetPointCount(); ++i)
    {
        const Point& point = *m_Points[i];
        while (i + 1 < GetPointCount())
        {
            const Point& next = *m_Points[i + 1];
            if (IsSignificant(next.X - point.X) || IsSignificant(next.Y - point.Y) ||
                ((next.Flags ^ point.Flags) & fixedBits) != 0)
                break;
            RemovePoint(i + 1, false, true);
        }
    }
}
