#include "StyleSettingsSupport.h"
#include "WindowManagerTestSupport.h"
#include "core/YException.h"
#include "gui/YControl.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A window system that records the controls whose layout state it was told to forget.
class ForgettingWindowSystem : public YWin32WindowSystem
{
public:
    void ForgetLayoutState(YControl* control) override { forgotten.push_back(control); }
    std::vector<YControl*> forgotten;
};

// Two GUI modules of one process, their styles made by the settings style factory.
class StyleList : public testing::Test
{
protected:
    StyleList()
    {
        first.InitializeGUI(nullptr, new CountedStyle(), system);
        second.InitializeGUI(nullptr, new CountedStyle(), nullptr);
    }

    YStyleInterface* Acquire(YWindowsModule& module, std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        YDataNode settings(YString("StyleConfiguration"));
        SetTexts(settings, texts);
        return windows.AcquireStyle(module, settings);
    }
    int32_t Count(YStyleInterface* style) const { return windows.GetStyleReferenceCount(style); }
    std::vector<YStyleInterface*> Listed() const
    {
        std::vector<YStyleInterface*> listed;
        for (int32_t i = 0; i < windows.GetStyleCount(); ++i)
            listed.push_back(windows.GetStyleAt(i));
        return listed;
    }

    GPUSettingsFolder folder;
    SettingsStyleFactory factory;
    StyleScript& script = factory.script;
    ForgettingWindowSystem* system = new ForgettingWindowSystem();
    YWindowsModule first;
    YWindowsModule second;
    YWindows& windows = first.GetWindows();
};
} // namespace

// Equal settings give one style, loaded once for the first module; other settings give a
// style of their own.
TEST_F(StyleList, EqualSettingsShareOneStyle)
{
    YStyleInterface* const shared = Acquire(first, {{"Style", "Dark"}, {"Resize", "1.2"}});
    YStyleInterface* const again = Acquire(second, {{"Resize", "1.2"}, {"Style", "Dark"}});
    YStyleInterface* const other = Acquire(second, {{"Style", "Dark"}, {"Resize", "1.4"}});
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(again, shared);
    EXPECT_NE(other, shared);
    EXPECT_EQ(Count(shared), 2);
    EXPECT_EQ(Count(other), 1);
    EXPECT_EQ(shared->GetModule(), &first);
    EXPECT_EQ(other->GetModule(), &second);
    EXPECT_EQ(script.made, 2);
    EXPECT_EQ(script.resourceLoads, 2);
    EXPECT_EQ(script.loads, (std::vector<StyleScript::Loaded>{{1.2, "Dark"}, {1.4, "Dark"}}));
    windows.ReleaseStyle(shared);
    windows.ReleaseStyle(shared);
    windows.ReleaseStyle(other);
    EXPECT_EQ(script.deleted, 2);
}

// A style held twice is copied for the caller: the copy has the shared style's settings and
// module and one reference, the shared style keeps the other holder's. A style held once is
// the caller's already. Either way the windows drawn with it let go of its data.
TEST_F(StyleList, MakeStyleUniqueCopiesOnlyAStyleHeldByOthers)
{
    for (const int holders : {1, 2})
    {
        SCOPED_TRACE(holders);
        YStyleInterface* const shared = Acquire(first, {{"Style", "Dark"}, {"Resize", "0.8"}});
        if (holders == 2)
            Acquire(second, {{"Style", "Dark"}, {"Resize", "0.8"}});
        ZoomedWindow drawnWithIt(first, 10, 10);
        drawnWithIt.SetStyle(shared);
        ZoomedWindow drawnOtherwise(second, 10, 10);
        windows.AddWindow(&drawnWithIt);
        windows.AddWindow(&drawnOtherwise);
        system->forgotten.clear();
        const int made = script.made;

        YStyleInterface* const unique = windows.MakeStyleUnique(shared);
        EXPECT_EQ(system->forgotten, std::vector<YControl*>{&drawnWithIt});
        EXPECT_EQ(Count(unique), 1);
        EXPECT_EQ(Count(shared), 1);
        if (holders == 1)
        {
            EXPECT_EQ(unique, shared);
            EXPECT_EQ(script.made, made);
        }
        else
        {
            EXPECT_NE(unique, shared);
            EXPECT_EQ(script.made, made + 1);
            EXPECT_EQ(unique->GetModule(), &first);
            EXPECT_EQ(script.loads.back(), (StyleScript::Loaded{0.8, "Dark"}));
            YDataNode settings;
            unique->StoreSettings(settings);
            EXPECT_TRUE(shared->SettingsMatch(settings));
            windows.ReleaseStyle(unique);
        }
        windows.RemoveWindow(&drawnWithIt);
        windows.RemoveWindow(&drawnOtherwise);
        windows.ReleaseStyle(shared);
        EXPECT_EQ(script.deleted, script.made);
    }
}

