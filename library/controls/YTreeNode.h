#pragma once

#include "graphics/YItemContent.h"
#include "graphics/YTreeItemLinks.h"

#include <cstdint>

class YDataNode;

// The generic node of a tree control: a caption and, for its owner, a user object. A new
// node is enabled, open and has a check box (unchecked); its caption is an empty content
// laid out on one line, left and vertically centred.
class YTreeNode : public YTreeItemLinks<YTreeNode>
{
public:
    static constexpr uint8_t NewNodeFlags = EnabledFlag | OpenFlag | HasCheckBoxFlag;

    YTreeNode();
    ~YTreeNode();

    const YItemContentRef& GetCaption() const { return caption; }
    void SetCaption(const YItemContentRef& content) { caption = content; }
    // A new last child with a text caption.
    YTreeNode& AddChild(const YString& text);
    // Deletes every child with its subtree.
    void ClearChildren() { DeleteChildren(); }

    // The owner's object; an owned one is deleted with the node or when replaced.
    YItemAttachment* GetUserObject() const { return userObject; }
    void SetUserObject(YItemAttachment* object, bool owned);

    // Fills the node from a description element and builds its subtree from the nested
    // "item" elements: the caption, "check" (its two low bits), "hascheckbox", "enabled"
    // and "open"; absent attributes leave the flags alone. Answers the last node in
    // document order (a node before its children) whose "selected" is not 0, or none.
    YTreeNode* Load(const YDataNode& element);

    // --- What the tree control asks of its node type ---
    // The text that identifies the node in stored state: the caption's text.
    YString GetStateKey() const { return caption.GetText(); }
    // The content a row shows (a reference to the caption).
    const YItemContentRef& GetContent() const { return caption; }

private:
    enum UserObjectKind : int32_t
    {
        NoUserObject = 0,
        BorrowedUserObject = 1,
        OwnedUserObject = 2
    };

    YItemContentRef caption;
    int32_t userObjectKind = NoUserObject;
    YItemAttachment* userObject = nullptr;
};
