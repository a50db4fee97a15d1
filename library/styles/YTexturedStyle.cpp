/*
 * Turns a style definition into control kinds and looks, and answers painting and measuring calls
 * from them. ApplySettings or AttachResourceLibrary first supplies the resource library;
 * LoadResources then reads the kinds from it and builds the looks. GetStyleForWindow gives out a
 * derived copy for a window on another display scale; the copy borrows a library that was handed
 * in, or else loads its own from the settings. Because of that borrowing, derived styles are
 * dropped before an attached library is replaced, and a borrowed library is released, not deleted.
 */
#include "styles/YTexturedStyle.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YStringArray.h"
#include "data/YFile.h"
#include "data/YFileStream.h"
#include "data/YGlobals.h"
#include "data/YResourceLibrary.h"
#include "controls/YScrollBar.h"
#include "controls/YValueControl.h"
#include "gui/YControl.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "styles/YBuiltInStyle.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionPanel.h"
#include "styles/YStyleControlKinds.h"
#include "styles/YStyleButtonElement.h"
#include "styles/YStyleCaptionElement.h"
#include "styles/YStyleControlPainter.h"
#include "styles/YStyleControlParts.h"
#include "styles/YStyleElementGeometry.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleResources.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace
{
const YHashedString StyleKey = YHashedString::Constant("Style");
const YHashedString ResizeKey = YHashedString::Constant("Resize");

// Two display scales count as one within this distance.
constexpr double ScaleTolerance = 1e-10;

// One maker for the whole process, shared by all textured styles. The release store in
// SetColorSettingsPanelMaker pairs with the acquire load in CreateColorSettingsPanel, so whatever
// was written before installing the maker is visible to the thread that calls it.
std::atomic<YTexturedStyle::ColorSettingsPanelMaker> colorSettingsPanelMaker{nullptr};

YStyleInterface* MakeTexturedStyle()
{
    return new YTexturedStyle();
}

// The string is built on first use, so it does not depend on the order in which static objects of
// other files are initialised, and the returned reference stays valid afterwards.
const YString& StyleExtension()
{
    static const YString extension = YString::Literal("ystyle");
    return extension;
}

// Puts an attribute back as it was (absent included) when the scope ends, however it ends.
class AttributeRestorer
{
public:
    // Reads the old value at construction, so the object has to be declared before the attribute
    // is changed. Node and key are kept by reference and must both outlive it; a temporary key
    // would dangle.
    AttributeRestorer(YDataNode& node, const YHashedString& key) : node(node), key(key)
    {
        if (const YDataNode::Attribute* found = node.GetAttributes().Find(key))
        {
            present = true;
            value = found->Value;
        }
    }
    // An attribute that was absent is removed rather than set to a default, so a later lookup
    // still sees it as missing.
    ~AttributeRestorer()
    {
        if (present)
            node.SetAttribute(key, value);
        else
            node.RemoveAttribute(key);
    }
    // Each restorer writes back once; a copy would write the old value a second time, possibly
    // over a newer one.
    AttributeRestorer(const AttributeRestorer&) = delete;
    AttributeRestorer& operator=(const AttributeRestorer&) = delete;

    // The value it had as a double, or the default when it had none.
    double GetDouble(double absent) const { return present ? value.ToDouble() : absent; }

private:
    YDataNode& node;
    const YHashedString& key;
    bool present = false;
    YVariant value;
};
} // namespace

// The kinds object exists from construction on, though still unloaded, because the methods below
// dereference it without a null check. LoadControlKinds fills it in place.
YTexturedStyle::YTexturedStyle() : kinds(std::make_unique<YStyleControlKinds>()) {}

YTexturedStyle::~YTexturedStyle()
{
    // The derived styles go first since they may still point to this style's library. A library
    // that this style borrows itself must then be released here, because the base class would
    // otherwise delete it along with the style.
    DropDerivedStyles();
    ForgetSharedLibrary();
}

void YTexturedStyle::InstallStyleFactory()
{
    // The built-in definition is registered before the factory is installed, so that the first
    // style the factory makes can already fall back to it.
    RegisterBuiltInStyle();
    YWindowsModule::SetStyleFactory(&MakeTexturedStyle);
}

