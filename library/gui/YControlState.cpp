// YControl: the stored state of controls and windows, the window's state file and the
// preset hooks.
#include "gui/YControl.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YFormatScanner.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "data/YVariant.h"
#include "gui/YWin32WindowSystem.h"
#include "window/YWorkArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Carries what a control tree remembers between runs through a tree of data nodes that mirrors it:
// StoreState and LoadState recurse from parent to child, and a child's identifier names its
// subitem. The window's state file and the preset hooks share this pair of routines. The file
// routines catch YException and report it, while the preset hooks let it pass to their caller.
// Flags on each control decide what takes part, and the presets change those flags only for the
// duration of a call. Window sizes are stored divided by the style's zoom, so a state survives a
// change of zoom.
constexpr YHashedString CollapsedKey = YHashedString::Constant("collapsed");
constexpr YHashedString WindowPosKey = YHashedString::Constant("WindowPos");
constexpr YHashedString WindowSizeKey = YHashedString::Constant("WindowSize");
constexpr YHashedString MaximizedKey = YHashedString::Constant("maximized");
// A window's state file: the states of its controls, some thousands at most.
constexpr YDataNodeBounds StateFileBounds{
    .bytes = int64_t(4) << 20, .elements = 16384, .attributes = 65536, .depth = 64};

int32_t ClampToInt(double value)
{
    // A NaN would pass through the clamp, and converting it to an integer is undefined. Both
    // int32_t limits are exact as doubles, so the cast below stays in range: 3e9 becomes
    // 2147483647.
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// The style's zoom, 1 when it gives none that can divide.
double ZoomOf(YStyleInterface& look)
{
    const double zoom = look.GetZoom();
    // NaN and 0 fail the first test, infinity the second.
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
}

YString FormatPair(int32_t first, int32_t second)
{
    return YFormat(YTextView("{0.6},{1.6}")).ArgInt(first).ArgInt(second).GetText();
}

// Reads "a,b" (or "a;b") from the attribute; false when the node has no such attribute.
// A text without two numbers leaves both values unchanged.
bool ReadPair(const YDataNode& node, const YHashedString& key, int32_t& first, int32_t& second)
{
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(key);
    if (!attribute)
        return false;
    const YString text = attribute->Value.ToText();
    for (const char* format : {"{0},{1}", "{0};{1}"})
    {
        // Scanned into copies, since a scan that finds only one number may already have written
        // it. Both values are handed over together or not at all.
        int32_t a = first;
        int32_t b = second;
        YFormatScanner scanner(YString(format), text);
        scanner.ReadInt(a).ReadInt(b);
        if (scanner.GetCapturedCount() == 2)
        {
            first = a;
            second = b;
            break;
        }
    }
    // True even for an unreadable text: the caller then goes on with the values it passed in.
    return true;
}

} // namespace

// Refuses both separators, a null unit and two dots in a row: "v1.2" passes, "a..b" does not. An
// empty name passes too, so ScreenshotBaseName tests for that itself.
bool YControl::IsPlainFileName(const YString& name)
{
    const YTextView text = name.View();
    for (int32_t i = 0; i < text.Length; ++i)
    {
        const char16_t unit = text[i];
        if (unit == u'/' || unit == u'\\' || unit == 0 || (unit == u'.' && i + 1 < text.Length && text[i + 1] == u'.'))
            return false;
    }
    return true;
}