// A copy that fails to load is released, and the caller keeps its reference on the shared
// style; a style without copies throws and changes nothing.
TEST_F(StyleList, AFailedCopyLeavesTheSharedStyleAsItWas)
{
    const struct
    {
        const char* name;
        bool loadFails, resourcesFail;
    } cases[] = {{"settings", true, false}, {"resources", false, true}};
    YStyleInterface* const shared = Acquire(first, {{"Style", "Dark"}});
    Acquire(second, {{"Style", "Dark"}});
    const int32_t listed = windows.GetStyleCount();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        script.loadFails = c.loadFails;
        script.resourcesFail = c.resourcesFail;
        EXPECT_THROW(windows.MakeStyleUnique(shared), YException);
        EXPECT_EQ(Count(shared), 2);
        EXPECT_EQ(windows.GetStyleCount(), listed);
        EXPECT_EQ(script.deleted, script.made - 1);
    }

    YStyleInterface* const plain = first.GetStyle();
    windows.AddStyle(plain);
    EXPECT_THROW(windows.MakeStyleUnique(plain), YException);
    EXPECT_EQ(Count(plain), 2);
    EXPECT_EQ(windows.GetStyleCount(), listed);
    windows.ReleaseStyle(plain);
    windows.ReleaseStyle(shared);
    windows.ReleaseStyle(shared);
}

// A new style that fails to load leaves the list as it was; a listed one that matches is
// shared without loading.
TEST_F(StyleList, ANewStyleThatFailsToLoadIsDropped)
{
    const struct
    {
        const char* name;
        bool loadFails, resourcesFail;
    } cases[] = {{"settings", true, false}, {"resources", false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<YStyleInterface*> before = Listed();
        script.loadFails = c.loadFails;
        script.resourcesFail = c.resourcesFail;
        EXPECT_THROW(Acquire(first, {{"Style", "Dark"}}), YException);
        EXPECT_EQ(Listed(), before);
        EXPECT_EQ(script.deleted, script.made);
    }
    script.loadFails = script.resourcesFail = false;
    YStyleInterface* const shared = Acquire(first, {{"Style", "Dark"}});
    script.loadFails = true;
    EXPECT_EQ(Acquire(second, {{"Style", "Dark"}}), shared);
    EXPECT_EQ(Count(shared), 2);
    windows.ReleaseStyle(shared);
    windows.ReleaseStyle(shared);
}

// The last release deletes the style; the list keeps the others' order.
TEST_F(StyleList, ReleasingTheLastReferenceKeepsTheOthersInOrder)
{
    const std::vector<YStyleInterface*> modules = Listed();
    YStyleInterface* const a = Acquire(first, {{"Style", "A"}});
    YStyleInterface* const b = Acquire(first, {{"Style", "B"}});
    YStyleInterface* const c = Acquire(first, {{"Style", "C"}});
    YStyleInterface* const d = Acquire(first, {{"Style", "D"}});
    windows.ReleaseStyle(b);
    EXPECT_EQ(script.deleted, 1);
    std::vector<YStyleInterface*> expected = modules;
    expected.insert(expected.end(), {a, c, d});
    EXPECT_EQ(Listed(), expected);
    for (YStyleInterface* style : {a, c, d})
        windows.ReleaseStyle(style);
    EXPECT_EQ(Listed(), modules);
}
