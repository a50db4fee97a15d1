#include "editor/YGUIDescription.h"

#include "core/YException.h"
#include "data/YDataNode.h"

#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Message(const YException& e)
{
    return e.GetMessage().ToUtf8();
}
} // namespace

TEST(YGUIDescription, TypesAreFoundWithoutRegardToCaseAndUnknownOnesAreSkipped)
{
    const struct
    {
        const char* type;
        YElementType expected;
    } cases[] = {{"", YElementType::Knob},         {"Switch", YElementType::Switch}, {"XYPAD", YElementType::XYPad},
                 {"units", YElementType::Units},   {"tuner", YElementType::Tuner},   {"lock", YElementType::Lock},
                 {"dial", YElementType::None},     {"knob", YElementType::None}};
    for (const auto& c : cases)
        EXPECT_EQ(FindElementType(YString(c.type)), c.expected) << c.type;
    EXPECT_TRUE(TakesEmptyTarget(YElementType::Text));
    EXPECT_FALSE(TakesEmptyTarget(YElementType::Image));
}

TEST(YGUIDescription, TargetsAreNumbersWhenEveryCharacterIsADigitOrMinusElseActions)
{
    const struct
    {
        const char* text;
        YElementTarget::Kind kind;
        int32_t number;
        YEditorAction action;
    } cases[] = {{"3", YElementTarget::MultiParameter, 3, YEditorAction::Inert},
                 {"-3", YElementTarget::MultiParameter, -3, YEditorAction::Inert},
                 {"3a", YElementTarget::Action, 0, YEditorAction::Inert},
                 {"Undo", YElementTarget::Action, 0, YEditorAction::Undo},
                 {"copyab", YElementTarget::Action, 0, YEditorAction::CopyAB},
                 {"OVERSAMPLING", YElementTarget::Action, 0, YEditorAction::Oversampling},
                 {"gui", YElementTarget::Action, 0, YEditorAction::GUI},
                 {"", YElementTarget::Empty, 0, YEditorAction::Inert}};
    for (const auto& c : cases)
    {
        const YElementTarget target = YElementTarget::Parse(YString(c.text));
        EXPECT_EQ(target.kind, c.kind) << c.text;
        EXPECT_EQ(target.number, c.number) << c.text;
        EXPECT_EQ(target.action, c.action) << c.text;
    }
    EXPECT_FALSE(YElementTarget::Parse(YString("-3")).IsInRange(5));
    EXPECT_FALSE(YElementTarget::Parse(YString("0")).IsInRange(5));
    EXPECT_TRUE(YElementTarget::Parse(YString("5")).IsInRange(5));
    EXPECT_FALSE(YElementTarget::Parse(YString("6")).IsInRange(5));
}

TEST(YGUIDescription, ControlAttributesReadPairsFlagsAndAWrappingSortIndex)
{
    DescriptionFixture description;
    YControlAttributes first;
    first.Load(description.AddControl({{"pos", "100;20"}, {"sortindex", "200"}, {"static", "1"}, {"type", "Knob"}}));
    EXPECT_EQ(first.position, (YPoint{100, 20}));
    EXPECT_EQ(first.sortIndex, -56);
    EXPECT_TRUE(first.isStatic);
    EXPECT_FALSE(first.hasSize);
    EXPECT_EQ(first.type.ToUtf8(), "Knob");

    YControlAttributes second;
    second.Load(description.AddControl({{"pos", "100"}, {"size", "120;40"}, {"sortindex", "-1"}}));
    EXPECT_EQ(second.position, (YPoint{100, 0}));
    EXPECT_TRUE(second.hasSize);
    EXPECT_EQ(second.size, (YPoint{120, 40}));
    EXPECT_EQ(second.sortIndex, -1);

    YControlAttributes bare;
    bare.Load(description.AddControl({}));
    EXPECT_EQ(bare.position, (YPoint{0, 0}));
    EXPECT_TRUE(bare.target.IsEmpty());
}

TEST(YGUIDescription, VariantsAreChosenByTheStoredIndexModuloAGUICountOfAtLeastOne)
{
    DescriptionFixture description;
    SetAttributes(description.root, {{"GUICount", "2"}, {"ResizingBorderSize", "250"}});
    YDataNode& gui1 = SetAttributes(*description.root.AddSubItem(YString("gui1")),
                                    {{"Background", "wide"}, {"BottomColor", "102030"}, {"AllowEnlarging", "0"}});
    const int32_t count = ReadGUICount(description.root);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ChooseGUIIndex(5, count), 1);
    EXPECT_EQ(ChooseGUIIndex(-1, count), 1);
    EXPECT_EQ(FindGUIVariant(description.root, 1), &gui1);
    EXPECT_EQ(FindGUIVariant(description.root, 0), nullptr);
    int8_t border = 0;
    ASSERT_TRUE(ReadResizingBorderSize(description.root, border));
    EXPECT_EQ(border, -6);

    YGUIWindowAttributes window;
    window.Load(gui1);
    EXPECT_EQ(window.background.ToUtf8(), "wide");
    EXPECT_EQ(window.bottomColor, YColor::FromRGBA(0x10, 0x20, 0x30));
    EXPECT_FALSE(window.allowEnlarging);
    YGUIWindowAttributes defaults;
    defaults.Load(description.root);
    EXPECT_EQ(defaults.background.ToUtf8(), "plugin");
    EXPECT_TRUE(defaults.allowEnlarging);
    EXPECT_FALSE(defaults.allowCentering);
    EXPECT_EQ(defaults.bottomColor, YColor());

    for (const char* bad : {"0", "-3", "x"})
    {
        SetAttributes(description.root, {{"GUICount", bad}});
        EXPECT_EQ(ReadGUICount(description.root), 1) << bad;
    }
}

TEST(YGUIDescription, MessagesCarryTheirArguments)
{
    EXPECT_EQ(Message(YGUIMessages::NoTarget(YPoint{12, 7})), "Control at position 12,7 has no target.");
    EXPECT_EQ(Message(YGUIMessages::MultiParameterOutOfRange(-3, 5, YString("-3"))),
              "Control attached to multiparameter -4 by specifying '-3' (mp count is 5).");
    EXPECT_EQ(Message(YGUIMessages::XYPadOutOfRange(9, 5, YString("9"))),
              "XY pad attached to multiparameter 8 by specifying '9' (mp count is 5).");
    EXPECT_EQ(Message(YGUIMessages::EnableParamOutOfRange(7, 5)), "Control attached to multiparameter 6 (mp count is 5).");
    EXPECT_EQ(Message(YGUIMessages::InvalidLockNumber(0)), "Invalid lock multiparameter number 0.");
    EXPECT_EQ(Message(YGUIMessages::ControlError(YString("4"), YString("slider"), YString("No images."))),
              "Error loading control 4 of type slider.\n\nError: No images.");
    EXPECT_EQ(Message(YGUIMessages::MainImageMissing()), "Main image is not available.");
    EXPECT_EQ(Message(YGUIMessages::LockWithoutTargets()), "Lock doesn't have any targets.");
}
