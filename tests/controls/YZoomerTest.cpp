#include "controls/YZoomer.h"

#include "controls/YButton.h"
#include "controls/YScrollBar.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YAlphaMask.h"

#include "ButtonTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

std::unique_ptr<YDataNode> Element(std::initializer_list<std::pair<const char*, YVariant>> attributes)
{
    auto node = std::make_unique<YDataNode>(YString("zoomer"));
    for (const auto& [key, value] : attributes)
        node->SetAttribute(YHashedString(YString(key)), value);
    return node;
}

// Counts the zoomer's OnChange runs as they happen.
struct ChangeCount : YEventSubscriber
{
    void Watch(YControl& control) { control.OnChange.Subscribe(this, &ChangeCount::Changed); }
    void Changed(YControlEventArgs& /*args*/) { ++count; }
    int32_t count = 0;
};

// The recording style with a square icon of 10 x 10 for every standard icon.
class ZoomerStyle : public RecordingStyle
{
public:
    ZoomerStyle()
    {
        icon.SetSize(10, 10);
        icon.Fill(255);
    }
    YAlphaMask* GetStdBitmap(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return &icon; }

private:
    YAlphaMask icon;
};

// A horizontal zoomer over 0 .. 1 with all four buttons in a fixed cell of a window on
// the in-memory layer.
struct ZoomerTest : ButtonFixture
{
    YZoomer& Make(double min = 0, double max = 1, double minimalSize = 1e-8)
    {
        zoomer = &Add<YZoomer>(YRect{0, 0, 299, 19}, "Zoomer", YScrollBar::Horizontal, min, max, YZoomer::AllButtons,
                               minimalSize);
        changes.Watch(*zoomer);
        return *zoomer;
    }
    bool Enabled(int32_t bit) const { return zoomer->GetButton(bit)->IsEnabled(); }
    YScrollBar& Bar() const { return *zoomer->GetScrollBar(); }
    double Position() const { return zoomer->Position().Get(); }
    double Size() const { return zoomer->Size().Get(); }

    YZoomer* zoomer = nullptr;
    ChangeCount changes;
};
} // namespace

struct StepCase
{
    const char* name;
    void (*step)(YZoomer&);
    double size;
    double position;
};

// One zoom-in step shows 80 % about the centre, one zoom-out step 125 %, clamped; the
// steps at a value keep it in place.
TEST_F(ZoomerTest, ZoomStepsKeepTheCentreOrThePoint)
{
    const StepCase cases[] = {
        {"in", [](YZoomer& z) { z.ZoomIn(true, false); }, 0.8, 0.1},
        {"in, out", [](YZoomer& z) { z.ZoomIn(true, false), z.ZoomOut(true, false); }, 1.0, 0.0},
        {"in at 0.2", [](YZoomer& z) { z.ZoomInAt(0.2, true, false); }, 0.8, 0.04},
        {"in twice at 0.2, out at 0.2", [](YZoomer& z) { z.ZoomInAt(0.2, true, false), z.ZoomInAt(0.2, true, false),
                                                          z.ZoomOutAt(0.2, true, false); },
         0.8, 0.04},
        {"out from the whole range", [](YZoomer& z) { z.ZoomOut(true, false); }, 1.0, 0.0},
    };
    Make();
    for (const StepCase& c : cases)
    {
        zoomer->SetRange(0, 1, 0, 1, false);
        changes.count = 0;
        c.step(*zoomer);
        EXPECT_NEAR(Size(), c.size, 1e-12) << c.name;
        EXPECT_NEAR(Position(), c.position, 1e-12) << c.name;
        EXPECT_GE(changes.count, 1) << c.name << ": every step notifies at once";
    }
}

