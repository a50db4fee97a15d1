/*
 * Checks how YEnvelope::Store writes a curve to a YDataNode tree and reads it back, with one call
 * doing both directions according to the context it gets. The helpers build a context around a
 * node, flatten attributes into "key=value" text, and compare two envelopes point by point. Some
 * tests save an envelope and load the result into another; others build nodes by hand, so they can
 * hold older spellings, bad numbers or too many points that a save would not produce. Expected
 * attribute lists pin the stored format exactly, including which values are left out because a
 * load restores them as defaults.
 */
#include "core/YHashedString.h"
#include "data/YEnvelope.h"
#include "data/YEnvelopeSegments.h"
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Point = YEnvelope::Point;

void Save(YEnvelope& envelope, YDataNode& node)
{
    YStoreContext context{YStoreContext::Saving, &node};
    envelope.Store(context, true);
}

// A context mode of 0 makes the same Store call read from the node instead of writing to it. The
// second argument, true here, is the tidy switch that the malformed-curve test also runs as false.
void Load(YEnvelope& envelope, YDataNode& node)
{
    YStoreContext context{0, &node};
    envelope.Store(context, true);
}

// Keeps the node's own attribute order, so comparing the result with a literal list checks the
// order of writing as well as keys and values.
std::vector<std::string> Attributes(const YDataNode& node)
{
    std::vector<std::string> list;
    for (const YDataNode::Attribute* a = node.GetAttributes().GetFirst(); a; a = a->Next)
        list.push_back(a->Key.GetText().ToUtf8() + "=" + a->Value.ToText().ToUtf8());
    return list;
}

YDataNode* AddPoint(YDataNode& node, std::initializer_list<std::pair<const char*, YVariant>> attributes)
{
    YDataNode* point = node.AddSubItem(YString("Point"));
    for (const auto& [key, value] : attributes)
        point->SetAttribute(YHashedString(key), value);
    return point;
}

// An envelope with every kind of point setting that the store keeps.
void MakeRich(YEnvelope& e)
{
    e.DeletePoints();
    Point a(0.0, 0.2, 0.0);
    a.Flags = YEnvelope::DefaultPointFlags | YEnvelope::FixedX | YEnvelope::Locked;
    // Proportional alone leaves LockSides off, so the right smoothing value is independent of the
    // left and both have to be stored.
    Point b(0.3, 0.9, -0.4);
    b.Type = 8;
    b.CurvatureX = 0.25;
    b.SmoothingType = 1;
    b.SmoothingLeft = 0.2;
    b.SmoothingRight = 0.6;
    b.Flags = YEnvelope::Proportional;
    // Keeps the default flags, which include LockSides: only the left smoothing value is set, and
    // the right one follows it.
    Point c(0.7, 0.1, 0.3);
    c.Type = 2;
    c.SmoothingLeft = 0.5;
    Point d(1.0, 0.6, 0.0);
    d.Type = 12;
    d.Flags = 0x8C; // written as the signed byte -116
    for (const Point& p : {a, b, c, d})
        e.AddPoint(p);
    e.DrawingMode = true;
    e.SnapToGridY = true;
    e.OverrideUnitsX = 3;
    e.Assignable = false;
    e.UpdatePoints();
}

// Compares with exact equality, so doubles must survive the trip through text or bytes without
// rounding.
void ExpectSamePoints(const YEnvelope& a, const YEnvelope& b)
{
    // Guards the indexing below when the counts differ. A failed ASSERT returns from this helper
    // only; the calling test carries on.
    ASSERT_EQ(a.GetPointCount(), b.GetPointCount());
    for (int32_t i = 0; i < a.GetPointCount(); ++i)
    {
        const Point& p = a.GetPoint(i);
        const Point& q = b.GetPoint(i);
        EXPECT_EQ(p.X, q.X) << i;
        EXPECT_EQ(p.Y, q.Y) << i;
        EXPECT_EQ(p.Curvature, q.Curvature) << i;
        EXPECT_EQ(p.CurvatureX, q.CurvatureX) << i;
        EXPECT_EQ(p.Type, q.Type) << i;
        EXPECT_EQ(p.Flags, q.Flags) << i;
        EXPECT_EQ(p.SmoothingType, q.SmoothingType) << i;
        EXPECT_EQ(p.SmoothingLeft, q.SmoothingLeft) << i;
        // Read through the getter rather than the field: with LockSides set the effective right
        // value is the left one, and a separate right value is not stored.
        EXPECT_EQ(p.GetSmoothingRight(), q.GetSmoothingRight()) << i;
    }
}

