#pragma once

#include "editor/YPluginEditor.h"
#include "graphics/YImageLibrary.h"
#include "params/YMultiParameter.h"

#include "../plugin/PluginTestDoubles.h"
#include "ElementTestSupport.h"
#include "KnobElementSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A plug-in with five public multiparameters and a description document of its own.
class EditorPlugin : public TestPlugin
{
public:
    explicit EditorPlugin(YPluginDescription* description = nullptr) : TestPlugin(2, description)
    {
        SetControllerCounts(5, 0, 0);
        CreateDocument().Description.SetAttribute(YHashedString("publicmulti"), YVariant(YString("5")));
        Initialize();
    }
    ~EditorPlugin() override { SetInterface(nullptr); }
};

// The pictures of the editor tests in the global library (the editor reads that one):
// a 1000 x 500 background "PEBack" of one colour, a tall one "PETall" of 500 x 1000 and a
// knob strip "PEKnob" of 16 frames of 40 x 40.
inline void AddEditorPictures()
{
    static const bool added = [] {
        YImageLibrary& library = YImageLibrary::GetGlobal();
        AddPicture(library, "PEBack", 1000, 500, YColor::FromRGBA(10, 120, 200));
        AddPicture(library, "PETall", 500, 1000, YColor::FromRGBA(200, 120, 10));
        AddStrip(library, "PEKnob", 40, 40, 16);
        return true;
    }();
    (void)added;
}

using Attributes = std::vector<std::pair<const char*, const char*>>;

// A description root with the background "PEBack" and an editor for the plug-in.
struct PluginEditorFixture : testing::Test
{
    PluginEditorFixture()
    {
        AddEditorPictures();
        SetAttributes(root, {{"Background", "PEBack"}});
    }
    YDataNode& AddControl(const Attributes& attributes, YDataNode* parent = nullptr)
    {
        return SetAttributes(*(parent ? parent : &root)->AddSubItem(YString("control")), attributes);
    }
    YPluginEditor& Load(bool preview = false)
    {
        editor = std::make_unique<YPluginEditor>(nullptr, YString("VARNO"), plugin, preview);
        editor->LoadGUI(&root);
        return *editor;
    }
    // The message a load fails with ("" when it does not).
    std::string LoadFailure(bool preview = false)
    {
        return ThrownMessage([&] { Load(preview); });
    }

    EditorPlugin plugin;
    YDataNode root{YString("plugin")};
    std::unique_ptr<YPluginEditor> editor;
};
