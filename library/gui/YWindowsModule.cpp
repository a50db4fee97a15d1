/*
 * Gives a GUI module its share of the window manager, its desktop control and its style, and
 * shrinks the style when a window is too large for the screen. InitializeGUI makes the window
 * system, the desktop and the style in that order, and CloseYWindows takes down the module's
 * windows, then the desktop, then the style. A style comes from the built-in resource, else from a
 * settings file, else from the caller's description. The style member holds one counted reference
 * in the manager, so it is replaced or dropped through the manager. The module's lock guards
 * styleSettings, the settings merged in from outside.
 */
#include "gui/YWindowsModule.h"

#include "core/YEntryGuard.h"
#include "core/YErrorMessages.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "data/YFile.h"
#include "data/YGlobals.h"
#include "data/YResourceLibrary.h"
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
// Null until SetStyleFactory is called; without a factory no style can be made, and InitializeGUI
// fails unless it is given one or already has one.
std::atomic<YStyleFactory> g_styleFactory{nullptr};

constexpr YHashedString ResizeKey = YHashedString::Constant("Resize");
// The zoom steps of fitting a window: a zoom is taken to step zoom x StepsPerZoom (the
// nearest step), and step n sets the zoom n x ZoomStep.
constexpr double StepsPerZoom = 5.0;
constexpr double ZoomStep = 0.2;
constexpr int32_t NormalZoomStep = 5;
// The smallest zoom tried on a normal screen, and on one scaled by HighScale or more.
constexpr int32_t LowestZoomStep = 5;
// Step 5 is zoom 1.0 and step 3 is zoom 0.6, so windows shrink below normal size on highly scaled
// screens only.
constexpr int32_t LowestHighScaleZoomStep = 3;
constexpr double HighScale = 1.5;
// Zooms outside this range (NaN among them) are taken for 1.0.
constexpr double SmallestZoom = 0.1;
constexpr double LargestZoom = 10.0;

YException NoStyleError()
{
    return YException(YString::Literal("No style couldn't be created. Ensure you have any fonts installed in your "
                                       "operating system. Consider reinstalling the software and/or operating "
                                       "system."),
                      0);
}

// The zoom step the settings' "Resize" stands for: the nearest step (halves to the even
// one), 1.0 when absent or out of range.
int32_t StartZoomStep(const YDataNode& settings)
{
    const YDataNode::Attribute* entry = settings.GetAttributes().Find(ResizeKey);
    const double zoom = entry ? entry->Value.ToDouble() : 1.0;
    // Written as a negated range test because a NaN fails both comparisons and so lands here. The
    // range also keeps the step between 0 and 50, so the cast below cannot overflow.
    if (!(zoom >= SmallestZoom && zoom <= LargestZoom))
        return NormalZoomStep;
    // Zoom 1.5 gives 7.5, which rounds to the even step 8, or zoom 1.6.
    return int32_t(std::rint(zoom * StepsPerZoom));
}

// Whether the window's minimum size and the extra size fit the (inclusive) area.
bool FitsArea(const YControl& window, const YRect& area, int32_t extraWidth, int32_t extraHeight)
{
    // Both edges belong to the area, hence the + 1: left 0 and right 1919 give 1920. The sums are
    // 64-bit so that extreme coordinates or sizes cannot overflow.
    const int64_t availableWidth = int64_t(area.right) - area.left + 1;
    const int64_t availableHeight = int64_t(area.bottom) - area.top + 1;
    return int64_t(window.GetMinWidth()) + extraWidth <= availableWidth &&
           int64_t(window.GetMinHeight()) + extraHeight <= availableHeight;
}
} // namespace

YWindowsModule::YWindowsModule() : windows(YWindows::AcquireGlobal()) {}

YWindowsModule::~YWindowsModule()
{
    CloseYWindows();
    // Deleted before the manager may go: the windows leave its list.
    desktop.reset();
    // May delete the manager, so nothing after this may use the windows reference.
    YWindows::ReleaseGlobal();
}

// Can be called again: parts that exist are kept, and once the module has a style a given one is
// ignored. A YException drops the desktop and the style and goes on to the caller, while the
// window system stays with the manager.
void YWindowsModule::InitializeGUI(const YDataNode* description, YStyleInterface* givenStyle,
                                   YWin32WindowSystem* windowSystem)
{
    try
    {
        windows.EnsureWindowSystem(windowSystem);
        if (!desktop)
        {
            desktop = std::make_unique<YControl>();
            desktop->MakeWindowRoot(*this);
        }
        if (style)
            return;
        if (givenStyle)
        {
            // Stored and listed before its resources load, so that the handler below can release
            // it when loading fails.
            style = givenStyle;
            windows.AddStyle(style);
            style->SetModule(this);
            style->LoadResources(*this);
        }
        else
        {
            CreateStyle(description);
        }
        // An origin below zero means that no settings file supplied the style; the settings are
        // then written out so that a file exists for later.
        if (saveUnreadStyleSettings && styleSettingsOrigin < 0)
            SaveStyleSettings(-1);
    }
    catch (const YException& exception)
    {
        ShowErrorMessage(YString::Literal("Could not initialize the GUI subsystem.\n\nError: ").View() +
                         exception.GetMessage().View());
        DropDesktopAndStyle();
        throw;
    }
}