// The whole range 0 .. 1 with a minimal size of 1e-8: the bar's page is 1073741823 of its
// 2^30 units, so it stays enabled; only zoom-in and lock can act.
TEST_F(ZoomerTest, TheWholeRangeLeavesTheBarOneUnitToMove)
{
    Make();
    EXPECT_EQ(Bar().minimum, 0);
    EXPECT_EQ(Bar().maximum, YZoomer::BarMaximum);
    EXPECT_EQ(Bar().page, 1073741823);
    EXPECT_TRUE(Bar().IsEnabled());
    EXPECT_TRUE(Enabled(YZoomer::ZoomInButton));
    EXPECT_TRUE(Enabled(YZoomer::ZoomLockButton));
    EXPECT_FALSE(Enabled(YZoomer::ZoomOutButton));
    EXPECT_FALSE(Enabled(YZoomer::ZoomDefaultButton));

    // Range 2 .. 4 with the second half in view: the thumb starts in the middle.
    zoomer->SetRange(2, 4, 3, 1, false);
    EXPECT_EQ(Bar().position, 536870911);
    EXPECT_EQ(Bar().page, 536870912);
    EXPECT_TRUE(Enabled(YZoomer::ZoomOutButton));

    // A minimal size far beyond the range: the page is all 2^30 units, the bar disabled.
    YZoomer wide(&window, YString("Wide"), YScrollBar::Vertical, 0, 1, 0, 1e30);
    EXPECT_DOUBLE_EQ(wide.Size().Get(), 1e30);
    EXPECT_EQ(wide.GetScrollBar()->page, YZoomer::BarUnits);
    EXPECT_FALSE(wide.GetScrollBar()->IsEnabled());
    EXPECT_TRUE(wide.GetScrollBar()->IsVertical());
}

// Dragging the bar to its end with half the range in view ends the view at the range's
// end and notifies; the wheel's steps move it back one line step at a time.
TEST_F(ZoomerTest, TheBarMovesTheView)
{
    Make();
    zoomer->SetRange(0, 1, 0, 0.5, false);
    ASSERT_EQ(Bar().page, 536870912);
    changes.count = 0;
    Bar().SetPosition(YZoomer::BarMaximum, true);
    EXPECT_DOUBLE_EQ(Position(), 0.5);
    EXPECT_EQ(changes.count, 1);

    const int32_t end = Bar().position;
    zoomer->Scroll(2, true);
    EXPECT_EQ(Bar().position, end - 2 * Bar().GetLineStep());
    EXPECT_NEAR(Position(), 0.5 - 2.0 * Bar().GetLineStep() / YZoomer::BarMaximum, 1e-9);
    EXPECT_EQ(changes.count, 3);
    zoomer->Scroll(-1000, true);
    EXPECT_DOUBLE_EQ(Position(), 0.5) << "back at the end, where the steps stop";

    // The lock freezes the zoom, not the position.
    zoomer->SetLockBinding(YValueBinding<bool>(true), false);
    zoomer->Scroll(1000, true);
    EXPECT_DOUBLE_EQ(Position(), 0.0);
}

// With the lock on a step changes nothing unless forced; forced, it zooms and the three
// zoom buttons stay disabled.
TEST_F(ZoomerTest, TheLockStopsZoomStepsUnlessForced)
{
    Make();
    bool locked = false;
    zoomer->SetLockBinding(YValueBinding<bool>::Bind(&locked), false);
    locked = true;
    zoomer->Synchronise(false);
    EXPECT_TRUE(zoomer->GetButton(YZoomer::ZoomLockButton)->IsOn()) << "the button shows the bound lock";
    for (void (*step)(YZoomer&) : {+[](YZoomer& z) { z.ZoomIn(true, false); },
                                   +[](YZoomer& z) { z.ZoomInAt(0.5, true, false); },
                                   +[](YZoomer& z) { z.ZoomToDefault(); }})
    {
        zoomer->SetRange(0, 1, 0.2, 0.5, false);
        step(*zoomer);
        EXPECT_DOUBLE_EQ(Size(), 0.5);
        EXPECT_DOUBLE_EQ(Position(), 0.2);
    }
    zoomer->ZoomIn(true, true);
    EXPECT_DOUBLE_EQ(Size(), 0.4);
    for (int32_t bit : {YZoomer::ZoomInButton, YZoomer::ZoomOutButton, YZoomer::ZoomDefaultButton})
        EXPECT_FALSE(Enabled(bit)) << bit;
    EXPECT_TRUE(Enabled(YZoomer::ZoomLockButton));
}

// The buttons act through their posted clicks: zoom in, zoom to the whole range, and the
// lock toggled through its binding, which disables the zoom buttons.
TEST_F(ZoomerTest, ButtonsZoomAndLock)
{
    Make();
    ZoomerStyle look;
    Open(window, &look);
    YButton& in = *zoomer->GetButton(YZoomer::ZoomInButton);
    ASSERT_GT(in.GetWidth(), 0);
    ASSERT_GT(in.GetHeight(), 0);
    ClickOn(in);
    RunPosted();
    EXPECT_DOUBLE_EQ(Size(), 0.8);
    ClickOn(*zoomer->GetButton(YZoomer::ZoomDefaultButton));
    RunPosted();
    EXPECT_DOUBLE_EQ(Size(), 1.0);

    ClickOn(*zoomer->GetButton(YZoomer::ZoomLockButton));
    RunPosted();
    EXPECT_TRUE(zoomer->IsLocked());
    EXPECT_FALSE(Enabled(YZoomer::ZoomInButton));
    ClickOn(in);
    RunPosted();
    EXPECT_DOUBLE_EQ(Size(), 1.0);
}