// "Neon" and "ystyle" give "Neon.ystyle". The extension is passed without its full stop.
YString YTexturedStyle::MakeStyleFileName(const YString& name, const YString& extension)
{
    return name + YString::Literal(".") + extension;
}

void YTexturedStyle::GetInfo(YStyleInfo& info)
{
    info.ClassName = YString::Literal("YTexturedStyle");
    info.Description = YString::Literal("Universal textured style using XML definition");
}

// Neither settings, library nor derived styles are carried over; the new style has to go through
// ApplySettings or AttachResourceLibrary and then LoadResources before it can paint.
YStyleInterface* YTexturedStyle::Clone()
{
    return new YTexturedStyle();
}

YControl* YTexturedStyle::CreateColorSettingsPanel(YControl& opener)
{
    // The pointer is loaded once into a local, so the null test and the call use the same maker
    // even if another one is installed in between.
    const ColorSettingsPanelMaker maker = colorSettingsPanelMaker.load(std::memory_order_acquire);
    YControl* const panel = maker ? maker(opener, *this) : nullptr;
    if (panel)
        panel->SetFlag(YControl::Flag::Modeless, false);
    return panel;
}

void YTexturedStyle::SetColorSettingsPanelMaker(ColorSettingsPanelMaker maker)
{
    colorSettingsPanelMaker.store(maker, std::memory_order_release);
}

// ---------------------------------------------------------------------------------------
// Loading

void YTexturedStyle::ApplySettings(const YDataNode& newSettings)
{
    if (AreResourcesAttached())
        return;
    // The settings are kept as a copy because MakeDerivedStyle later loads styles for other scales
    // from them.
    settings.Assign(newSettings);
    const YString folder = GetStyleFolder();
    // Only a style of the folder's list may be named, in the list's spelling, so that the
    // name never reaches further than a file of the folder.
    const YString named = settings.GetAttributeText(StyleKey, YString());
    // An unlisted name comes back empty here, which skips the attempt below and goes straight to
    // the fallback.
    styleName = FindListedStyleName(named);
    if (!styleName.IsEmpty())
    {
        // A YException in here, from the file or from the base settings, leads quietly to the
        // fallback style. Any other exception is reported first and then takes the same way, so a
        // broken style file does not stop the program from getting a style.
        try
        {
            LoadStyleFile(folder, styleName, StyleExtension());
            YStyle::ApplySettings(settings);
            return;
        }
        catch (const YException&)
        {
        }
        catch (...)
        {
            ReportSystemException(YTextView("Load style"));
        }
    }
    LoadFallbackStyle(folder);
    YStyle::ApplySettings(settings);
}

// Tries one source after another and sets styleName to match. Only a YException from the default
// style is swallowed; a failure of the last source tried leaves this method and ApplySettings with
// it.
void YTexturedStyle::LoadFallbackStyle(const YString& folder)
{
    styleName = YString::Literal(DefaultStyleName);
    try
    {
        LoadStyleFile(folder, styleName, StyleExtension());
        return;
    }
    catch (const YException&)
    {
    }
    YStringArray names;
    GetStyleNames(names);
    YString extension = StyleExtension();
    // Resource libraries count only when the folder lists no style file at all. They are sorted
    // without regard to case so that the choice does not depend on the order the file system
    // returns: with "b.yrf" and "A.yrf" the names become "A", "b", and "A.yrf" is loaded.
    if (names.GetCount() == 0)
    {
        extension = YString::Literal("yrf");
        YStringArray files;
        YFile::GetFileList(false, true, YString(), folder, false, files, nullptr, nullptr);
        YStringArray libraries;
        for (int32_t i = 0; i < files.GetCount(); ++i)
            if (YFile::GetExtension(files[i]) == extension && YFile::IsFile(files[i]))
                libraries.Add(files[i]);
        libraries.SortNoCase();
        for (int32_t i = 0; i < libraries.GetCount(); ++i)
            names.Add(YFile::GetFileNameWithoutExtension(libraries[i]));
    }
    // styleName keeps the default name in this case, so StoreSettings writes that name although
    // the definition came from the built-in item.
    if (names.GetCount() == 0)
    {
        LoadBuiltInStyle();
        return;
    }
    styleName = names[0];
    LoadStyleFile(folder, styleName, extension);
}