// The tree written to bytes and read back, as a state chunk or a preset file carries it.
void ThroughBytes(YDataNode& tree, bool xml)
{
    YMemoryStream stream;
    if (xml)
        tree.WriteXML(stream, false);
    else
        tree.WriteYBX(stream, false);
    // Writing leaves the position at the end of the data, so reading has to start again from the
    // beginning.
    stream.Seek(0, YStream::FromStart);
    // The in-memory points are dropped first, so the points found after loading can only have come
    // from the bytes.
    tree.RemoveSubItems();
    tree.LoadFromStream(stream);
}
}

TEST(YEnvelopeStore, RoundTripThroughXMLAndYBX)
{
    for (const bool xml : {true, false})
    {
        YEnvelope saved;
        MakeRich(saved);
        YDataNode root(YString("Curve"));
        Save(saved, root);
        ThroughBytes(root, xml);
        YEnvelope loaded;
        // Starts from a different curve, so points that the load failed to replace would show up
        // in the comparison.
        loaded.ResetTwoPoints(0.5, 0.5);
        // Taken after the reset, so that only the load can account for a change.
        const int32_t counter = loaded.GetChangeCounter();
        Load(loaded, root);
        ExpectSamePoints(saved, loaded);
        EXPECT_TRUE(loaded.DrawingMode);
        EXPECT_FALSE(loaded.SnapToGridX);
        EXPECT_TRUE(loaded.SnapToGridY);
        EXPECT_EQ(loaded.OverrideUnitsX, 3);
        EXPECT_FALSE(loaded.Assignable);
        EXPECT_NE(loaded.GetChangeCounter(), counter);
        EXPECT_EQ(loaded.GetParameterPoint(1).Y, 0.9);
    }
}

TEST(YEnvelopeStore, PointKeysAndDefaults)
{
    YEnvelope e;
    MakeRich(e);
    YDataNode node;
    Save(e, node);
    EXPECT_EQ(Attributes(node), (std::vector<std::string>{"Assignable=0", "DrawingMode=1", "SnapToGridY=1",
                                                          "OverrideUnitsX=3"}));
    std::vector<std::vector<std::string>> points;
    for (YDataNode* p = node.GetFirstSubItem(); p; p = p->GetNext())
        points.push_back(Attributes(*p));
    // The first point omits x because it is 0, and its flags 0xCD (205) appear as the signed byte
    // 205 - 256 = -51. The second has unlocked sides and so writes SmoothX2; the third has locked
    // sides and writes SmoothX1 alone. Zero curvature and the default type are left out too.
    const std::vector<std::vector<std::string>> expected = {
        {"y=0.2", "FlagsB=-51"},
        {"x=0.3", "y=0.9", "c=-0.4", "cx=0.25", "Type=Stairs", "FlagsB=8", "SmoothingType=Mode 2", "SmoothX1=0.2",
         "SmoothX2=0.6"},
        {"x=0.7", "y=0.1", "c=0.3", "FlagsB=-116", "SmoothX1=0.5"}, // curvature: "Mode 3" is the default
        {"x=1", "y=0.6", "Type=Sines", "FlagsB=-116"}};
    EXPECT_EQ(points, expected);
    // Saving changes nothing.
    const int32_t counter = e.GetChangeCounter();
    Save(e, node);
    EXPECT_EQ(e.GetChangeCounter(), counter);
}

