/*
 * Checks how a value control restores and stores its state and how a description binds values to
 * it. The state tests load XML or a data node into the control and read the outcome from the bound
 * values, while log counts restores and change notifications. The description tests depend on the
 * creator the fixture registers, which the control finds by the type attribute of the element.
 */
#include "controls/YValueControl.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "gui/YControlFactory.h"

#include "TreeTestSupport.h"
#include "ValueControlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// The value type the description tests register: a double value read from its element.
class DoubleCreator : public YValueCreator
{
public:
    // This name is matched with the type attribute without regard to case: the description test
    // also finds it as "TESTDOUBLE".
    DoubleCreator() : YValueCreator(YString("testdouble")) {}
    std::unique_ptr<YValueObject> Create(YDataNode& element) override
    {
        auto made = std::make_unique<YValueParameter>(YValueRef<double>(0.0), 0.0, 1.0);
        // The range 0 to 1 is only a start: LoadDescription takes over the limits and the value of
        // the element, so 4 in 0 .. 10 reads back as 0.4 normalized.
        made->LoadDescription(element);
        return made;
    }
};

struct ValueState : ::testing::Test, ValueControlFixture
{
    // The factory is shared by the whole process, so the destructor has to take the creator out
    // again or it would stay registered for later tests.
    ValueState() { YControlFactory::Get().RegisterValue(std::make_unique<DoubleCreator>()); }
    ~ValueState() override { YControlFactory::Get().UnregisterValue(YString("testdouble")); }
};
} // namespace

// Loading clamps the index to 0 .. count - 1. Text that is no number ends at 0 too, not at the
// index held before.
TEST_F(ValueState, SelectedChoosesAnItemHeldToTheList)
{
    TestListValue<> list({"Low", "Mid", "High"});
    control->SetValueObject(&list.value, false);
    const struct
    {
        const char* state;
        int32_t index;
    } cases[] = {{R"(<S selected="2"/>)", 2},   // the third item
                 {R"(<S selected="99"/>)", 2},  // past the end: the last
                 {R"(<S selected="-4"/>)", 0},
                 {R"(<S selected="x"/>)", 0}};
    for (const auto& c : cases)
    {
        // Index 1 is none of the expected results, so a load that leaves the list alone fails in
        // each case.
        list.value.SetIndex(1);
        control->LoadState(*ParseXml(c.state));
        EXPECT_EQ(list.value.GetIndex(), c.index) << c.state;
    }
    EXPECT_EQ(log.loads, 4);
    EXPECT_EQ(log.changes, 0) << "loading state never notifies";

    TestListValue<> single({"Only"});
    control->SetValueObject(&single.value, false);
    control->LoadState(*ParseXml(R"(<S selected="5"/>)"));
    EXPECT_EQ(single.value.GetIndex(), 0);
    // Going back to gain also ends the control's use of the two local lists before they are
    // destroyed.
    control->SetValueObject(&gain, false);
    gain.SetValue(0.5);
    control->LoadState(*ParseXml(R"(<S selected="1"/>)"));
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.5) << "a continuous value has no items to select";
}

TEST_F(ValueState, ValuesRoundTripThroughValueAndMaxValue)
{
    YValueParameter top{YValueRef<double>(1.0), 0.0, 1.0};
    control->SetMaxValueObject(&top, false);
    gain.SetValue(0.25);
    top.SetValue(0.75);
    YDataNode stored(YString("Gain"));
    EXPECT_TRUE(control->StoreState(stored));
    ASSERT_NE(stored.FindSubItem(YString("Value")), nullptr);
    ASSERT_NE(stored.FindSubItem(YString("MaxValue")), nullptr);
    // Both values are moved away first, so 0.25 and 0.75 can only come from the stored node.
    gain.SetValue(0.0);
    top.SetValue(0.0);
    control->LoadState(stored);
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.25);
    EXPECT_DOUBLE_EQ(top.GetValue(), 0.75);

    // Values at their defaults store nothing: no empty subitems are left.
    gain.ResetToDefault();
    control->SetMaxValueObject(nullptr, false);
    YDataNode empty(YString("Gain"));
    control->StoreState(empty);
    EXPECT_EQ(empty.FindSubItem(YString("Value")), nullptr);
    EXPECT_EQ(empty.FindSubItem(YString("MaxValue")), nullptr);
}

// NaN fails every comparison, so a plain clamp could let it through; here it ends at 0, not at the
// 0.3 set before the load.
TEST_F(ValueState, StoredValuesOutsideTheRangeOrNoNumbersAreHeldToIt)
{
    const struct
    {
        const char* state;
        double value;
    } cases[] = {{R"(<S><Value value="7"/></S>)", 1.0},
                 {R"(<S><Value value="-7"/></S>)", 0.0},
                 {R"(<S><Value value="nan"/></S>)", 0.0},
                 {R"(<S value="0.5"/>)", 0.5}}; // without "Value" the node itself
    for (const auto& c : cases)
    {
        gain.SetValue(0.3);
        control->LoadState(*ParseXml(c.state));
        EXPECT_TRUE(std::isfinite(gain.GetValue())) << c.state;
        EXPECT_DOUBLE_EQ(gain.GetValue(), c.value) << c.state;
    }
}

TEST_F(ValueState, DefaultStateResetsBothValuesAndTellsTheRestore)
{
    YValueParameter top{YValueRef<double>(1.0), 0.0, 1.0};
    control->SetMaxValueObject(&top, false);
    gain.SetValue(0.6);
    top.SetValue(0.7);
    control->LoadDefaultState();
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(top.GetValue(), 1.0);
    // Two values are reset, yet the restore is told once.
    EXPECT_EQ(log.loads, 1);
}

TEST_F(ValueState, DescriptionElementsBindOwnedValues)
{
    auto description = ParseXml(R"(<valuecontrol><value type="testdouble" min="0" max="10" value="4"/>
        <maxvalue type="TESTDOUBLE" min="0" max="10" value="40"/></valuecontrol>)");
    control->LoadProperties(*description);
    ASSERT_NE(control->GetValueObject(), &gain);
    ASSERT_NE(control->GetValueObject(), nullptr);
    ASSERT_NE(control->GetMaxValueObject(), nullptr);
    EXPECT_TRUE(control->HasValueFlag(YValueControl::OwnsValue));
    EXPECT_TRUE(control->HasValueFlag(YValueControl::OwnsMaxValue));
    // The element's 4 in 0 .. 10 gives 0.4, while 40 is clamped to 10 and gives 1.0.
    EXPECT_DOUBLE_EQ(control->GetValueObject()->GetNormalized(), 0.4);
    EXPECT_DOUBLE_EQ(control->GetMaxValueObject()->GetNormalized(), 1.0) << "held to the range";

    // Without the elements the bindings stay.
    YValueObject* bound = control->GetValueObject();
    control->LoadProperties(*ParseXml("<valuecontrol/>"));
    EXPECT_EQ(control->GetValueObject(), bound);
}

TEST_F(ValueState, AValueElementWithoutTypeFailsWithTheRequiredAttributeMessage)
{
    try
    {
        control->LoadProperties(*ParseXml(R"(<valuecontrol><value min="0"/></valuecontrol>)"));
        // FAIL returns from the test at once, so the check after the catch is reached only when
        // the exception was thrown. The exception has to come before the control lets go of its
        // present value, or a bad description would leave it unbound.
        FAIL() << "no exception";
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage().ToUtf8(), "Could not find required attribute (type).");
    }
    EXPECT_EQ(control->GetValueObject(), &gain) << "the binding is kept";
}