void YTexturedStyle::LoadBuiltInStyle()
{
    // The product installs no style files: its windows' styles are copies of the built-in
    // one, which must load where the folder has none.
    YResourceLibrary& globals = YGlobals::Get().GetResourceLibrary();
    // Tested before the shared library is given up, so that a failure here leaves the present
    // library in place.
    if (!globals.HasResource(GetBuiltInStyleItemName()))
        throw YException(YString::Literal("No styles are available. Please reinstall the software."));
    ForgetSharedLibrary();
    LoadResourceLibrary(*globals.GetResource(GetBuiltInStyleItemName()).OpenStream());
}

void YTexturedStyle::LoadStyleFile(const YString& folder, const YString& name, const YString& extension)
{
    // The file is opened before the old library is given up; if opening throws, the style still
    // has the library it had. A borrowed library must be released before the load replaces it, or
    // it would be deleted under the style that owns it.
    YFileStream stream(YFile::JoinPath(folder, MakeStyleFileName(name, extension)), YFileStream::ReadExisting);
    ForgetSharedLibrary();
    LoadResourceLibrary(stream);
}

void YTexturedStyle::StoreSettings(YDataNode& target)
{
    YStyle::StoreSettings(target);
    // Stores the name settled on in loading, not the one asked for: settings naming a missing
    // style come back with the name of the fallback. A style that was handed its library has no
    // name of its own to store, since ApplySettings returned before setting one.
    target.SetAttribute(StyleKey, YVariant(styleName));
}

bool YTexturedStyle::SettingsMatch(const YDataNode& other)
{
    const YString named = other.GetAttributeText(StyleKey, YString());
    // Compares with the style in use, so settings that name "Foo" do not match while the fallback
    // "Neon" is loaded in its place.
    if (CompareNoCase(named, styleName, INT32_MAX) != 0)
        return false;
    return YStyle::SettingsMatch(other);
}

// ---------------------------------------------------------------------------------------
// Control kinds and styles per display scale

void YTexturedStyle::LoadResources(YWindowsModule& owner)
{
    // Derived styles were built from the resources and scale about to be replaced;
    // GetStyleForWindow makes them anew on demand.
    DropDerivedStyles();
    const YWin32WindowSystem* const system = owner.GetWindows().GetWindowSystem();
    // Both scales are set before the base class loads, because GetSystemScale returns the default
    // one and the zoom depends on it. Without a window system the scale is 1.0.
    defaultDisplayScale = system ? const_cast<YWin32WindowSystem*>(system)->GetDefaultScale() : 1.0;
    displayScale = defaultDisplayScale;
    YStyle::LoadResources(owner);
    LoadControlKinds();
}

// Returns the default scale even in a derived style whose displayScale differs. The difference is
// already contained in its "Resize" factor, so returning displayScale here would count it twice.
double YTexturedStyle::GetSystemScale() const
{
    return defaultDisplayScale;
}

// Needs the library and the base resources, so LoadResources calls it last. The looks are built
// from the kinds just read, and their borders are then passed to the base class for each control
// type; changing the order would build looks from old kinds.
void YTexturedStyle::LoadControlKinds()
{
    YResourceLibrary& library = CheckResourcesLoaded();
    kinds->Load(library, YStyleElementLoader(*this), GetResources());
    looks.Build(kinds->GetLookSources(), kinds->GetCheckWidening(), ScaleX(8), ScaleY(8));
    for (int32_t look = 0; look < LookCount; ++look)
    {
        const YStyleLooks::Border border = looks.GetDefaultLayoutBorder(look);
        SetDefaultLayoutBorders(look, YPoint{border.X, border.Y});
    }
}

