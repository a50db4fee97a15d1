/*
 * Checks the help that a graph editor stores into a data node. The name, the description and the
 * info text are attributes of the node, while the usage lines are sub items. The info starts with
 * the editor's own help text and goes on with a section from each layer that is both visible and
 * editable.
 */
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"

#include "data/YDataNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr YHashedString InfoKey = YHashedString::Constant("info");

std::string Info(YDataNode& node) { return node.GetAttributeText(InfoKey, YString()).ToUtf8(); }

// Collects the usage lines in their stored order and passes over sub items of other names.
std::vector<std::string> Items(YDataNode& node)
{
    std::vector<std::string> items;
    for (YDataNode* item = node.GetFirstSubItem(); item; item = item->GetNext())
        if (item->GetName() == YString("controlitem"))
            items.push_back(item->GetValue().ToText().ToUtf8());
    return items;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search resumes one character after the last match, so overlapping matches would count
    // separately.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST(YGraphEditorHelp, TheZoomersShownGiveFourOneOrNoUsageLines)
{
    struct Case
    {
        bool x, y;
        // Not a sum over the zoomers: one alone gives a single line, on either axis, but both
        // together give four.
        size_t items;
    } cases[] = {{true, true, 4}, {true, false, 1}, {false, true, 1}, {false, false, 0}};
    for (const Case& c : cases)
    {
        YGraphEditor editor(nullptr, YString("Graph"));
        editor.SetOption(YGraphEditor::ShowZoomerX, c.x);
        editor.SetOption(YGraphEditor::ShowZoomerY, c.y);
        // A new node for each case, so that lines from an earlier case can't add to the count.
        YDataNode help;
        editor.StoreHelpInfo(help);
        EXPECT_EQ(help.GetAttributeText(YHashedString::Constant("controlname"), YString()).ToUtf8(), "Graph editor");
        EXPECT_EQ(help.GetAttributeText(YHashedString::Constant("control"), YString()).ToUtf8(),
                  "Graph editor will show and edit one or more graphs.");
        const auto items = Items(help);
        EXPECT_EQ(items.size(), c.items) << c.x << c.y;
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (!items.empty())
            EXPECT_EQ(items[0].rfind("<control>Zoomers</control> below", 0), 0u);
    }
}

TEST(YGraphEditorHelp, VisibleEditableEnvelopeLayersAppendTheirSectionsToTheInfo)
{
    YGraphEditor editor(nullptr, YString("Graph"));
    editor.SetHelp(YString("<name>Graph editor</name> lets you edit the envelope graph."));
    YEnvelopeGraph first, second, hidden;
    editor.AddGraph(&first);
    editor.AddGraph(&second);
    editor.AddGraph(&hidden);
    // Hidden but still editable, so visibility alone keeps its section out.
    hidden.SetFlag(YGraphLayer::Visible, false);

    YDataNode help;
    editor.StoreHelpInfo(help);
    const std::string info = Info(help);
    const std::string section =
        "<header1>Envelope graph</header1>Envelope graph provides an extremely advanced way to edit any kind of shape";
    // The first section follows the editor's own text directly, with nothing in between.
    ASSERT_EQ(info.rfind("<name>Graph editor</name> lets you edit the envelope graph.<header1>", 0), 0u);
    EXPECT_EQ(Count(info, section), 2u) << "two visible layers, the hidden one not asked";
    // Each section lists six entries, so two layers give 12; the hidden one would raise this to
    // 18.
    EXPECT_EQ(Count(info, "<li>"), 12u);
    EXPECT_EQ(Count(info, "</li>"), 12u);
    EXPECT_NE(info.find("<li><control>Ctrl+A</control> selects all points. <control>Delete</control> deletes all "
                        "selected points.</li>"),
              std::string::npos);

    // Both layers stay visible, so only the lost editability removes their sections and leaves the
    // editor's own text.
    first.SetEditable(false);
    second.SetEditable(false);
    YDataNode plain;
    editor.StoreHelpInfo(plain);
    EXPECT_EQ(Info(plain), "<name>Graph editor</name> lets you edit the envelope graph.");
}