void YWindowsModule::AcquireGUI()
{
    // A desktop made by a direct InitializeGUI call is used as it is. guiInitializedByHolders then
    // stays false, and the last ReleaseGUI leaves that GUI open.
    if (guiHolders == 0 && !desktop)
    {
        YDataNode description;
        {
            YScopedLock held(lock);
            description.Merge(styleSettings);
        }
        InitializeGUI(&description, nullptr, nullptr);
        guiInitializedByHolders = true;
    }
    // Counted only after success: a caller that got an exception holds nothing and must not call
    // ReleaseGUI.
    ++guiHolders;
}

void YWindowsModule::ReleaseGUI()
{
    if (guiHolders == 0 || --guiHolders > 0 || !guiInitializedByHolders)
        return;
    guiInitializedByHolders = false;
    CloseYWindows();
}

void YWindowsModule::CloseYWindows()
{
    RunGuarded("YWindowsModule::CloseYWindows", [this] {
        // The module's windows go before the desktop control, newest first; each one's end
        // takes it (and no other) out of the list.
        const YArray<YControl*>& listed = windows.GetWindowList();
        // The index is clamped to the list as it stands after a delete. With windows A (ours), B
        // (another module's) and C (ours), C goes at 2, B is passed at 1 and A goes at 0.
        for (int32_t i = listed.GetCount() - 1; i >= 0; i = std::min(i - 1, listed.GetCount() - 1))
            if (listed[i]->GetModule() == this)
                delete listed[i];
        DropDesktopAndStyle();
    });
}

void YWindowsModule::DropDesktopAndStyle()
{
    desktop.reset();
    DropStyle();
}

YStyleInterface* YWindowsModule::MakeStyleUnique()
{
    // The member changes only when the call returns, so after an exception it still names the
    // shared style and its reference.
    if (style)
        style = windows.MakeStyleUnique(style);
    return style;
}

void YWindowsModule::DropStyle()
{
    if (style)
    {
        YStyleInterface* const released = style;
        // Cleared before the release, so the member never names a deleted style and a second call
        // does nothing.
        style = nullptr;
        windows.ReleaseStyle(released);
    }
}

// ---------------------------------------------------------------------------------------
// The module's style

void YWindowsModule::CreateStyle(const YDataNode* description)
{
    // Declared outside the try block because the last attempt below falls back on it when there is
    // no description.
    YDataNode settings;
    try
    {
        CreateStyleFromResource(description);
    }
    catch (const YException&)
    {
        DropStyle();
        try
        {
            // The description is merged in only when per-product settings are on but the product
            // has no file yet. Otherwise the loaded file stands alone.
            if (LoadStyleSettings(settings) && description)
                settings.Merge(*description);
            style = windows.AcquireStyle(*this, settings);
            saveUnreadStyleSettings = false;
        }
        catch (const YException&)
        {
            // Marks that no file was used, which lets InitializeGUI save the settings if
            // saveUnreadStyleSettings is still set.
            styleSettingsOrigin = -1;
            style = windows.AcquireStyle(*this, description ? *description : settings);
        }
    }
    if (!style)
        throw NoStyleError();
}

void YWindowsModule::CreateStyleFromResource(const YDataNode* description)
{
    YResourceItem& resource = YGlobals::Get().GetResourceLibrary().GetResource(YString::Literal("ystyle"));
    auto library = std::make_unique<YResourceLibrary>();
    library->Load(*resource.OpenStream());
    YStyleInterface* const made = MakeNewStyle();
    if (!made)
        throw NoStyleError();
    // Set before the steps that may throw, so that CreateStyle's handler can drop the half-built
    // style. This path adds a style of the module's own and does not look for a matching one to
    // share.
    style = made;
    style->SetModule(this);
    windows.AddStyle(style);
    // The reference is taken before the move and stays good after it, because moving the
    // unique_ptr hands over the same object. The description thus reaches the tree that the style
    // now owns, ahead of LoadResources.
    YResourceLibrary& tree = *library;
    style->AttachResourceLibrary(std::move(library));
    if (description)
        tree.Merge(*description);
    style->LoadResources(*this);
}

void YWindowsModule::SetStyleFactory(YStyleFactory factory)
{
    g_styleFactory.store(factory, std::memory_order_release);
}