// The returned style belongs to this one and lives until DropDerivedStyles runs, so callers should
// ask again after resources were reloaded or attached rather than keep the pointer.
YTexturedStyle* YTexturedStyle::GetStyleForWindow(YControl& window)
{
    YWin32WindowSystem* const system = window.GetWindowSystem();
    YWindowsModule* const owner = GetModule();
    if (!system || !owner)
        return this;
    const double scale = system->GetScale(&window);
    // Scales are computed doubles, so they are compared within a tolerance. An exact test could
    // miss an existing style and add a nearly identical one on each call.
    if (std::abs(scale - displayScale) <= ScaleTolerance)
        return this;
    for (const auto& derived : derivedStyles)
        if (std::abs(derived->displayScale - scale) <= ScaleTolerance)
            return derived.get();
    std::unique_ptr<YTexturedStyle> made = MakeDerivedStyle(*owner, scale, system->GetDefaultScale());
    // A failure is not remembered: the window paints with this style for now and the next call
    // tries again.
    if (!made)
        return this;
    // The vector holds owning pointers, so the style objects stay where they are when it grows and
    // pointers given out earlier remain valid.
    derivedStyles.push_back(std::move(made));
    return derivedStyles.back().get();
}

std::unique_ptr<YTexturedStyle> YTexturedStyle::MakeDerivedStyle(YWindowsModule& owner, double scale,
                                                                  double defaultScale)
{
    // A style that was handed its library shares it with its derived styles, since there is no
    // style file to read again. Otherwise the derived style loads its own library from the
    // settings.
    YResourceLibrary* const handed = AreResourcesAttached() ? GetResourceLibrary() : nullptr;
    // The window module keeps the settings of a handed library in its root.
    YDataNode& node = handed ? static_cast<YDataNode&>(*handed) : settings;
    // "Resize" goes back to what it was however the making ends; a failed style goes too.
    const AttributeRestorer restorer(node, ResizeKey);
    const double resize = restorer.GetDouble(1.0);
    // The new style multiplies its size factor by the default scale again, so that scale is
    // divided out here. With a default of 1.25, a window scale of 1.5 and a resize of 1.0 the
    // factor is 1.2, and 1.2 times 1.25 gives the wanted 1.5.
    node.SetAttribute(ResizeKey, YVariant(scale * resize / defaultScale));
    auto made = std::make_unique<YTexturedStyle>();
    // Module and folder override are set before loading, because ApplySettings looks for the style
    // file in the folder.
    made->SetModule(&owner);
    made->SetStyleFolder(GetStyleFolderOverride());
    try
    {
        if (handed)
            made->ShareResourceLibrary(*handed);
        else
            made->ApplySettings(settings);
        // Must run while the changed "Resize" is still in the node; the restorer puts the old
        // value back only on return.
        made->LoadResources(owner);
    }
    catch (const YException&)
    {
        return nullptr;
    }
    // Set after loading, since LoadResources resets displayScale to the default scale.
    // GetStyleForWindow finds the style by this value.
    made->displayScale = scale;
    return made;
}

void YTexturedStyle::ShareResourceLibrary(YResourceLibrary& library)
{
    // The unique_ptr is only a means of passing the pointer; the library still belongs to the
    // other style. The flag is raised after the call because AttachResourceLibrary runs
    // ForgetSharedLibrary, which clears it.
    AttachResourceLibrary(std::unique_ptr<YResourceLibrary>(&library));
    // From here on the style gives the library up rather than deleting it, however it ends.
    sharesLibrary = true;
}

void YTexturedStyle::DropDerivedStyles()
{
    derivedStyles.clear();
}

void YTexturedStyle::ForgetSharedLibrary()
{
    // Releasing the detached pointer drops it without deleting the library. The flag is cleared
    // afterwards, so calling this again, or on a style that owns its library, does nothing.
    if (sharesLibrary)
        (void)DetachResourceLibrary().release();
    sharesLibrary = false;
}

// ---------------------------------------------------------------------------------------
// Painting

bool YTexturedStyle::PaintControl(YControl& control, YDrawer& drawer)
{
    return YStyleControlPainter(*this, *kinds, looks).PaintControl(control, drawer);
}

void YTexturedStyle::UpdateColorInversion(YControl& control)
{
    YStyleControlPainter(*this, *kinds, looks).UpdateColorInversion(control);
}

// ---------------------------------------------------------------------------------------
// Resources