// Handed to events, a step lets the subscriber choose the size and keeps the centre; the
// steps at a value run only the event.
TEST_F(ZoomerTest, StepsHandedToEventsKeepTheCentre)
{
    struct Halver : YEventSubscriber
    {
        void Halve(YControlEventArgs& args)
        {
            static_cast<YZoomer*>(args.Control)->Size().Set(0.5);
            ++runs;
        }
        int32_t runs = 0;
    } halver;
    Make();
    zoomer->SetZoomerFlags(YZoomer::ZoomStepsToEvents);
    zoomer->OnZoomIn.Subscribe(&halver, &Halver::Halve);
    zoomer->ZoomIn(true, false);
    EXPECT_EQ(halver.runs, 1);
    EXPECT_DOUBLE_EQ(Size(), 0.5);
    EXPECT_DOUBLE_EQ(Position(), 0.25);
    zoomer->Size().Set(1.0);
    zoomer->ZoomInAt(0.9, true, false);
    EXPECT_EQ(halver.runs, 2);
    EXPECT_DOUBLE_EQ(Size(), 0.5) << "no synchronisation";
    EXPECT_DOUBLE_EQ(Position(), 0.25);
}

// ---------------------------------------------------------------------------------------
// Description, help and state

// The description's values, a horizontal bar and all four buttons whatever it says; the
// lock button is a switch.
TEST_F(ZoomerTest, ADescriptionMakesTheBarAndAllButtons)
{
    YZoomer described(&window, YString("Z"));
    EXPECT_EQ(described.GetScrollBar(), nullptr);
    described.LoadProperties(*Element({{"vertical", YVariant(false)},
                                       {"mmin", YVariant(-1.0)},
                                       {"mmax", YVariant(1.0)},
                                       {"minpagesize", YVariant(0.5)},
                                       {"pagesize", YVariant(0.25)},
                                       {"position", YVariant(0.6)}}));
    ASSERT_NE(described.GetScrollBar(), nullptr);
    EXPECT_FALSE(described.GetScrollBar()->IsVertical());
    EXPECT_EQ(described.GetClientLayoutControl(), described.GetScrollBar());
    std::vector<std::string> identifiers;
    for (YControl* child : described.GetChildren())
        identifiers.push_back(child->GetIdentifier().ToUtf8());
    EXPECT_EQ(identifiers, (std::vector<std::string>{"ScrollBar", "ZoomDefault", "ZoomOut", "ZoomIn", "ZoomLock"}));
    EXPECT_TRUE(described.GetButton(YZoomer::ZoomLockButton)->IsSwitchable());
    EXPECT_DOUBLE_EQ(described.GetMin(), -1.0);
    EXPECT_DOUBLE_EQ(described.Size().Get(), 0.5) << "at least the minimal size";
    EXPECT_DOUBLE_EQ(described.Position().Get(), 0.5) << "the view ends at the range's end";
    EXPECT_EQ(described.GetLayouts().GetCount(), 4);

    // Values that are no range or no size leave what there is.
    YZoomer bad(&window, YString("B"));
    bad.LoadProperties(*Element({{"mmin", YVariant(NaN)},
                                 {"mmax", YVariant(-Infinity)},
                                 {"minpagesize", YVariant(-2.0)},
                                 {"pagesize", YVariant(Infinity)},
                                 {"position", YVariant(NaN)}}));
    EXPECT_TRUE(bad.GetScrollBar()->IsVertical());
    EXPECT_DOUBLE_EQ(bad.GetMin(), 0.0);
    EXPECT_DOUBLE_EQ(bad.GetMax(), 1.0);
    EXPECT_DOUBLE_EQ(bad.GetMinimalSize(), 0.1);
    EXPECT_DOUBLE_EQ(bad.Size().Get(), 1.0);
    EXPECT_DOUBLE_EQ(bad.Position().Get(), 0.0);
}

