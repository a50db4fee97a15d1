#pragma once

#include "controls/YButton.h"
#include "core/YDialogHook.h"
#include "core/YEventDispatcher.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YCaptionButton.h"
#include "gui/YControl.h"
#include "params/YPresetable.h"
#include "presets/YPresetManager.h"
#include "styles/YCaptionItems.h"
#include "toolwindows/YPresetListBox.h"
#include "toolwindows/YPresetWindowView.h"
#include "support/FileTestSupport.h"
#include "support/MessageRecorder.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A preset target whose settings are one text, stored as the attribute "value"; it
// fails on request while saving.
struct ValueTarget : YPresetable
{
    std::string Value = "current";
    bool FailSaving = false;
    bool RefuseSaving = false;
    std::vector<std::string> Loaded;

    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet, const YString& name) override
    {
        if (FailSaving)
            throw YException(YString("The settings could not be stored."));
        if (RefuseSaving)
            return false;
        if (!YPresetable::SaveAsPreset(preset, index, parent, quiet, name))
            return false;
        preset.SetAttribute(YHashedString::Constant("value"), YVariant(YString::FromUtf8(Value.c_str())));
        return true;
    }
    bool LoadPreset(YDataNode& tree, YControl* /*parent*/) override
    {
        Loaded.push_back(tree.GetAttributeText(YHashedString::Constant("value"), YString()).ToUtf8());
        return true;
    }
};

// The user's side of edit dialogs: the answers given, in order (none left: cancel), and
// the prompts and texts the dialogs showed.
struct EditAnswers
{
    struct Answer
    {
        bool confirm = true;
        std::string name;
        std::string info;
    };
    static inline std::deque<Answer> answers;
    static inline std::vector<std::string> prompts;
    static inline std::vector<std::string> shownTexts;

    static bool Give(const YString& prompt, YString& name, YString& info)
    {
        prompts.push_back(prompt.ToUtf8());
        shownTexts.push_back(name.ToUtf8());
        if (answers.empty())
            return false;
        const Answer answer = answers.front();
        answers.pop_front();
        if (!answer.confirm)
            return false;
        name = YString::FromUtf8(answer.name.c_str());
        info = YString::FromUtf8(answer.info.c_str());
        return true;
    }
};

// A preset window without a window system over a database file of the test's own: the
// dialogs answer through the message hook and the edit script.
struct PresetWindowFixture : testing::Test
{
    PresetWindowFixture()
    {
        EditAnswers::answers.clear();
        EditAnswers::prompts.clear();
        EditAnswers::shownTexts.clear();
        SetEditDialogScript(&EditAnswers::Give);
    }
    ~PresetWindowFixture() override
    {
        view.reset();
        SetEditDialogScript(nullptr);
        GlobalEventDispatcher().ExecutePendingEvents();
    }

    YPresetWindowView& Open(const std::string& body)
    {
        folder.WriteFile("w.presets", "<wpresets>" + body + "</wpresets>");
        manager.SetTarget(&target, YString("w"), nullptr, folder.Path("w.presets"));
        view = std::make_unique<YPresetWindowView>(manager, nullptr);
        return *view;
    }
    YPresetListBox& List() { return view->GetList(); }
    // The listed presets' names, in row order.
    std::string Rows()
    {
        std::string names;
        for (int32_t i = 0; i < List().GetItemCount(); ++i)
            names += (i ? "," : "") + Name(*List().GetRowPreset(i));
        return names;
    }
    static std::string Name(YDataNode& element)
    {
        return element.GetAttributeText(YHashedString::Constant("name"), YString("-")).ToUtf8();
    }
    void Select(int32_t row)
    {
        List().SetSelection(row, false);
        view->OnPresetSelected();
    }
    // The database as saved in the file.
    std::unique_ptr<YDataNode> FileTree()
    {
        auto tree = std::make_unique<YDataNode>();
        tree->LoadFromFile(folder.Path("w.presets"));
        return tree;
    }
    // The descendant control with the identifier (depth first); null when none.
    static YControl* Find(YControl& parent, const std::string& identifier)
    {
        for (YControl* child : parent.GetChildren())
        {
            if (child->GetIdentifier().ToUtf8() == identifier)
                return child;
            if (YControl* found = Find(*child, identifier))
                return found;
        }
        return nullptr;
    }
    // The button texts (identifier:caption) below the control, in child order.
    static std::vector<std::string> Buttons(YControl& parent)
    {
        std::vector<std::string> texts;
        for (YControl* child : parent.GetChildren())
            if (auto* button = dynamic_cast<YButton*>(child))
                texts.push_back(button->GetIdentifier().ToUtf8() + ":" + button->GetPaintContent(nullptr, 0, 0).GetText().ToUtf8());
        return texts;
    }
    // The identifiers of the control's caption buttons, in order.
    static std::vector<std::string> CaptionButtons(YControl& control)
    {
        std::vector<std::string> names;
        if (const YCaptionItems* items = YCaptionItems::Find(control))
            for (const YCaptionButton* item : items->GetItems())
                names.push_back(item->Identifier.ToUtf8());
        return names;
    }
    static YCaptionButton& CaptionButton(YControl& control, const std::string& identifier)
    {
        if (const YCaptionItems* items = YCaptionItems::Find(control))
            for (YCaptionButton* item : items->GetItems())
                if (item->Identifier.ToUtf8() == identifier)
                    return *item;
        throw std::runtime_error("no caption button " + identifier);
    }
    // Clicks a caption button as its panel button would.
    static void ClickCaption(YControl& control, const std::string& identifier)
    {
        YControlEventArgs args;
        args.Control = &control;
        CaptionButton(control, identifier).OnClick.ExecuteImmediately(args);
    }

    MessageRecorder messages;
    TemporaryFolder folder;
    ValueTarget target;
    YPresetManager manager;
    std::unique_ptr<YPresetWindowView> view;
};