void YTexturedStyle::AttachResourceLibrary(std::unique_ptr<YResourceLibrary> library)
{
    // Derived styles may borrow the old library and must be gone before the base class replaces
    // it. If this style borrowed the old one itself, it is released first so that the replacement
    // does not delete it.
    DropDerivedStyles();
    ForgetSharedLibrary();
    YStyle::AttachResourceLibrary(std::move(library));
}

// ---------------------------------------------------------------------------------------
// Geometry

int32_t YTexturedStyle::GetCaptionHeight(int32_t look, int32_t captionType, bool windowFrame)
{
    YStyleCaptionElement* const background = kinds->GetBackground(look);
    return YStyleCaption::GetCaptionHeight(background ? background->GetDefinition(captionType) : nullptr,
                                           windowFrame);
}

YPoint YTexturedStyle::GetElementBorders(int32_t look, bool /*inner*/)
{
    const YStyleLook& entry = looks.Get(look);
    return YPoint{entry.BorderX, entry.BorderY};
}

// Trackers and knobs get their rectangles from their own elements, other types from the base
// class. The content offset is then applied to the result of whichever way was taken.
void YTexturedStyle::GetContentRects(YControl& control, int32_t width, int32_t height, YRect& body, YRect& content)
{
    const int32_t type = control.GetControlType();
    const auto* const valueControl = dynamic_cast<const YValueControl*>(&control);
    // A control that is not a value control has no flags and counts as having none set.
    const uint32_t options = valueControl ? valueControl->GetValueFlags() : 0;
    bool done = false;
    if (type == YStyleLook::Tracker || type == YStyleLook::VTracker)
    {
        YStyleTrackerElement& tracker = type == YStyleLook::Tracker ? kinds->tracker : kinds->vtracker;
        done = YStyleElementGeometry::GetTrackerContentRects(tracker.enablevaluebutton, options,
                                                             tracker.GetValueButtonRect(control), body, content);
    }
    else if (type == YStyleLook::Rotator || type == YStyleLook::Knob)
    {
        const YStyleKnobElement& knob = kinds->GetKnob(type, YStyleControlPainter::KnobOnItsOwn);
        body = content = YStyleElementGeometry::GetKnobContentRect(
            knob.main.states[YStyleElement::Normal], knob.enableValueButton != 0, GetElementBorders(type, false),
            width, height, [this](int32_t v) { return ScaleX(v); }, [this](int32_t v) { return ScaleY(v); });
        done = true;
    }
    // Also reached by a tracker whose helper returned false, so body and content are filled in
    // every case before the offset is applied.
    if (!done)
        YStyle::GetContentRects(control, width, height, body, content);
    // A copy on purpose: the pressed offset added below must not stay in the shared look. With a
    // look offset of 1 and a contentmovex of 1, a pressed button moves its content by 2 and goes
    // back to 1 when released.
    YStyleLook look = looks.Get(type);
    uint8_t drawState = 0;
    control.GetDrawState(drawState);
    // Bit 8 of the draw state is the clicked bit, as in IsContentInverted. Only the two button
    // types shift their content for it.
    if ((type == YStyleLook::Button || type == YStyleLook::CaptionButton) && (drawState & 8))
    {
        const YStyleButtonElement& button = type == YStyleLook::Button ? kinds->button : kinds->captionButton;
        look.ContentOffsetX += button.contentmovex;
        look.ContentOffsetY += button.contentmovey;
    }
    // An otherwise default element that only carries the summed offsets to ApplyContentOffset.
    YStyleElement offset;
    offset.contentoffsetx = look.ContentOffsetX;
    offset.contentoffsety = look.ContentOffsetY;
    YStyleElementGeometry::ApplyContentOffset(offset, body, content);
}

const YStyleCaption* YTexturedStyle::GetCaptionDefinition(const YControl& control)
{
    YStyleCaptionElement* const background = kinds->GetBackground(control.GetControlType());
    return background ? background->GetDefinition(control.GetCaptionType()) : nullptr;
}

bool YTexturedStyle::AttachCaptionPanel(YControl& control)
{
    try
    {
        return YCaptionButtons::Attach(control, GetCaptionDefinition(control));
    }
    catch (const YException&)
    {
        // A control whose attachment slots are all taken shows its caption without text
        // and buttons rather than failing its layout.
        return true;
    }
}