TEST(YEnvelopeStore, TwoPointShortcut)
{
    YEnvelope e;
    e.ResetTwoPoints(0.0, 1.0);
    YDataNode node;
    Save(e, node);
    // A plain ramp from 0 to 1 collapses into one attribute with no point nodes.
    EXPECT_EQ(Attributes(node), (std::vector<std::string>{"ENVPRESET=8"}));
    EXPECT_EQ(node.GetSubItemCount(), 0);

    // The shortcut scales to the range of the envelope that loads it: with MaxY at 10, the value 8
    // gives a ramp from 0 to 10, and 5 gives a flat line at 5. DrawingMode starts as true to show
    // that a load resets a setting the node does not mention.
    YEnvelope tall;
    tall.MaxY = 10.0;
    tall.DrawingMode = true;
    Load(tall, node);
    ASSERT_EQ(tall.GetPointCount(), 2);
    EXPECT_EQ(tall.GetPoint(0).X, 0.0);
    EXPECT_EQ(tall.GetPoint(0).Y, 0.0);
    EXPECT_EQ(tall.GetPoint(1).X, 1.0);
    EXPECT_EQ(tall.GetPoint(1).Y, 10.0);
    EXPECT_FALSE(tall.DrawingMode);

    YDataNode middle;
    middle.SetAttribute(YHashedString("ENVPRESET"), YVariant(int32_t(5)));
    Load(tall, middle);
    EXPECT_EQ(tall.GetPoint(0).Y, 5.0);
    EXPECT_EQ(tall.GetPoint(1).Y, 5.0);

    // With stored ranges: the ranges and the points instead.
    e.EnvelopeFlags |= YEnvelope::StoredRanges;
    e.MaxX = 2.0;
    e.ResetTwoPoints(0.0, 1.0);
    YDataNode ranged;
    Save(e, ranged);
    // Only the range that differs from its default is written; the other three limits are absent.
    EXPECT_EQ(Attributes(ranged), (std::vector<std::string>{"MaxX=2"}));
    EXPECT_EQ(ranged.GetSubItemCount(), 2);

    // A locked end point or a second point with a shape is kept in full, not as the shortcut.
    for (int32_t variant = 0; variant < 2; ++variant)
    {
        YEnvelope kept;
        kept.ResetTwoPoints(0.0, 1.0);
        if (variant == 0)
            kept.GetPoint(1).Flags |= YEnvelope::Locked;
        else
            kept.GetPoint(1).Curvature = 0.5;
        YDataNode full;
        Save(kept, full);
        EXPECT_EQ(full.GetSubItemCount(), 2) << variant;
        YEnvelope back;
        Load(back, full);
        ExpectSamePoints(kept, back);
    }
}

