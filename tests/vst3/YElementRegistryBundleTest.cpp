// The element registry of GUI descriptions as a program has it once its editor is made:
// in the built bundles, loaded and driven as a host does (the view's size makes the
// editor), and in a plain program that makes a plug-in editor. The bundles export only
// the host entries, so the test finds the registry's accessor in the library file's
// symbol table, as a debugger does, and calls it in the loaded library.

#include "VST3TestPlugin.h"
#include "editor/YPluginEditor.h"
#include "gui/YControlFactory.h"
#include "support/LibrarySymbols.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
struct Counts
{
    int32_t Elements = -1;
    int32_t Values = -1;
};

// The bundle's plug-in prepared as a host prepares it, its editor view asked for its size
// (which makes the editor), then the registry's counts read in the bundle. Whether the
// view reported a size goes to editorMade.
Counts CountThroughTheEditor(const std::string& bundle, bool& editorMade)
{
    Counts counts;
    vst3host::Module module(bundle);
    PClassInfo classInfo{};
    EXPECT_TRUE(module.IsLoaded()) << module.GetError();
    if (!module.IsLoaded() || module.GetFactory()->getClassInfo(0, &classInfo) != kResultOk)
        return counts;
    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    application.Loop = &loop;
    vst3host::Instance plugin(module.GetFactory(), classInfo.cid);
    EXPECT_EQ(vst3host::PrepareInstance(plugin, &application, 48000.0, 512), kResultOk);
    IPlugView* view = plugin.Controller ? plugin.Controller->createView(ViewType::kEditor) : nullptr;
    EXPECT_NE(view, nullptr);
    if (!view)
        return counts;
    vst3host::PlugFrame frame;
    frame.Loop = &loop;
    view->setFrame(&frame);
    ViewRect size{};
    view->getSize(&size);
    editorMade = size.getWidth() > 0 && size.getHeight() > 0;
    // YControlFactory::Get(), which the bundle keeps inside.
    using Accessor = YControlFactory& (*)();
    const std::string library = vst3host::Module::LibraryPath(bundle);
    auto* get = reinterpret_cast<Accessor>(FindLibraryFunction(library, "_ZN15YControlFactory3GetEv"));
    EXPECT_NE(get, nullptr) << "no registry accessor in the symbol table of " << bundle;
    if (get)
    {
        const YControlFactory& registry = get();
        counts = {registry.GetElementCount(), registry.GetValueCount()};
    }
    view->setFrame(nullptr);
    view->release();
    return counts;
}
} // namespace

// VARNO's bundle and the test bundle, whose editor shows an analyser and a tuner, hold every
// layout, control, dialog and editor element and every value type.
TEST(ElementRegistryInTheBundles, EveryElementOfTheLinkedLayersIsRegistered)
{
    const struct
    {
        const char* Bundle;
        bool HasEditor;
        int32_t Elements, Values;
    } cases[] = {{YLIB_VARNO_BUNDLE, true, 47, 30}, {YLIB_VST3_BUNDLE, true, 47, 30}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Bundle);
        bool editorMade = false;
        const Counts counts = CountThroughTheEditor(c.Bundle, editorMade);
        EXPECT_EQ(editorMade, c.HasEditor);
        EXPECT_EQ(counts.Elements, c.Elements);
        EXPECT_EQ(counts.Values, c.Values);
    }
}

// A program that makes a plug-in editor finds every element in the bucket of its name's
// hash, each bucket in order, and every value type.
TEST(ElementRegistryInAProgram, APluginEditorRegistersEveryLayersElements)
{
    VST3RecordingPlugin plugin;
    YPluginEditor editor(nullptr, YString("Editor"), plugin, true);
    const std::vector<std::vector<std::string>> buckets = {
        {"left", "listbox"}, {"checkbox"}, {"tabset", "tracker"}, {"vtracker"}, {"comboedit"}, {"panel", "static"},
        {"edit"}, {"display", "rotator"}, {"colorselectbutton", "valuebutton"}, {"switcher", "zoomer"},
        {"editor", "multilineedit"}, {"directorytree", "scrollbar"}, {"coloreditor", "splitter"}, {},
        {"fileselector", "horizontal"}, {"control"}, {"grapheditor"},
        {"grid", "menubar", "occupyborder", "repeaterbutton"}, {"knob", "multilinestatic", "selector"}, {}, {},
        {"container", "signalgeneratoreditor"},
        {"bottom", "vector2deditor"}, {"filelistbox"}, {}, {"right"}, {"top", "vertical"}, {"treecontrol"},
        {"progressbar"}, {"button", "corner", "label"}, {"overlay"}, {}};
    const YControlFactory& registry = YControlFactory::Get();
    for (int32_t bucket = 0; bucket < YControlFactory::ElementBucketCount; ++bucket)
    {
        std::vector<std::string> names;
        for (const YString& name : registry.GetElementNames(bucket))
            names.push_back(name.ToUtf8());
        EXPECT_EQ(names, buckets[size_t(bucket)]) << "bucket " << bucket;
    }
    EXPECT_EQ(registry.GetElementCount(), 47);
    for (const char* type :
         {"int", "int32", "int64", "int16", "float", "double", "stepdouble", "percents", "signalgeneratorshape",
          "frequency", "frequencylog", "frequencylinear", "volume", "panorama", "pitch", "timems", "stdicon",
          "stdbitmap", "stdcursor", "stdfont", "stdcolor", "horizontalobjectlayout", "verticalobjectlayout",
          "language", "country", "threadpriority", "controltype", "captiontype", "modalvalue", "checkboxstate"})
        EXPECT_NE(registry.FindValueCreator(YString(type)), nullptr) << type;
    EXPECT_EQ(registry.GetValueCount(), 30);
}