void YTexturedStyle::DetachCaptionPanel(YControl& control)
{
    YCaptionButtons::Detach(control);
}

void YTexturedStyle::ApplyDecorationMinimum(YControl& control, int32_t& width, int32_t& height)
{
    YStyle::ApplyDecorationMinimum(control, width, height);
    // A caption without height shows nothing that would need room.
    const YStyleCaption* const caption = GetCaptionDefinition(control);
    if (!caption || caption->CaptionImageHeight <= 0)
        return;
    // The panel is attached only when missing, since GetCaptionInsets lays out an existing one
    // anyway. If no panel comes about, the inset width is 0 and the base minimum stands.
    const YCaptionButtons* const buttons = YCaptionButtons::Find(control);
    if (!buttons || !buttons->GetPanel())
        AttachCaptionPanel(control);
    // Only raises the width: a base minimum of 80 with a panel needing 120 gives 120, while 150
    // stays 150. The height is left to the base class.
    width = std::max(width, GetCaptionInsets(control).x);
}

YPoint YTexturedStyle::GetCaptionInsets(YControl& control)
{
    const int32_t type = control.GetControlType();
    const YStyleCaption* const caption = GetCaptionDefinition(control);
    const int32_t borderY = GetElementBorders(type, false).y;
    int32_t width = 0;
    // A caption with its panel is as wide as the laid-out panel needs.
    if (YCaptionButtons* const buttons = caption ? YCaptionButtons::Find(control) : nullptr)
        if (YCaptionPanel* const panel = buttons->GetPanel())
        {
            // The layout comes first because the minimum width is read from its result; otherwise
            // a changed caption would still be measured with its old width.
            panel->Layout();
            width = panel->GetMinWidth();
        }
    return YPoint{width, YStyleElementGeometry::GetCaptionInsetY(caption != nullptr, caption ? caption->CaptionHeight : 0,
                                                                 caption && caption->BackgroundUnderCaption, borderY)};
}

YPoint YTexturedStyle::ContentSizeToControlSize(YControl& control, YPoint contentSize, bool inner)
{
    const int32_t type = control.GetControlType();
    switch (type)
    {
    case YStyleLook::Rotator:
    case YStyleLook::Knob:
    {
        const YStyleKnobElement& knob = kinds->GetKnob(type, YStyleControlPainter::KnobOnItsOwn);
        return YStyleElementGeometry::KnobContentSizeToControlSize(
            knob.main.states[YStyleElement::Normal], knob.enableValueButton != 0, GetElementBorders(type, inner),
            contentSize, [this](int32_t v) { return ScaleX(v); }, [this](int32_t v) { return ScaleY(v); });
    }
    case YStyleLook::HScrollBar:
    case YStyleLook::VScrollBar:
    {
        const YStyleScrollBarElement& bar = type == YStyleLook::HScrollBar ? kinds->hScrollBar : kinds->vScrollBar;
        return YStyleElementGeometry::ScrollBarContentSizeToControlSize(bar.image.states[YStyleElement::Normal],
                                                                        bar.scrollbarsize, contentSize);
    }
    case YStyleLook::ProgressBar:
        // The base class computes the size from the content first, and the image then acts as a
        // lower limit on it.
        return YStyleElementGeometry::RaiseToProgressBarImage(
            kinds->progressBar.image.states[YStyleElement::Normal],
            YStyle::ContentSizeToControlSize(control, contentSize, inner));
    default:
        return YStyle::ContentSizeToControlSize(control, contentSize, inner);
    }
}

bool YTexturedStyle::IsContentInverted(YControl& control, uint8_t state)
{
    const bool base = YStyle::IsContentInverted(control, state);
    const bool clicked = (state & 8) != 0;
    // The click turns the base answer over instead of forcing it: content already inverted becomes
    // normal while clicked, and normal content becomes inverted.
    return clicked && looks.Get(control.GetControlType()).InvertClicked ? !base : base;
}

double YTexturedStyle::GetTrackerPositionValue(YControl& tracker, int32_t x, int32_t width)
{
    return kinds->tracker.GetPositionValue(tracker, x, width);
}

YRect YTexturedStyle::GetTrackerValueButtonRect(YControl& tracker)
{
    return kinds->tracker.GetValueButtonRect(tracker);
}