namespace
{
// Holds a control's switch at a value for its lifetime, then puts the old value back.
class FlagOverride
{
public:
    FlagOverride(YControl& control_, YControl::Flag flag_, bool on)
        : control(control_), flag(flag_), before(control_.HasFlag(flag_))
    {
        control.SetFlag(flag, on);
    }
    ~FlagOverride() { control.SetFlag(flag, before); }
    // A copy would put the old value back a second time, at the end of its own life.
    FlagOverride(const FlagOverride&) = delete;
    FlagOverride& operator=(const FlagOverride&) = delete;

private:
    YControl& control;
    YControl::Flag flag;
    bool before;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Window state

YString YControl::GetStateFileName() const
{
    if (!IsPlainFileName(identifier))
        throw YException(YString("The identifier of the window names no state file: ") + identifier);
    const YString fileName = YFormat(YTextView("Window_{0}.winstate")).InsertArg(identifier.View()).GetText();
    return YModule::GetDataPath_File_User(fileName, false);
}

// The result is true when saving failed and false when it worked, the reverse of SaveAsPreset.
// Only a YException is turned into a result.
bool YControl::SaveControlState()
{
    try
    {
        YDataNode root(YString("ControlState"));
        StoreState(root);
        root.SaveToFile(GetStateFileName(), true);
        return false;
    }
    catch (const YException& error)
    {
        ReportSwallowedException(YTextView("YControl::SaveControlState"), error);
        return true;
    }
}

void YControl::LoadStateFile()
{
    try
    {
        const YString path = GetStateFileName();
        // A window without a state file is left as it is; not even its children's LoadDefaultState
        // runs.
        if (!YFile::IsFile(path))
            return;
        YDataNode root;
        root.LoadFromFile(path, StateFileBounds);
        // Reached only once the file was read, so a file whose reading throws changes no control.
        LoadState(root);
    }
    catch (const YException& error)
    {
        ReportSwallowedException(YTextView("YControl::LoadStateFile"), error);
    }
}

bool YControl::SaveAsPreset(YDataNode& preset, int32_t index, YControl* dialogParent, bool quiet,
                            const YString& proposedName)
{
    if (!YPresetable::SaveAsPreset(preset, index, dialogParent, quiet, proposedName))
        return false;
    // The whole subtree, without where the window stands.
    const FlagOverride subControls(*this, Flag::SaveSubControlState, true);
    const FlagOverride position(*this, Flag::SaveWindowPos, false);
    const FlagOverride size(*this, Flag::SaveWindowSize, false);
    // An existing "state" item is written over in place. The item stays even when StoreState
    // stores nothing, so LoadPreset still finds one.
    StoreState(*preset.GetOrAddSubItem(YString("state")));
    return true;
}

bool YControl::LoadPreset(YDataNode& settings, YControl* /*dialogParent*/)
{
    YDataNode* state = settings.FindSubItem(YString("state"));
    if (!state)
        return false;
    // The LaidOut switch is held on the window, which may be another control than this one; the
    // save switches are held on this control.
    YControl& window = windowControl ? *windowControl : *this;
    // Kept because LoadState sets the collapsed state of a collapsable control, and expands it
    // when the attribute is missing.
    const bool collapsedBefore = IsCollapsed();
    {
        // Nothing relayouts while the state comes in, and a preset neither moves, resizes,
        // collapses nor expands a window.
        const FlagOverride laidOut(window, Flag::LaidOut, false);
        const FlagOverride subControls(*this, Flag::SaveSubControlState, true);
        const FlagOverride position(*this, Flag::SaveWindowPos, false);
        const FlagOverride size(*this, Flag::SaveWindowSize, false);
        LoadState(*state);
        *collapsed = collapsedBefore;
        Actualise();
    }
    // Has to follow the block: only there have the overrides put LaidOut and the save switches
    // back.
    UpdateLayout();
    return true;
}

// The result tells whether anything was written here or below, which lets the parent drop a
// subitem that stayed empty.
bool YControl::StoreState(YDataNode& node)
{
    bool stored = false;
    if (HasFlag(Flag::Collapsable))
    {
        node.SetAttribute(CollapsedKey, YVariant(IsCollapsed()));
        stored = true;
    }
    if (IsWindowControl() && HasFlag(Flag::SaveWindowPos))
    {
        node.SetAttribute(WindowPosKey, YVariant(FormatPair(x, y)));
        stored = true;
    }
    if (IsWindowControl() && HasFlag(Flag::SaveWindowSize))
    {
        int32_t shownWidth = 0;
        int32_t shownHeight = 0;
        GetCollapseAwareSize(shownWidth, shownHeight);
        // Pixels become zoom-free units: 300 pixels at zoom 1.5 are stored as 200 and come back as
        // 400 at zoom 2. The position above is stored unscaled.
        const double zoom = ZoomOf(GetLook());
        node.SetAttribute(WindowSizeKey, YVariant(FormatPair(ClampToInt(std::round(shownWidth / zoom)),
                                                             ClampToInt(std::round(shownHeight / zoom)))));
        YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr;
        if (system && system->IsMaximized(this))
            node.SetAttribute(MaximizedKey, YVariant(int32_t(1)));
        else
            node.RemoveAttribute(MaximizedKey);
    }
    if (!HasFlag(Flag::SaveSubControlState))
        return stored;
    for (int32_t i = 0; i < children.GetCount(); ++i)
    {
        YControl* const child = children[i];
        // Skips the child's whole subtree as well, since its children are reached only through its
        // own StoreState.
        if (!child->HasFlag(Flag::EnableSaveState) || child->identifier.IsEmpty())
            continue;
        if (HasEarlierNamesake(i))
        {
            // Two children under one name would share (and overwrite) one subitem.
            ReportSwallowedException(YTextView("YControl::StoreState"),
                                     YException(YString("A second child with the same identifier stores no state: ") +
                                                child->identifier));
            continue;
        }
        // The item must exist before the child can write to it. If the child stores nothing, an
        // item made here is removed again, but one that was there before stays.
        YDataNode* existing = node.FindSubItem(child->identifier);
        YDataNode* item = existing ? existing : node.AddSubItem(child->identifier);
        if (child->StoreState(*item))
            stored = true;
        else if (!existing)
            node.RemoveSubItem(item);
    }
    return stored;
}

bool YControl::HasEarlierNamesake(int32_t index) const
{
    const YControl* const child = children[index];
    // Children that do not save their state do not count. With saving children "a", "b", "a", only
    // index 2 has an earlier namesake.
    for (int32_t i = 0; i < index; ++i)
        if (children[i]->HasFlag(Flag::EnableSaveState) && children[i]->identifier == child->identifier)
            return true;
    return false;
}

void YControl::LoadState(YDataNode& node)
{
    // Comes before the window state, because ApplyWindowState asks IsCollapsed when it decides
    // about maximising and about the size.
    if (HasFlag(Flag::Collapsable))
    {
        const YDataNode::Attribute* attribute = node.GetAttributes().Find(CollapsedKey);
        SetCollapsed(attribute && attribute->Value.ToBool());
    }
    // Either switch is enough to apply both position and size, as far as the node has them.
    if (IsWindowControl() && (HasFlag(Flag::SaveWindowPos) || HasFlag(Flag::SaveWindowSize)) &&
        ApplyWindowState(node))
        SetFlag(Flag::StateLoaded, true);
    if (!HasFlag(Flag::SaveSubControlState))
        return;
    for (YControl* child : children)
    {
        if (!child->HasFlag(Flag::EnableSaveState) || child->identifier.IsEmpty())
            continue;
        // A child the node does not know, such as one added since the state was stored, gets its
        // defaults.
        if (YDataNode* item = node.FindSubItem(child->identifier))
            child->LoadState(*item);
        else
            child->LoadDefaultState();
    }
}

// The maximised state, or the position with the size, of a window's state node; false
// when the node has neither.
bool YControl::ApplyWindowState(YDataNode& node)
{
    YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr;
    const bool mayMaximize =
        (displayFlags & 0x02) && !IsCollapsed() && HasFlag(Flag::ResizableX) && HasFlag(Flag::ResizableY);
    if (mayMaximize)
    {
        const YDataNode::Attribute* maximized = node.GetAttributes().Find(MaximizedKey);
        if (maximized && maximized->Value.ToInt() != 0)
        {
            // Without a native window nothing is maximised, yet the state counts as applied and
            // the stored position and size stay unread.
            if (system)
            {
                system->SetMouseCapture(this, false);
                system->Maximize(this);
            }
            dragBorders = 0;
            SetFlag(Flag::WindowDragActive, false);
            return true;
        }
    }
    int32_t left = x;
    int32_t top = y;
    // The position is required: a node with only a size changes nothing and gives false.
    if (!ReadPair(node, WindowPosKey, left, top))
        return false;
    // Width, height and the minimum size are read from here on, so the layout has to be current.
    if (!HasFlag(Flag::LayoutValid))
        Layout();
    int64_t newWidth = width;
    int64_t newHeight = height;
    const double zoom = ZoomOf(GetLook());
    // Fallback for an unreadable size text. The way through the units can cost a pixel: 100 at
    // zoom 1.5 becomes 67 and then 101. Without the attribute the exact width and height stay.
    int32_t storedWidth = ClampToInt(std::round(width / zoom));
    int32_t storedHeight = ClampToInt(std::round(height / zoom));
    if (ReadPair(node, WindowSizeKey, storedWidth, storedHeight))
    {
        newWidth = ClampToInt(std::round(storedWidth * zoom));
        newHeight = ClampToInt(std::round(storedHeight * zoom));
    }
    // One unusable length replaces both: "0,300" gives the minimum width and the minimum height.
    if (newWidth <= 0 || newHeight <= 0)
    {
        newWidth = minWidth;
        newHeight = minHeight;
    }
    // Fitted as large as the window will be, so that its minimum cannot push it off the
    // work area afterwards.
    if (!IsCollapsed())
    {
        newWidth = std::max<int64_t>(newWidth, minWidth);
        newHeight = std::max<int64_t>(newHeight, minHeight);
    }
    YRect area;
    if (system)
    {
        // The work area is asked for at the restored corner, not at the window's present place.
        const YPoint corner{left, top};
        system->GetWorkAreaAt(area, &corner);
    }
    else
    {
        GetWorkArea(area);
    }
    const YRect fitted = FitIntoArea(left, top, newWidth, newHeight, area);
    SetPosition(fitted.left, fitted.top);
    if (IsCollapsed())
    {
        GetLook().GetCollapsedSize(*this, collapsedWidth, collapsedHeight);
        // The collapsed height replaces the fitted one, while the width only has a lower limit:
        // fitted 300 with a collapsed width of 120 stays 300.
        Resize(std::max(fitted.GetWidth(), collapsedWidth), collapsedHeight);
    }
    else
    {
        Resize(fitted.GetWidth(), fitted.GetHeight());
    }
    // Last, so that the native window takes over the final position and size together.
    UpdateNativeWindowRect();
    return true;
}