TEST(YEnvelopeStore, OlderAndUnusualPointForms)
{
    struct Case
    {
        const char* name;
        // The array behind an initializer_list lives as long as the object only because `cases` is
        // a plain array initialised in place. Copying a Case into a container would leave this
        // member dangling, which is why a case struct held in a std::vector needs vectors inside.
        std::initializer_list<std::pair<const char*, YVariant>> attributes;
        uint8_t flags;
        int32_t type;
        double curvature;
        double smoothingRight;
    };
    // Each row is added to a point at x = y = 0.5. "Flags" 4 loads as 0x84, while "FlagsB" 4 loads
    // as 0x04; with neither, the result is 0x0C, and "fixed" adds bit 0x01 to that. An unknown
    // type name falls back to type 1, and curvature without a type implies type 2. Curvature 7 is
    // limited to 1 and a NaN becomes 0; smoothing of -3 and 9 ends up as 0 and 1.
    const Case cases[] = {
        {"Flags", {{"Flags", YVariant(int32_t(4))}}, 0x84, 1, 0.0, 0.0},
        {"fixed", {{"fixed", YVariant(int32_t(1))}}, 0x0D, 1, 0.0, 0.0},
        {"neither", {}, 0x0C, 1, 0.0, 0.0},
        {"type in lower case", {{"Type", YVariant(YString("double 1"))}}, 0x0C, 4, 0.0, 0.0},
        {"unknown type", {{"Type", YVariant(YString("Mode 14"))}}, 0x0C, 1, 0.0, 0.0},
        {"curvature without type", {{"c", YVariant(YString("0.3"))}}, 0x0C, 2, 0.3, 0.0},
        {"curvature clamped", {{"c", YVariant(7.0)}, {"Type", YVariant(YString("Saw"))}}, 0x0C, 10, 1.0, 0.0},
        {"curvature not a number",
         {{"c", YVariant(std::numeric_limits<double>::quiet_NaN())}, {"Type", YVariant(YString("Mode 3"))}},
         0x0C, 2, 0.0, 0.0},
        {"lock sides ignores SmoothX2",
         {{"FlagsB", YVariant(int16_t(4))}, {"SmoothX1", YVariant(0.25)}, {"SmoothX2", YVariant(0.75)}}, 0x04, 1,
         0.0, 0.25},
        {"smoothing clamped",
         {{"FlagsB", YVariant(int16_t(0))}, {"SmoothX1", YVariant(-3.0)}, {"SmoothX2", YVariant(9.0)}}, 0x00, 1,
         0.0, 1.0},
    };
    for (const Case& c : cases)
    {
        YDataNode node;
        AddPoint(node, {{"x", YVariant(0.5)}, {"y", YVariant(0.5)}});
        YDataNode* point = node.GetFirstSubItem();
        for (const auto& [key, value] : c.attributes)
            point->SetAttribute(YHashedString(key), value);
        YEnvelope e;
        Load(e, node);
        ASSERT_EQ(e.GetPointCount(), 1) << c.name;
        const Point& p = e.GetPoint(0);
        EXPECT_EQ(p.Flags, c.flags) << c.name;
        EXPECT_EQ(p.Type, c.type) << c.name;
        EXPECT_DOUBLE_EQ(p.Curvature, c.curvature) << c.name;
        // With locked sides the left value must equal the effective right one. The single row with
        // unlocked sides expects 0 on the left, because its -3 is clamped.
        EXPECT_EQ(p.SmoothingLeft, (p.Flags & YEnvelope::LockSides) ? c.smoothingRight : 0.0) << c.name;
        EXPECT_EQ(p.GetSmoothingRight(), c.smoothingRight) << c.name;
    }
}

TEST(YEnvelopeStore, DuplicatesMergeUnlessFixedDiffers)
{
    for (const bool secondFixed : {true, false})
    {
        YDataNode node;
        const int16_t fixedFlags = YEnvelope::FixedX | YEnvelope::DefaultPointFlags;
        // Without attributes this point sits at x = y = 0, the same place as the next one. They
        // merge into one, leaving 2 points in all, unless the second is FixedX and the first is
        // not; then all 3 stay.
        AddPoint(node, {});
        AddPoint(node, {{"FlagsB", YVariant(int16_t(secondFixed ? fixedFlags : YEnvelope::DefaultPointFlags))}});
        AddPoint(node, {{"x", YVariant(1.0)}, {"y", YVariant(1.0)}});
        YEnvelope e;
        Load(e, node);
        EXPECT_EQ(e.GetPointCount(), secondFixed ? 3 : 2);
    }
}