YRect YTexturedStyle::GetVTrackerValueButtonRect(YControl& tracker)
{
    return kinds->vtracker.GetValueButtonRect(tracker);
}

void YTexturedStyle::GetScrollBarMetrics(YControl& bar, int32_t axis, int32_t& arrowLength,
                                         int32_t& minimumThumbLength)
{
    // A real scroll bar is passed on with both kinds and the helper fills in the lengths. Any
    // other control that asks is served by the axis alone, where 0 means horizontal and every
    // other value vertical.
    if (auto* const scrollBar = dynamic_cast<YScrollBar*>(&bar))
    {
        YStyleControlParts::GetScrollBarMetrics(kinds->hScrollBar, kinds->vScrollBar, *scrollBar, arrowLength,
                                                minimumThumbLength);
        return;
    }
    const YStyleScrollBarElement& kind = axis == 0 ? kinds->hScrollBar : kinds->vScrollBar;
    arrowLength = kind.GetArrowLength(axis);
    minimumThumbLength = kind.GetMinimumLocatorLength(axis);
}

// ---------------------------------------------------------------------------------------
// Parts of controls

void YTexturedStyle::MeasureKnobTexts(YControl& knob, int32_t& width, int32_t& height)
{
    YStyleControlParts::MeasureKnobTexts(kinds->knob, kinds->rotator, knob, width, height);
}

void YTexturedStyle::PaintListItemBackground(YControl& list, YDrawer& drawer, const YRect& row, uint8_t itemState,
                                             bool current)
{
    // Lists that use menu items take both the selector and the selected-item element from the menu
    // set, so the two never come from different sets.
    YStyleControlKinds::ItemElements& items =
        YStyleControlParts::UsesMenuItems(list) ? kinds->menuItems : kinds->listItems;
    // The inversion flag is refreshed only when the helper returns true; tab and menu bar items
    // below follow the same pattern.
    if (YStyleControlParts::PaintListItemBackground(items.selector, items.selectedItem, list, drawer, row, itemState,
                                                    current))
        UpdateColorInversion(list);
}

void YTexturedStyle::PaintListCheckBox(YControl& /*list*/, YDrawer& drawer, uint8_t itemState, const YRect& square)
{
    // Only the two lowest bits of the item state choose the icon, so a state of 6 is passed on as
    // 2.
    YStyleControlKinds::CheckIcons& icons = kinds->checkIcons;
    YStyleControlParts::PaintControlCheckIcon(GetResources(), icons.on, icons.off, icons.grayed, icons.alpha, drawer,
                                              itemState & 3, square);
}

void YTexturedStyle::PaintTreeNodeButton(YControl& /*tree*/, YDrawer& drawer, const YRect& box, int32_t /*x*/,
                                         int32_t /*y*/, bool open)
{
    YStyleControlParts::PaintTreeNodeButton(kinds->tree.invertLineColor, kinds->tree.parentCrossOffset, drawer, box,
                                            open);
}

void YTexturedStyle::PaintTreeLine(YControl& /*tree*/, YDrawer& drawer, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2)
{
    YStyleControlParts::PaintTreeLine(kinds->tree.invertLineColor, drawer, x1, y1, x2, y2);
}

void YTexturedStyle::PaintTabItem(YControl& tabSet, YDrawer& drawer, const YRect& band, bool selected)
{
    if (YStyleControlParts::PaintTabItem(kinds->tabSet, tabSet, drawer, band, selected))
        UpdateColorInversion(tabSet);
}

void YTexturedStyle::PaintMenuBarItem(YControl& bar, YDrawer& drawer, const YRect& rect, bool hot, bool enabled)
{
    if (YStyleControlParts::PaintMenuBarItem(kinds->menuBar, bar, drawer, rect, hot, enabled))
        UpdateColorInversion(bar);
}

void YTexturedStyle::PaintSplitterBar(YControl& splitter, YDrawer& drawer, const YRect& rect, int32_t kind,
                                      bool pressed)
{
    YStyleControlParts::PaintSplitterBar(kinds->splitterVertical, kinds->splitterHorizontal, splitter, drawer, rect,
                                         kind, pressed);
}
