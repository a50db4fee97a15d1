#pragma once

#include "controls/YTreeControl.h"
#include "core/YEventDispatcher.h"
#include "core/YEventSubscriber.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"

#include "ButtonTestSupport.h"
#include "TreeTestStyle.h"

#include <memory>
#include <string>
#include <vector>

// A data tree read from XML text (the root element becomes the node).
inline std::unique_ptr<YDataNode> ParseXml(const std::string& xml)
{
    YMemoryStream stream;
    stream.AttachBuffer(xml.data(), int64_t(xml.size()));
    auto node = std::make_unique<YDataNode>();
    node->LoadXML(stream);
    return node;
}

// The XML text of a data tree without its declaration, on one line.
inline std::string ToXml(const YDataNode& node)
{
    YMemoryStream stream;
    node.WriteXML(stream, false, true);
    std::string text(reinterpret_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
    if (text.rfind("<?xml", 0) == 0)
        text.erase(0, text.find("?>") + 2);
    std::erase(text, '\n');
    return text;
}

// The captions of a tree's rows, in order.
template <typename Tree>
std::vector<std::string> RowTexts(Tree& tree)
{
    std::vector<std::string> texts;
    for (int32_t row = 0; row < tree.GetRowCount(); ++row)
        texts.push_back(tree.GetNodeContent(*tree.GetRowNode(row), 0).GetText().ToUtf8());
    return texts;
}

// Writes down the tree events it watches: "select", "open <caption>", "check <caption>".
template <typename Tree>
struct TreeLog : YEventSubscriber
{
    explicit TreeLog(Tree& tree_) : tree(tree_)
    {
        tree.OnSelect.Subscribe(this, &TreeLog::Selected);
        tree.OnOpen.Subscribe(this, &TreeLog::Opened);
        tree.OnCheck.Subscribe(this, &TreeLog::Checked);
    }
    void Selected(YControlEventArgs& /*args*/) { entries.push_back("select"); }
    void Opened(typename Tree::NodeArgs& args) { entries.push_back("open " + Caption(args)); }
    void Checked(typename Tree::NodeArgs& args) { entries.push_back("check " + Caption(args)); }
    std::string Caption(typename Tree::NodeArgs& args)
    {
        return tree.GetNodeContent(*args.Node, 0).GetText().ToUtf8();
    }
    // What was posted since the last call.
    std::vector<std::string> Take()
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        std::vector<std::string> taken;
        taken.swap(entries);
        return taken;
    }

    Tree& tree;
    std::vector<std::string> entries;
};

// A dialog of 300 x 200 on the in-memory window layer with a tree in a fixed cell of
// 200 x 100, laid out in the tree test style; it plays the user's mouse and keys.
template <typename Tree = YTreeControl>
struct TreeWindowFixture : ButtonFixture
{
    template <typename... Args>
    explicit TreeWindowFixture(const YRect& cell = YRect{10, 10, 209, 109}, Args&&... args)
        : tree(Add<Tree>(cell, "Tree", std::forward<Args>(args)...))
    {
    }
    void OpenWindow() { Open(window, &look); }
    // An event at the point of the tree (control coordinates).
    int32_t SendAt(int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0, int32_t wheel = 0)
    {
        return SendAtControl(tree, type, x, y, modifiers, wheel);
    }
    // A key event sent to the tree itself.
    int32_t Key(int32_t type, uint32_t key)
    {
        YControlEvent event;
        event.Control = &tree;
        event.Type = type;
        event.Key = key;
        return tree.ProcessEvent(event);
    }
    // The middle of a row's caption area, and of the expander and check box columns.
    int32_t RowMiddle(int32_t row) const { return tree.GetRowRect(row).top + tree.GetRowHeight() / 2; }
    int32_t LevelStart(int32_t row) const
    {
        return tree.GetClientRect().left + tree.rowLayout.leftMargin +
               tree.GetLevel(*tree.GetRowNode(row)) * tree.rowLayout.indent;
    }
    void Repaint()
    {
        window.FlushInvalidRect();
        PaintPending(window);
    }

    TreeTestStyle look;
    Tree& tree;
};