YStyleInterface* YWindowsModule::MakeNewStyle()
{
    const YStyleFactory factory = g_styleFactory.load(std::memory_order_acquire);
    return factory ? factory() : nullptr;
}

void YWindowsModule::ApplyStyleSettings(const YDataNode& settings)
{
    YScopedLock held(lock);
    // The current style is not touched. The merged settings take effect when AcquireGUI builds its
    // description, and they are included whenever the style settings are saved.
    styleSettings.Merge(settings);
}

// ---------------------------------------------------------------------------------------
// Style settings

YString YWindowsModule::GetStyleSettingsPath(bool perProduct) const
{
    const YString root = GetDataPath_User(YString(), false);
    if (root.IsEmpty())
        throw YException(YString::Literal("The user data folder is unknown."));
    const YString folder = perProduct ? YFile::JoinPath(root, GetFolderName()) : root;
    return YFile::JoinPath(folder, YString::Literal("StyleSettingsV13.cfg"));
}

bool YWindowsModule::LoadStyleSettings(YDataNode& settings)
{
    if (perProductStyleSettings)
    {
        const YString productPath = GetStyleSettingsPath(true);
        if (YFile::Exists(productPath))
        {
            settings.LoadFromFile(productPath, YSettingsFileBounds);
            // Set only after the load, so a failed read does not pass for a used file. The
            // product's file replaces the shared one entirely, which is not read here.
            styleSettingsOrigin = 1;
            return false;
        }
    }
    settings.LoadFromFile(GetStyleSettingsPath(false), YSettingsFileBounds);
    styleSettingsOrigin = 0;
    return perProductStyleSettings;
}

void YWindowsModule::GetStyleSettings(YDataNode& settings)
{
    settings.Clear();
    settings.SetName(YString::Literal("StyleConfiguration"));
    if (style)
        style->StoreSettings(settings);
    YScopedLock held(lock);
    // Merged after the style's own values, so settings applied from outside are part of the result
    // even before any style has taken them up.
    settings.Merge(styleSettings);
}

void YWindowsModule::SaveStyleSettings(int32_t place)
{
    YDataNode settings;
    GetStyleSettings(settings);
    // A negative place follows the module's own setting, 0 means the shared file and any other
    // value the product's file.
    const bool perProduct = place < 0 ? perProductStyleSettings : place != 0;
    settings.SaveXMLToFile(GetStyleSettingsPath(perProduct), false);
}

// ---------------------------------------------------------------------------------------
// Fitting a window to the screen

bool YWindowsModule::EnsureWindowFitsTheScreen(YControl& window, bool save, int32_t extraWidth, int32_t extraHeight)
{
    YWin32WindowSystem* const system = windows.GetWindowSystem();
    if (!system || !style)
        throw YException(YString::Literal("The GUI is not initialized."));
    YRect area;
    system->GetWorkAreaAt(area, nullptr);
    window.Layout();
    if (FitsArea(window, area, extraWidth, extraHeight))
        return true;

    // Other modules may share this style, and changing its zoom in place would resize their
    // windows too.
    style = windows.MakeStyleUnique(style);
    YDataNode settings;
    style->StoreSettings(settings);
    const int32_t lowestStep = system->GetScale(nullptr) >= HighScale ? LowestHighScaleZoomStep : LowestZoomStep;
    bool fits = false;
    // From zoom 1.6 (step 8) on a normal screen this tries 1.4, 1.2 and 1.0. From 1.0 it tries
    // nothing there, but 0.8 and 0.6 on a highly scaled one.
    for (int32_t step = StartZoomStep(settings); step > lowestStep && !fits;)
    {
        --step;
        settings.SetAttribute(ResizeKey, YVariant(step * ZoomStep));
        fits = ApplyFitSettings(window, settings, area, extraWidth, extraHeight);
    }
    if (!fits)
    {
        // The last resort keeps the smallest zoom reached and changes the look. If this fails as
        // well, the style stays as set here and nothing is saved.
        settings.SetAttribute(YHashedString("Style"), YVariant(YString::Literal("Neon")));
        settings.SetAttribute(YHashedString("SetDefaultColors"), YVariant(true));
        fits = ApplyFitSettings(window, settings, area, extraWidth, extraHeight);
    }
    if (fits && save)
        SaveStyleSettings(-1);
    return fits;
}

bool YWindowsModule::ApplyFitSettings(YControl& window, const YDataNode& settings, const YRect& area,
                                      int32_t extraWidth, int32_t extraHeight)
{
    style->ApplySettings(settings);
    style->LoadResources(*this);
    // Lays out the windows drawn with the style again, so it has to follow the new settings and
    // resources and precede the measuring below.
    windows.UpdateStyle(style);
    window.InvalidateLayout();
    return FitsArea(window, area, extraWidth, extraHeight);
}