TEST_F(ZoomerTest, HelpNamesTheFourButtons)
{
    Make();
    YDataNode node(YString("help"));
    zoomer->StoreHelpInfo(node);
    EXPECT_EQ(node.GetAttributeText(YHashedString(YString("controlname")), YString()).ToUtf8(), "Zoomer");
    EXPECT_EQ(node.GetAttributeText(YHashedString(YString("control")), YString()).ToUtf8(),
              "Zoomer provides a simple way to zoom and move in an enlargeable view. ");
    std::vector<std::string> lines;
    for (const YDataNode* item = node.GetFirstSubItem(); item; item = item->GetNext())
        lines.push_back(item->GetValue().ToText().ToUtf8());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "<control><img icon=zoomin> Plus button</control> zooms-in.");
    EXPECT_EQ(lines[3], "<control><img icon=lock> Lock button</control> locks the zoom ratio.");
}

// The state keeps "mmin", "mmax", "pos" and "pagesize"; read back it is synchronised
// without notifying.
TEST_F(ZoomerTest, StateKeepsTheRangeAndTheView)
{
    Make(-2, 6);
    zoomer->SetRange(-2, 6, 1, 2, false);
    YDataNode node(YString("Zoomer"));
    EXPECT_TRUE(zoomer->StoreState(node));
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, double>>{{"mmin", -2}, {"mmax", 6}, {"pos", 1}, {"pagesize", 2}})
    {
        const YDataNode::Attribute* attribute = node.GetAttributes().Find(YHashedString(YString(key)));
        ASSERT_NE(attribute, nullptr) << key;
        EXPECT_DOUBLE_EQ(attribute->Value.ToDouble(), value) << key;
    }
    YZoomer other(&window, YString("Other"), YScrollBar::Horizontal, 0, 1, YZoomer::AllButtons, 0.01);
    ChangeCount otherChanges;
    otherChanges.Watch(other);
    other.LoadState(node);
    EXPECT_DOUBLE_EQ(other.GetMin(), -2.0);
    EXPECT_DOUBLE_EQ(other.GetMax(), 6.0);
    EXPECT_DOUBLE_EQ(other.Position().Get(), 1.0);
    EXPECT_DOUBLE_EQ(other.Size().Get(), 2.0);
    EXPECT_EQ(other.GetScrollBar()->page, 268435456);
    EXPECT_EQ(otherChanges.count, 0);
}

struct StateCase
{
    const char* name;
    double min;
    double max;
    double position;
    double size;
};

// Stored values that are not finite, a negative size and a maximum below the minimum are
// refused; the view stays consistent.
TEST_F(ZoomerTest, StateRefusesValuesThatAreNoRange)
{
    const StateCase cases[] = {
        {"NaN everywhere", NaN, NaN, NaN, NaN},
        {"infinite ends and size", -Infinity, Infinity, 0.5, Infinity},
        {"negative size", 0, 1, 0.25, -0.5},
        {"maximum below the minimum", 5, 1, 0.25, 0.5},
        {"a range too long for a double", -1.7e308, 1.7e308, 0, 0.5},
    };
    Make();
    for (const StateCase& c : cases)
    {
        zoomer->SetRange(0, 1, 0.25, 0.5, false);
        YDataNode node(YString("Zoomer"));
        node.SetAttribute(YHashedString(YString("mmin")), YVariant(c.min));
        node.SetAttribute(YHashedString(YString("mmax")), YVariant(c.max));
        node.SetAttribute(YHashedString(YString("pos")), YVariant(c.position));
        node.SetAttribute(YHashedString(YString("pagesize")), YVariant(c.size));
        zoomer->LoadState(node);
        EXPECT_DOUBLE_EQ(zoomer->GetMin(), 0.0) << c.name;
        EXPECT_DOUBLE_EQ(zoomer->GetMax(), 1.0) << c.name;
        EXPECT_DOUBLE_EQ(Size(), 0.5) << c.name;
        EXPECT_GE(Position(), 0.0) << c.name;
        EXPECT_LE(Position() + Size(), 1.0) << c.name;
        EXPECT_GE(Bar().position, 0) << c.name;
        EXPECT_LE(int64_t(Bar().position) + Bar().page, int64_t(YZoomer::BarUnits)) << c.name;
    }

    // A bound size holding NaN is taken as the whole range.
    double outside = NaN;
    zoomer->Size().Assign(YValueBinding<double>::Bind(&outside));
    zoomer->Synchronise(false);
    EXPECT_DOUBLE_EQ(outside, 1.0);
}