TEST(YEnvelopeStore, MalformedCurvesLoadAsUsableCurves)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        std::vector<std::vector<std::pair<const char*, YVariant>>> points;
        int32_t expectedCount;
    };
    // A coordinate that is NaN, infinite or unparsable text does not cost the curve its other
    // points: the counts show which points survive. Finite values outside the range are pulled in
    // instead, so (5, -7) and (-3, 1e300) both remain and must come out in ascending x.
    const std::vector<Case> cases = {
        {"x not a number", {{{"x", YVariant(nan)}}, {{"x", YVariant(1.0)}}}, 1},
        {"y infinite", {{{"y", YVariant(-inf)}}, {{"x", YVariant(1.0)}}}, 1},
        {"text that is no number", {{{"x", YVariant(0.5)}, {"y", YVariant(YString("abc"))}}}, 1},
        {"out of range and unordered",
         {{{"x", YVariant(5.0)}, {"y", YVariant(-7.0)}}, {{"x", YVariant(-3.0)}, {"y", YVariant(1e300)}}}, 2},
        {"no points", {}, 0},
    };
    // Tidied or not, a load leaves ordered points inside the ranges.
    for (const bool tidy : {true, false})
        for (const Case& c : cases)
        {
            YDataNode node;
            for (const auto& attributes : c.points)
            {
                YDataNode* point = node.AddSubItem(YString("Point"));
                for (const auto& [key, value] : attributes)
                    point->SetAttribute(YHashedString(key), value);
            }
            YEnvelope e;
            // Built here rather than through Load, which always asks for tidying.
            YStoreContext context{0, &node};
            e.Store(context, tidy);
            ASSERT_EQ(e.GetPointCount(), c.expectedCount) << c.name;
            for (int32_t i = 0; i < e.GetPointCount(); ++i)
            {
                const Point& p = e.GetPoint(i);
                // A NaN fails both comparisons, so this also catches a coordinate that is not a
                // number.
                EXPECT_TRUE(p.X >= e.MinX && p.X <= e.MaxX) << c.name << (tidy ? ", tidied" : "");
                EXPECT_TRUE(p.Y >= e.MinY && p.Y <= e.MaxY) << c.name << (tidy ? ", tidied" : "");
                if (i > 0)
                {
                    EXPECT_LE(e.GetPoint(i - 1).X, p.X) << c.name;
                }
            }
            // A curve that loaded with no points must still evaluate to a finite value.
            YEnvelopeSegments segments;
            segments.Build(e, false, true);
            EXPECT_TRUE(std::isfinite(segments.ValueAt(0.5))) << c.name;
        }
}

TEST(YEnvelopeStore, PointCountIsCapped)
{
    YDataNode node;
    // Every x is distinct and below 1, so neither merging of duplicates nor clamping can lower the
    // count; only the cap can.
    for (int32_t i = 0; i < YEnvelope::MaxStoredPoints + 10; ++i)
        AddPoint(node, {{"x", YVariant(double(i) / (YEnvelope::MaxStoredPoints + 10))}});
    YEnvelope e;
    Load(e, node);
    EXPECT_EQ(e.GetPointCount(), YEnvelope::MaxStoredPoints);
}

TEST(YEnvelopeStore, StoredRangesAndPresetMapping)
{
    // Stored ranges are taken only when they are ranges.
    YEnvelope ranged;
    ranged.EnvelopeFlags |= YEnvelope::StoredRanges;
    YDataNode node;
    // MinX 2 above MaxX 1 is no range, so the x axis keeps 0..1. MinY -1 is judged separately
    // against the default MaxY and accepted.
    node.SetAttribute(YHashedString("MinX"), YVariant(2.0));
    node.SetAttribute(YHashedString("MaxX"), YVariant(1.0));
    node.SetAttribute(YHashedString("MinY"), YVariant(-1.0));
    Load(ranged, node);
    EXPECT_EQ(ranged.MinX, 0.0);
    EXPECT_EQ(ranged.MaxX, 1.0);
    EXPECT_EQ(ranged.MinY, -1.0);

    // A preset saved over 0..2 x -1..1 keeps its shape on 0..1 x 0..1; a zero-width
    // stored axis is left as it is.
    for (const bool zeroWidthY : {false, true})
    {
        YDataNode root(YString("Preset"));
        root.SetFlags(1);
        YDataNode* curve = root.AddSubItem(YString("Curve"));
        curve->SetAttribute(YHashedString("MaxX"), YVariant(2.0));
        curve->SetAttribute(YHashedString("MinY"), YVariant(zeroWidthY ? 1.0 : -1.0));
        // On the stored axes 0..2 and -1..1, x = 1 maps to 1 / 2 = 0.5 and y = 0 maps to (0 + 1) /
        // 2 = 0.5. With MinY at 1 the y axis has no width to divide by, so y stays 0 while x is
        // still mapped.
        AddPoint(*curve, {{"x", YVariant(1.0)}, {"y", YVariant(0.0)}});
        YEnvelope e;
        Load(e, *curve);
        ASSERT_EQ(e.GetPointCount(), 1);
        EXPECT_EQ(e.GetPoint(0).X, 0.5);
        EXPECT_EQ(e.GetPoint(0).Y, zeroWidthY ? 0.0 : 0.5);
    }
}
