#include "guidesc/YControlStructure.h"

#include "data/YDataNode.h"
#include "data/YFile.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

std::string Attribute(const YDataNode& node, const char* key)
{
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(YHashedString(YString(key)));
    return attribute ? attribute->Value.ToText().ToUtf8() : "(none)";
}

std::vector<std::string> SubItems(const YDataNode& node)
{
    std::vector<std::string> items;
    for (const YDataNode* item = node.GetFirstSubItem(); item; item = item->GetNext())
        items.push_back(item->GetName().ToUtf8() + ":" + item->GetValue().ToText().ToUtf8());
    return items;
}

// A window root with a shown, sized panel holding three children in one layout.
class ControlStructure : public ::testing::Test
{
protected:
    ControlStructure()
    {
        window.SetSize(300, 200);
        panel->SetPosition(12, -3);
        panel->SetSize(100, 50);
        panel->SetWindowPosition(12, 7);
        YLayout& layout = YLayout::Create<YLayout>(*panel);
        for (YControl* child : {a, b, c})
            layout.Add(*child);
    }
    // The record of one control (the node stays with the fixture).
    const YDataNode& Write(YControl& control)
    {
        records.push_back(std::make_unique<YDataNode>(YString("ControlStructure")));
        YControlStructure::WriteControlStructure(control, *records.back());
        return *records.back();
    }

    std::vector<std::unique_ptr<YDataNode>> records;

    YControl window{nullptr, YString("W")};
    YControl* panel = new YControl(&window, YString("panel"));
    YControl* a = new YControl(panel, YString("a"));
    YControl* b = new YControl(panel, YString("b"));
    YControl* c = new YControl(panel, YString("c"));
};
} // namespace

TEST_F(ControlStructure, ARecordHoldsTheAlwaysWrittenKeysAndOnlyTheDifferingSwitches)
{
    panel->SetFlag(Flag::Plastic, true);
    panel->SetFlag(Flag::ShowSubControlHelp, false);
    const YDataNode& node = Write(*panel);
    EXPECT_EQ(Attribute(node, "ID"), "panel");
    EXPECT_EQ(Attribute(node, "SUBCONTROLS"), "3");
    EXPECT_EQ(Attribute(node, "Visible"), "(none)") << "shown with a size";
    EXPECT_EQ(Attribute(node, "Plastic"), "1");
    EXPECT_EQ(Attribute(node, "ShowSubControlHelp"), "0");
    for (const char* absent : {"VisibleControl", "Enabled", "UseParentHelp", "HelpRoot", "EnabledSubControls",
                               "Collapsed", "ClientLayout"})
        EXPECT_EQ(Attribute(node, absent), "(none)") << absent;
    EXPECT_EQ(Attribute(node, "ResizableX"), "0") << "a plain layout reports no plastic axis";
    EXPECT_EQ(Attribute(node, "ResizableY"), "0");
    EXPECT_EQ(Attribute(node, "Pos"), "12,-3");
    EXPECT_EQ(Attribute(node, "Size"), "100,50");
    EXPECT_EQ(Attribute(node, "TotalPos"), "12,7");
    EXPECT_EQ(Attribute(node, "LayoutRatio"), "100,100");
    EXPECT_EQ(Attribute(node, "MinSize"), "0,0");
    EXPECT_EQ(SubItems(node), (std::vector<std::string>{"layout:a, b, c, ", "control:", "control:", "control:"}));
    EXPECT_EQ(Attribute(*node.GetLastSubItem(), "ID"), "c");
}

TEST_F(ControlStructure, UnsizedOrHiddenAncestorsMakeAControlNotShown)
{
    // a was never laid out: size 0, though its visible switch is on.
    const YDataNode& unsized = Write(*a);
    EXPECT_EQ(Attribute(unsized, "Visible"), "0");
    EXPECT_EQ(Attribute(unsized, "VisibleControl"), "(none)");
    EXPECT_EQ(Attribute(unsized, "SUBCONTROLS"), "0");
    EXPECT_TRUE(SubItems(unsized).empty());

    b->SetSize(10, 10);
    panel->SetVisible(false);
    EXPECT_EQ(Attribute(Write(*b), "Visible"), "0") << "its parent is hidden";
    EXPECT_EQ(Attribute(Write(*b), "VisibleControl"), "(none)");
    EXPECT_EQ(Attribute(Write(*panel), "VisibleControl"), "0");

    panel->SetEnabled(false);
    EXPECT_EQ(Attribute(Write(*panel), "Enabled"), "0");
}

TEST_F(ControlStructure, ACollapsedControlGivesItsCollapsedSizeAndTheClientLayoutIsNamed)
{
    panel->SetSize(200, 80);
    panel->SetCollapsedSize(120, 20);
    panel->SetCollapsed(true);
    panel->SetClientLayoutControl(b);
    const YDataNode& node = Write(*panel);
    EXPECT_EQ(Attribute(node, "Collapsed"), "1");
    EXPECT_EQ(Attribute(node, "Size"), "200,20");
    EXPECT_EQ(Attribute(node, "ClientLayout"), "b");
}

TEST_F(ControlStructure, TheInstalledWriterDumpsTheWindowToItsFile)
{
    YControlStructure::Install();
    const YString path = window.GetControlStructurePath();
    ASSERT_TRUE(window.SaveControlStructure());
    YControl::SetStructureWriter(nullptr);
    YDataNode written;
    written.LoadFromFile(path);
    YFile::DeleteFile(path);
    EXPECT_EQ(written.GetName().ToUtf8(), "ControlStructure");
    EXPECT_EQ(Attribute(written, "ID"), "W");
    EXPECT_EQ(Attribute(written, "SUBCONTROLS"), "4");
    ASSERT_EQ(SubItems(written).size(), 1u);
    const YDataNode& panelRecord = *written.GetFirstSubItem();
    EXPECT_EQ(Attribute(panelRecord, "ID"), "panel");
    EXPECT_EQ(SubItems(panelRecord).front(), "layout:a, b, c, ");
}
