#pragma once

#include "core/YArray.h"
#include "core/YEvent.h"
#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "core/YStringArray.h"
#include "graphics/YColor.h"
#include "graphics/YControlInterface.h"
#include "graphics/YGeometry.h"
#include "graphics/YItemContent.h"
#include "graphics/YRect.h"
#include "graphics/YStyleInterface.h"
#include "gui/YAttachmentTable.h"
#include "gui/YControlEvent.h"
#include "gui/YShortcutEvent.h"
#include "params/YPresetable.h"
#include "platform/YNativeLayer.h"
#include "window/YControlEventArgs.h"
#include "window/YModifierKeys.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

class YBitmap;
class YDataNode;
class YDrawer;
class YHelpExporter;
class YLayout;
struct YLayoutExtent;
class YWindowPainter;
class YWin32WindowSystem;
class YWindowObserver;
class YWindowsModule;

// The argument of a control's click events: the control and the point (window
// coordinates) of the release or double click.
struct YControlPointArgs : YEventArgs
{
    YControl* Control = nullptr;
    int32_t X = 0;
    int32_t Y = 0;
};

// The argument of the event hook OnEvent: a copy of the event on its way. A subscriber
// consumes the event by setting the copy's type to -1.
struct YControlEventHookArgs : YEventArgs
{
    YControlEvent Event;
};

// A row of a popup menu that the control base asks for (the help popup): the caption, the
// row's own help, a built-in icon number and the command the row answers.
struct YPopupMenuEntry
{
    YString Caption;
    YString Help;
    int32_t Icon = 0;
    int64_t Command = 0;
};

// The base of every GUI element: windows, panels, labels, buttons, lists, editors.
//
// A control lives in a tree. It has a parent, an ordered list of children that it owns,
// and a window control: the top of its tree, which owns the native window (a window
// control is its own window control). A control made under the module's desktop control
// (the window root) becomes a window control without parent. Besides the tree it carries
// its geometry and layout settings, its caption and help text, its state switches, a
// table of values other code attaches to it, and its events. Subclasses take part
// through the virtual operations below.
//
// Controls are used on the GUI thread only; the base takes no lock of its own.
class YControl : public YEventSubscriber, public YPresetable, public YControlInterface
{
public:
    // The state switches: byte * 8 + bit of the control's twelve flag bytes. Bits not
    // named here are further switches with fixed defaults.
    enum class Flag : uint8_t
    {
        WindowRoot = 0, // the module's desktop control only
        Enabled = 1,
        Visible = 3,
        LaidOut = 5, // the window control has completed its first layout
        RelayoutRunning = 6,
        HasNativeWindow = 7,
        TabStop = 9,
        Modal = 10, // a dialog: shown through ExecuteModal or ShowModeless
        WindowActive = 11,
        CloseOnEscape = 12,
        Collapsable = 13,
        Modeless = 15, // shown through ShowModeless (no modal run) since the last ExecuteModal
        CollapsedSize = 16,
        ClientLayout = 17,
        PlacedByLayout = ClientLayout, // not a free child: a layout or the client layout places it
        LayoutSaveRatioX = 18,
        LayoutSaveRatioY = 19,
        Keep = 20, // stays when the parent rebuilds its children
        GeometryDone = 21,
        AutoMinimalSizeX = 22,
        AutoMinimalSizeY = 23,
        RatioFromMinimum = 24,
        FixedMinimum = 25,
        LayoutValid = 26,
        PlasticExempt = 27,
        WidthFromMinimum = 28,
        HeightFromMinimum = 29,
        AutoSize = 30,
        FreeChildrenExtent = 31,
        UsesLayouts = 32,
        OverlayControl = 34,
        Plastic = 36,
        PlasticAdaptSize = 37,
        FramePart = 38, // a caption control the style adds to a window
        PartOfParent = 42,
        MouseTransparent = 43,
        RepaintOnMouseState = 44,
        PluginWindow = 48, // the plug-in's own window: its help page is titled with the product name
        HelpChildren = 49, // the help export visits the control's caption items and children
        HelpExport = 50, // the help export takes the control's help into its parent's
        HelpKeys = 51,
        UseParentHelp = 52,
        ListedInParentHelp = 53,
        InlineHelp = 54, // exported within the parent's help pass, else through its own ExportHelp
        HelpRoot = 55,
        ShowSubControlHelp = 56,
        LeftPressed = 58,
        MiddlePressed = 59,
        RightPressed = 60,
        ClicksWhileInactive = 62,
        ReceivesMouse = 64,
        EnabledSubControls = 65,
        EnabledOnItsOwn = 66,
        Hovered = 67,
        WindowDragRunning = 68,
        NoCaptureOnLeftPress = 69,
        LiveWhileInactive = 70,
        DirectClose = 71,
        EmbeddedInNativeParent = 72,
        WindowDragActive = 73,
        ShowPending = 74,
        ResizableX = 75,
        ResizableY = 76,
        PlasticAxesDecideResizing = 77,
        MovableByBackground = 78,
        StyleDecidesDragArea = 79,
        MoveToScreenCenter = 80,
        TracksMouseWhileInactive = 81,
        CloseWhenDeactivated = 83,
        AsksToBeResizable = 84, // CreateWindow makes the window resizable on both axes
        AcceptsFiles = 85,
        AutoSaveState = 86,
        SaveStateOnSuccessOnly = 87, // closing saves the state only with a modal result of 0 or 1
        SaveWindowPos = 88,
        SaveWindowSize = 89,
        EnableSaveState = 90,
        SaveSubControlState = 91,
        EmbedInOwner = 92, // the native window becomes a child window of its owner's
        StateLoaded = 93,
        EnterWentDown = 94 // a window control: Enter went down in it and is not yet released
    };
    static constexpr int32_t FlagByteCount = 12;
    static constexpr int32_t AttachmentCount = 16;
    using AttachmentTable = YAttachmentTable<AttachmentCount>;

    // A control without parent, window or module: the module's desktop control, which the
    // module then makes the window root.
    YControl();
    // A control under the parent, appended to its children. Under the window root (or
    // without a parent) the control becomes a window control of its own.
    YControl(YControl* parent, const YString& identifier);
    ~YControl() override;

    YControl* GetControl() override { return this; }

    // The default of the close-when-deactivated switch of new and reset controls; the
    // product's module turns it on at start.
    static void SetClosesWhenDeactivatedByDefault(bool on);

    // Sets every field that has a default back to it; leaves the parent, the children,
    // the window control, the layouts, the owner and owned windows, texts other than the
    // identifier, and the events alone.
    void Reset();
    // Makes this control (made by the default constructor) the module's window root.
    void MakeWindowRoot(YWindowsModule& module);

    // --- State switches ---
    bool HasFlag(Flag flag) const { return (flags[int(flag) >> 3] >> (int(flag) & 7)) & 1; }
    void SetFlag(Flag flag, bool on);
    uint8_t GetFlagByte(int32_t index) const { return flags[index]; }
    int8_t GetSortOrder() const { return sortOrder; }
    void SetSortOrder(int8_t order) { sortOrder = order; }

    bool IsEnabled() const { return HasFlag(Flag::Enabled); }
    // Sets the enabled switch and repeats it on the linked control; a control that is
    // disabled while the focus path runs through it hands the focus on (MoveFocusAway).
    void SetEnabled(bool on) override;
    bool IsVisible() const { return HasFlag(Flag::Visible); }
    // Shows or hides the control (and its linked control); hiding a shown control sends
    // it and its visible descendants Hidden and moves the focus out of it; the parent is
    // laid out again. Answers whether the visibility changed.
    bool SetVisible(bool on) override;
    bool IsChecked() const { return checked; }
    void SetChecked(bool on) override { checked = on; }

    // --- Attached values (see YAttachmentTable) ---
    AttachmentTable& GetAttachments() { return attachments; }
    const AttachmentTable& GetAttachments() const { return attachments; }

    // --- The tree ---
    YControl* GetParent() const { return parent; }
    YControl* GetWindowControl() const { return windowControl; }
    YWindowsModule* GetModule() const { return module; }
    const YArray<YControl*>& GetChildren() const { return children; }
    int32_t GetChildCount() const { return children.GetCount(); }
    YControl* GetChild(int32_t index) const { return children[index]; }
    bool IsWindowControl() const { return windowControl == this; }
    // Whether the control is its window's focused control.
    bool IsFocusedControl() const;
    // The number of all controls below, children counted recursively.
    int32_t CountDescendants() const;
    // The window control's style; none when the window has none (the module's default
    // style then applies).
    YStyleInterface* GetStyle() const;
    // Gives the control's window a style of its own (window controls only).
    void SetStyle(YStyleInterface* style);
    // The identifiers from the window down to the control, joined by "_": empty
    // identifiers are left out, each is cut to maxLength characters ("A_B_C").
    YString GetIdentifierPath(int32_t maxLength) const;

    // Moves the control under another parent (none: it becomes a window control of its
    // own). It leaves its layout or its client-layout role and gives up its style data;
    // the window's routing records are cleared.
    void SetParent(YControl* newParent);
    // Deletes the children from index first on, together with the control's layouts;
    // from an index above 0 the children with the keep switch stay. With first 0 the
    // control also gives up its style data. Answers whether the window's focused control
    // was among the deleted.
    bool RemoveChildren(int32_t first);
    // Makes the child the one that fills this control's client area (none: no child).
    void SetClientLayoutControl(YControl* child);
    YControl* GetClientLayoutControl() const { return clientLayoutControl; }
    // Orders the children by ascending sort order (CompareSortKeys), keeping the order of
    // equal ones.
    void SortChildren();
    // a's sort order minus b's.
    static int32_t CompareSortKeys(const YControl& a, const YControl& b) { return a.sortOrder - b.sortOrder; }
    // Links the window's controls into a ring in depth-first pre-order (a control, then
    // each child's subtree in child order).
    void BuildTabOrder();
    YControl* GetNextInTabOrder() const { return nextInTabOrder; }
    YControl* GetPreviousInTabOrder() const { return previousInTabOrder; }
    // Every descendant takes this control's window control.
    void PropagateWindowControl();
    // Whether a descendant takes files dropped from the desktop; then the window
    // control takes them too.
    bool UpdateAcceptFiles();

    // --- Layouts ---
    // The control takes the layout over; the last one receives controls added without
    // one of their own.
    void AddLayout(std::unique_ptr<YLayout> layout);
    const YArray<YLayout*>& GetLayouts() const { return layouts; }
    // The last layout becomes the first: it is arranged first and takes its edge before
    // the others (a dialog's button row).
    void MoveLastLayoutToFront()
    {
        if (!layouts.IsEmpty())
            std::rotate(layouts.begin(), layouts.end() - 1, layouts.end());
    }
    YLayout* GetOwnerLayout() const { return ownerLayout; }
    void SetOwnerLayout(YLayout* layout) { ownerLayout = layout; }
    // The word that belongs to the layout holding the control: side, stack and corner
    // layouts keep the space after the child there, the grid its column and row spans.
    int32_t GetLayoutParameter() const { return layoutParameter; }
    void SetLayoutParameter(int32_t word) { layoutParameter = word; }
    // Where a control of fixed size sits in its cell: bit 0 left, bit 1 right, bit 2 top,
    // bit 3 bottom, neither of a pair centred; PlacementFill fills the cell.
    static constexpr uint8_t PlacementFill = 16;
    // The borders the control asks for around itself in a layout cell (0: the style's).
    int32_t GetLayoutBorderX() const { return layoutBorderX; }
    int32_t GetLayoutBorderY() const { return layoutBorderY; }
    // The object that follows the window's controls (window controls only).
    void SetWindowObserver(std::unique_ptr<YWindowObserver> observer);
    YWindowObserver* GetWindowObserver() const { return windowObserver.get(); }

    // --- Identity, texts and look ---
    const YString& GetIdentifier() const { return identifier; }
    void SetIdentifier(const YString& text) { identifier = text; }
    const YString& GetCaption() const { return caption; }
    // The caption text; the same text with the same type (letter case aside) changes
    // nothing. A text caption replaces a content caption; a window's title follows.
    void SetCaption(const YString& text) { SetCaption(text, captionType); }
    void SetCaption(const YString& text, int32_t type);
    // 0 none, 1 small, 2 normal, 3 large; the control is laid out again.
    void SetCaptionType(int32_t type);
    const YItemContentRef& GetCaptionContent() const { return captionContent; }
    void SetCaptionContent(const YItemContentRef& content) { captionContent = content; }
    const YString& GetHelpText() const { return helpText; }
    void SetHelpText(const YString& text) { helpText = text; }
    // Replaces the help text; a non-empty text makes the control show its own help
    // (useparenthelp off, showhelp on), an empty one leaves both switches as they are.
    void SetHelp(const YString& text);
    // Display flag bit 3 ("showhelp").
    bool ShowsHelp() const { return (displayFlags & 0x08) != 0; }
    int32_t GetCaptionType() const { return captionType; }
    // The control type (the look the style paints it with) of popup menus and popup lists:
    // their windows are popup menus, not windows of their own.
    static constexpr int32_t MenuControlType = 23;
    int32_t GetControlType() const { return controlType; }
    void SetControlType(int32_t type) { controlType = type; }
    // The style font the control's text is drawn in: an index into the style's fonts
    // "normal", "bold", "italic", "small", "large1" to "large4", "text", "shape".
    int32_t GetFontIndex() const override { return font; }
    // Stores the font number only.
    void SetFont(int32_t number) { font = number; }
    uint8_t GetDisplayFlags() const { return displayFlags; }
    void SetDisplayFlags(uint8_t flags) { displayFlags = flags; }
    YColor GetColorize() const { return colorize; }
    void SetColorize(YColor colour) { colorize = colour; }
    // Whether drawers made for this control draw a text shadow.
    bool HasTextShadow() const override { return textShadow; }

    // --- The parameter shown (YParameter::AttachControl) ---
    // The attachment key of the parameter a control shows.
    static constexpr int32_t ParameterAttachmentKey = int32_t(0x41524150); // "PARA"
    // Records the parameter under "PARA" (again for the same key), lets it take the
    // control's changes and touches, and repaints on its posted changes.
    void AttachParameter(YParameter& parameter) override;
    // The parameter recorded under "PARA", or null.
    YParameter* GetAttachedParameter() const;
    void SetTextShadow(bool on) { textShadow = on; }

    // --- Geometry ---
    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    void SetPosition(int32_t newX, int32_t newY);
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    // Takes the size; a window control is laid out again and kept inside its monitor's
    // work area, another control repaints.
    void SetSize(int32_t newWidth, int32_t newHeight);
    int32_t GetMinWidth() const { return minWidth; }
    int32_t GetMinHeight() const { return minHeight; }
    // 0x7FFFFFFF: unlimited.
    int32_t GetMaxWidth() const { return maxWidth; }
    int32_t GetMaxHeight() const { return maxHeight; }
    // The limits the layout pass finds for the control.
    void SetMinimumSize(int32_t newMinWidth, int32_t newMinHeight)
    {
        minWidth = newMinWidth;
        minHeight = newMinHeight;
    }
    void SetMaximumSize(int32_t newMaxWidth, int32_t newMaxHeight)
    {
        maxWidth = newMaxWidth;
        maxHeight = newMaxHeight;
    }
    int32_t GetMinClientWidth() const { return minClientWidth; }
    int32_t GetMinClientHeight() const { return minClientHeight; }
    // The minimum inner size ("minclientsizex", "minclientsizey"), in style units.
    void SetMinClientSize(int32_t newWidth, int32_t newHeight)
    {
        minClientWidth = newWidth;
        minClientHeight = newHeight;
    }
    // The control's top-left corner in window coordinates (0, 0 for a window control),
    // kept by the geometry update.
    int32_t GetWindowX() const { return windowX; }
    int32_t GetWindowY() const { return windowY; }
    void SetWindowPosition(int32_t newX, int32_t newY);
    float GetScaleFactor() const { return scaleFactor; }
    bool IsCollapsed() const { return *collapsed; }
    // Shares the collapsed state with linked controls (null: the control's own again).
    void ShareCollapsed(bool* shared) { collapsed = shared ? shared : &ownCollapsed; }
    // The size while collapsed, set by the layout pass and by LoadState.
    int32_t GetCollapsedWidth() const { return collapsedWidth; }
    int32_t GetCollapsedHeight() const { return collapsedHeight; }
    void SetCollapsedSize(int32_t newWidth, int32_t newHeight);
    // The size the control takes: while collapsed the larger of its width and its collapsed
    // width by its collapsed height, else its size.
    void GetCollapseAwareSize(int32_t& shownWidth, int32_t& shownHeight) const;
    // The display scale changed: hover and focus paths end, the style data goes, the
    // collapse-aware size is scaled by newScale / oldScale (truncated), the layout is no
    // longer valid and is asked for again, and SizeChanged tells the old and new size.
    void Rescale(double oldScale, double newScale);
    // The control's style is about to change: hover and focus paths end, the window system
    // forgets its layout state, the style data go, the auto-sized client-layout controls
    // drop their sizes and the layout is no longer valid.
    void ReleaseForRelayout();
    int32_t GetLayoutRatioX() const { return layoutRatioX; }
    int32_t GetLayoutRatioY() const { return layoutRatioY; }
    int32_t GetEffectiveBorderX() const { return effectiveBorderX; }
    int32_t GetEffectiveBorderY() const { return effectiveBorderY; }
    // Whether the control and all its ancestors are visible and it has a non-empty extent.
    bool IsShownWithSize() const;
    // The native window is moved to the control's rectangle only while this guard is
    // held: TryEnterWindowUpdate answers false while it is, so that the window system's
    // size notifications cannot re-enter the move.
    bool TryEnterWindowUpdate();
    void LeaveWindowUpdate();

    // --- Routing records and focus ---
    YControl* GetFocusedControl() const { return focusedControl; }
    YControl* GetFocusChild() const { return focusChild; }
    YControl* GetHoverChild() const { return hoverChild; }
    YControl* GetCaptureChild() const { return captureChild; }
    YControl* GetLinkedControl() const { return linkedControl; }
    void SetLinkedControl(YControl* control) { linkedControl = control; }
    // Whether the control is enabled and so are the ancestors it depends on.
    bool IsEnabledInTree() const;
    bool CanTakeFocus() const;
    // Gives the control the keyboard focus of its window: the window's focused control,
    // the focus path from the window down, FocusLost to the old and FocusGained to the
    // new control. A window control is activated first.
    void SetFocus();
    // Walk the tab ring forwards (backwards) from the control and give the focus to the
    // first control that can take it; a walk that comes back gives it to the control
    // itself, one that ends in an open chain changes nothing.
    void FocusNext();
    void FocusPrevious();
    // When the window's focus path runs through the control, the focus goes to the first
    // control after it in the ring that can take it; it stays where it is when none can.
    void MoveFocusAway();
    // Makes every ancestor lead the mouse capture towards this control (an ancestor that
    // hovered another child ends that hover) and takes the native capture.
    void CaptureMouse();
    // The control and its ancestors forget their capture child and the window gives the
    // native capture up.
    void ReleaseMouse();
    // The window's default controls (default buttons): asked ProcessWindowEvent before
    // the window itself. Kept on the window control, emptied whenever the tree changes.
    const YArray<YControl*>& GetDefaultControls() const { return defaultControls; }
    void AddDefaultControl(YControl* control);

    // --- Window relations ---
    YControl* GetOwnerWindow() const { return ownerWindow; }
    // Makes the window owned by the owner's window control (none: by nobody). It joins the
    // owner's owned windows unless a window manager exists that does not list the owner,
    // takes the owner's own style, and with EmbedInOwner its native window becomes a child
    // of the owner's.
    void SetOwnerWindow(YControl* owner);
    const YArray<YControl*>& GetOwnedWindows() const { return ownedWindows; }
    int32_t GetModalResult() const { return modalResult; }
    void SetModalResult(int32_t result) { modalResult = result; }

    // --- Window controls: creation, runs, closing (YControlWindow.cpp) ---
    // The mover takes a control out of its window and clears the windows' records.
    friend class YControlMover;
    // Makes the control a window control (owned by the owner's window unless that has no
    // native window) with a native window, hidden and listed with the window manager. A
    // position with a coordinate above 0 is taken, and then a width of 2 or more gives the
    // size in style units; native windows are at least 16 x 16.
    void CreateWindow(YControl* owner, const YString& title, bool inTaskbar, YPoint position, int32_t styleWidth,
                      int32_t styleHeight, bool embedded);
    // A native window for a window control that has none yet (the caption is its title);
    // false when it has one.
    bool CreateNativeWindow(bool inTaskbar, bool embedded);
    // Embeds the native window in a native window of the host's (0: back on the desktop).
    void SetNativeParent(YNativeWindowHandle handle);
    // Whether the control's window has a native window that the system shows.
    bool IsWindowShown() const;
    // Closes the window and, first, the windows it owns: a window without modal run is
    // hidden with its tree; a modal run ends with the result 2 (at once with direct close).
    void CloseWindow();
    // The caption's close command: CloseWindow when QueryClose agrees.
    void CloseFromCaption();
    // Hides the window's tree with the windows it owns and tells OnClose.
    void HideWindowTree();
    // Ends the window's run with the result: a modal run through the window system, a
    // modeless window keeps the result and is hidden. Nothing without native window.
    void EndModal(int32_t result);
    // Cancels the window after its owner went: its owned windows first; a modal run ends
    // with 2, a modeless dialog gets 2 and closes, another window closes.
    void CancelWindow();
    // Gives up the native window: unlisted, no longer owned, the window destroyed. Nothing
    // without native window.
    void DestroyWindow();
    // Lays the window out, moves it to the pointer and runs it modally.
    int32_t ExecuteModalAtCursor();
    // The window's current picture, under the busy cursor; false without native window.
    bool TakeScreenshot(YBitmap& bitmap);
    // The caption's right click with Ctrl and Shift held: with Alt the control structure
    // is dumped, else the screenshot of the captioned control's window is saved.
    void OnCaptionDeveloperClick();
    // Saves the picture of the control's window as the next free "<P>00.png" to
    // "<P>99.png" in "SCREENSHOTS/<P>" of the user data folder (P: the product name
    // without "Brisendal "). A failure, and a folder whose hundred names are all taken,
    // is shown to the user; nothing is overwritten.
    static void SaveWindowScreenshot(YControl& control);
    // "ControlStructure_<identifier>.xml" in the user temp folder; throws YException for
    // an identifier that is no plain file name.
    YString GetControlStructurePath() const;
    // Writes the window's control structure (through the installed writer) as XML to
    // GetControlStructurePath under the busy cursor; an error goes to the user. False when
    // nothing was written.
    bool SaveControlStructure();
    // Fills the root node with the control tree of the window; installed by the layer of
    // the GUI descriptions (nullptr: none, nothing is dumped).
    using StructureWriter = void (*)(YControl& window, YDataNode& root);
    static void SetStructureWriter(StructureWriter writer);

    // --- Window move, resize, placement and caption commands (window controls) ---
    // Where a window resize by its borders puts the window: top-left corner on the screen
    // and size.
    struct DragRect
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;

        bool operator==(const DragRect&) const = default;
    };
    // The borders a left press at the point (window coordinates) drags: 1 left, 2 right,
    // 4 top, 8 bottom. The style-scaled resizing border counts in full only in the corner
    // squares, a quarter of it along the edges; an embedded window has only its right and
    // bottom borders. 0 while collapsed, resizable on no axis or maximised, and where an
    // enabled child lies at the point.
    uint8_t HitTestWindowBorder(int32_t pointX, int32_t pointY);
    // False while collapsed; else whether the window is resizable on some axis (on both
    // with bothAxes).
    bool IsResizable(bool bothAxes) const;
    // The size-grip switch of a window: the style draws a grip into the bottom-right corner
    // of a resizable window that has it (off by default).
    bool HasSizeGrip() const { return sizeGrip; }
    void SetSizeGrip(bool on) { sizeGrip = on; }
    // The fixed-inversion switch: the control keeps its inverted-content flag as its owner
    // set it, and the style leaves the flag alone (off by default).
    bool HasFixedInversion() const { return fixedInversion; }
    void SetFixedInversion(bool on) { fixedInversion = on; }
    // Starts moving the window with the pointer, grabbed at the point (window
    // coordinates); the window takes the mouse capture. Nothing while maximised.
    void BeginWindowMove(int32_t pointX, int32_t pointY);
    // Follows the pointer (point in window coordinates) with a running move or resize;
    // false when none runs.
    bool TrackWindowDrag(int32_t pointX, int32_t pointY);
    // Ends a running move or resize at the point and gives the capture up; false when
    // none runs.
    bool EndWindowDrag(int32_t pointX, int32_t pointY);
    // The rectangle the control takes with its dragged borders at the point (control
    // coordinates), kept as the current drag rectangle. Each length stays between the
    // minimum and, on a resizable axis, the maximum (else the minimum); a dragged left or
    // top border keeps the opposite edge in place.
    DragRect ComputeResizeRect(int32_t pointX, int32_t pointY);
    // The process-wide grab offsets of the latest resize: the control's extent minus the
    // grab point, 0 on an axis whose borders are not dragged.
    static YPoint GetResizeGrabOffsets();
    // Whether the caption may offer minimising: false when the window, or an owner
    // reached from a dialog up its owners, is embedded in a native parent.
    bool CanMinimize() const;
    // Moves the window to the screen point, drawn back into the work area of the monitor
    // nearest to it (a window wider or taller than the area ends at its left or top edge).
    void MoveWindowTo(YPoint screenPoint);
    // Lays the window out and puts it centred under (below) or over the anchor control,
    // kept inside the work area of the anchor window's monitor.
    void PlaceNextTo(YControl& anchor, bool below);
    // False without native window, else whether the window system keeps it maximised.
    bool IsWindowMaximized() const;
    // The caption commands; each does nothing while the window has no native window.
    // Maximising and restoring need a window resizable on some axis; minimising also
    // minimises the owners of modal runs up the chain, and nothing at all when that chain
    // reaches a window embedded in a native parent. Each ends a running move or resize.
    void ToggleMaximized();
    void MaximizeWindow();
    void RestoreWindow();
    void MinimizeWindow();
    void ToggleCollapsed();
    // The caption check box changed to on or off: its record (attached to the box under
    // YCaptionCheckBoxRecord::AttachmentKey) is marked set, its bool takes the state and
    // its OnChange runs at once with this window. Nothing for a box without record.
    void OnCaptionCheckBox(YControl& checkBox, bool on);

    // --- Help (YControlHelp.cpp) ---
    // The command of the help popup's only row ("Help"), and its icon.
    static constexpr int64_t HelpCommand = 2;
    static constexpr int32_t HelpIcon = 30;
    // The tag sets put in front of every help window's text (the tags name, shortcut,
    // shortcutnop, control, value, reference, symbol, example, range and module).
    static YString GetHelpTagSetPrefix();
    // The mark-up of the control's help window: the tag sets, then "<p><s/>" and the help
    // of the control (or of the last ancestor it borrows it from through useparenthelp),
    // then its listed lines followed by the hint about F1. Empty when the control has
    // neither help nor listed lines.
    static YString BuildHelpText(YControl& control);
    // The listed lines of the control (none without ShowSubControlHelp): one
    // "<p><s/><left>" line per visible child listed in its parent's help that has a help
    // text, in child order; a visible help-root child gives its own listed lines instead.
    static YString AppendSubControlHelp(YControl& control);
    // Shows BuildHelpText modally as an information box titled "Help" over the control's
    // window; nothing when the text is empty or no information box is installed.
    static void ShowControlHelp(YControl& control);
    void ShowHelp(YControl& target) { ShowControlHelp(target); }
    // The popup a right release offers on a control with help: one row "Help"; choosing it
    // shows the control's help window.
    void ShowHelpPopup();
    // Window controls: shown for the exporter (no closing when deactivated, no automatic
    // state saving), exported under the name, then closed.
    void OpenSubWindow(YHelpExporter& exporter, const YString& name);
    // The information box of the dialogs (owner, message, caption), installed by their
    // layer; nullptr: none, no help window opens.
    using InformationBox = void (*)(YControl* owner, const YItemContentRef& message, const YString& caption);
    static void SetInformationBox(InformationBox box);
    // Runs a popup menu of the rows over the owner modally and answers the chosen row's
    // command, -1 when none was chosen; installed by the layer of the menus (nullptr:
    // none, every popup answers -1).
    using PopupMenuRunner = int64_t (*)(YControl& owner, const YPopupMenuEntry* entries, int32_t count);
    static void SetPopupMenuRunner(PopupMenuRunner runner);
    // Check box (context menu): the installed runner's answer for the rows, -1 without one.
    static int64_t RunPopupMenu(YControl& owner, const YPopupMenuEntry* entries, int32_t count);

    // --- Events in and out ---
    // The entry through which events enter the control's tree; non-zero when handled.
    int32_t DispatchEvent(YControlEvent& event);
    // The same as DispatchEvent; host adapters and lists hand events on through it.
    int32_t SendEvent(YControlEvent& event) { return DispatchEvent(event); }
    // DispatchEvent on the target (another window's control); the point of a pointer event
    // is moved from this control's coordinates into the target's over the screen.
    int32_t SendEventTo(YControl* target, YControlEvent& event);
    // The control's own handling: pre-processing, ProcessEvent, post-processing. With
    // passUnhandled an unhandled event goes to the window control's DispatchEvent.
    int32_t HandleEvent(YControlEvent& event, bool passUnhandled);

    // --- What the window procedure calls: hit tests, hover, cursor, activation, modality ---
    // The first child that is visible, not mouse-transparent and has the point (window
    // coordinates) inside; with enabledOnly it must also be enabled in the tree and receive
    // the mouse. None when no child qualifies.
    YControl* FindChildAt(int32_t pointX, int32_t pointY, bool enabledOnly) const;
    // FindChildAt repeated down the tree; the control itself when no child qualifies.
    YControl* FindDeepestChildAt(int32_t pointX, int32_t pointY, bool enabledOnly);
    // The first later sibling that FindChildAt would take at the point; none without parent.
    YControl* FindNextSiblingAt(int32_t pointX, int32_t pointY, bool enabledOnly) const;
    // The window takes the activation, unless a modal window has to take it instead: the
    // owner window hears that it lost it, hover ends, the native window comes to the
    // front, WindowActivated goes straight to ProcessEvent and the active switch is set.
    // Nothing while the window has no native window.
    void ActivateWindow();
    // The first owned window (searched depth first) that is modal and shown; none if none.
    YControl* FindModalWindow() const;
    // False while a modal window below the top owner of the control's window, other than
    // the control itself, blocks its input.
    bool IsActiveModalWindow() const;
    // The native window lost the mouse capture: the capture chain below the control and
    // its hover chain go, the control is dispatched MouseLeave and the hover is found
    // again at the pointer.
    void CaptureLost();
    // The pointer is at the point (window coordinates) over the child hit (none: found
    // here): a child hovered before ends its hover, the control begins its own. Nothing
    // while the control or its parent's chain holds the capture.
    void UpdateHover(int32_t pointX, int32_t pointY, YControl* hit);
    // The pointer entered the control: hovered, its parent's hover child, MouseEnter; a
    // window asks to hear when the pointer leaves its native window.
    void BeginHover();
    // The pointer left the control: the hover chain below it goes first, the control
    // loses hover and capture, and is dispatched MouseLeave.
    void EndHover();
    // Shows the cursor for the point (control coordinates): while a drag runs whether the
    // control takes it, else the wait cursor or the shape the controls there answer.
    void UpdateCursor(int32_t pointX, int32_t pointY);
    // Chooses the cursor again at the pointer's position (after keys and activation).
    void RefreshHover();
    // The native window's client area has a new size: a width below 1 or a height of 0
    // gives the minimum size, otherwise the size is taken (at least the minimum, not while
    // collapsed); a window laid out before is laid out again.
    void WindowSizeChanged(int32_t newWidth, int32_t newHeight);
    // Offers files dropped on the window to the deepest control under the pointer that
    // takes files, or its nearest such ancestor; false when none took them or a modal
    // window blocks this one.
    bool HandleDroppedFiles(const YStringArray& files);
    // The pointer in window coordinates; (0, 0) without native window.
    YPoint GetWindowCursorPos() const;
    // The pointer in screen coordinates, and in the control's own; (0, 0) without native
    // window.
    YPoint GetScreenCursorPos() const;
    YPoint GetCursorPos() const;
    // Moves the pointer to the point (control coordinates) and answers it; answers the
    // fallback without moving with keep, in tablet mode, without native window, or when
    // the window system cannot move it.
    YPoint SetCursorPos(YPoint point, YPoint fallback, bool keep);

    // --- Drag and drop between controls (one drag per process, kept by YWindows) ---
    // Starts dragging the text from this control: the capture is given up, so that the
    // pointer's events reach whatever control lies under it.
    void StartDragDrop(const YString& text);
    // The left button was released over this control while a drag ran: the data is
    // dropped here (DropData) and the source is told (EndDrag).
    void FinishDragDrop(const YControlEvent& event);
    // Whether a drag runs, and its source and text (none and empty without window manager).
    static YControl* GetDragSource();
    static const YString& GetDragText();

    // --- Painting ---
    // Marks the control for repainting; the window's dirty rectangle collects it.
    void Invalidate() override;
    int32_t GetInvalidationCount() const { return invalidations; }
    // Window controls: whether an area waits for repainting, and that area (window
    // coordinates, right and bottom exclusive).
    bool IsWindowDirty() const { return windowDirty; }
    const YRect& GetWindowDirtyRect() const { return windowDirtyRect; }

    // --- Invalidation and the paint pass ---
    // The window control's painter; made with the native window. Setting one hands back
    // the one it replaces.
    YWindowPainter* GetWindowPainter() const { return windowPainter.get(); }
    std::unique_ptr<YWindowPainter> SetWindowPainter(std::unique_ptr<YWindowPainter> painter);
    // The window gets a context of its own (CPU painting until the OpenGL drawer takes
    // over): a new painter, and whole-window repaints.
    void AttachOpenGLWindow();
    // Window controls: while on, every paint redraws the whole window and no dirty
    // rectangles are kept.
    bool IsFullRepaintMode() const { return fullRepaintMode; }
    void SetFullRepaintMode(bool on) { fullRepaintMode = on; }
    // Marks a rectangle of the control (its coordinates, cut to its visible part) for
    // repainting; nothing unless the control is shown in a laid-out native window. Any
    // thread may call it: the dirty rectangles are kept under the paint lock.
    void InvalidateRect(YRect rect);
    // Adds a rectangle to the control's (and through it the window's) dirty rectangle;
    // false when it was covered already, empty, or the window repaints whole anyway.
    bool AddDirtyRect(const YRect& rect);
    bool MarkWholeDirty();
    // What the control must repaint, in its coordinates; cleared by the paint pass.
    YRect GetDirtyRect() const;
    bool IsDirty() const;
    // Window controls: hands the dirty area to the window system and clears it; in
    // full-repaint mode the whole window.
    void FlushInvalidRect();
    // Invalidates the control and paints its window at once.
    void RepaintNow();
    // Window controls: paints the window's invalid parts (and the area the system found
    // invalid, window coordinates) through the drawer of the prepared surface, parents
    // before children, each control clipped to its share; under a guard. Without an area
    // the whole window is painted.
    void PerformPaintDispatch(YDrawer& drawer);
    void PerformPaintDispatch(YDrawer& drawer, const YRect& exposed);
    // The service that made the control's window, else the process-wide one; none
    // without a window manager.
    YWin32WindowSystem* GetWindowSystem() const;
    // The look of the window's controls: the window's style, else the module's, else a
    // neutral one that paints nothing.
    YStyleInterface& GetLook() const;
    // The look of the nearest ancestor that paints a background (window, panel, control,
    // display, editor, edit or menu); 2 (window) without one.
    int32_t GetBackgroundKind() const;
    // Look switches: the control paints no background of its own (its children's draw
    // state then ignores its sub-control switch), it keeps its enabled look under a
    // parent that switches its sub-controls off, it looks pressed while the left button
    // is held on it.
    bool HasNoBackground() const { return noBackground; }
    void SetNoBackground(bool on) { noBackground = on; }
    void SetIgnoresParentSwitch(bool on) { ignoresParentSwitch = on; }
    void SetDownLook(bool on) { downLook = on; }
    // The backdrop switch: the control is painted on a backdrop (a text control without a
    // look of its own fills itself in the contrast of the style's colour 1).
    bool HasBackdrop() const { return backdrop; }
    void SetBackdrop(bool on) { backdrop = on; }
    // Whether gaining or losing the keyboard focus repaints the control (on by default).
    bool RepaintsOnFocusChange() const { return repaintOnFocusChange; }
    void SetRepaintOnFocusChange(bool on) { repaintOnFocusChange = on; }
    // The window-frame switch: the control is a window whose border is the style's window
    // frame, so its borders come from the style's frame metrics.
    bool HasWindowFrame() const { return windowFrame; }
    void SetWindowFrame(bool on) { windowFrame = on; }
    // The content is painted inverted (light on dark swapped for dark on light): the style
    // sets the switch from the element it paints behind the control; the per-paint toggle
    // flips it while the control paints an item on a selection background.
    bool IsContentInverted() const { return contentInverted; }
    void SetContentInverted(bool on) { contentInverted = on; }
    bool GetInversionToggle() const { return inversionToggle; }
    void SetInversionToggle(bool on) { inversionToggle = on; }
    // The control's texts and its caption in upper case, where the style enables it.
    bool HasUpperCaseText() const { return upperCaseText; }
    void SetUpperCaseText(bool on) { upperCaseText = on; }
    bool HasUpperCaseCaption() const { return upperCaseCaption; }
    void SetUpperCaseCaption(bool on) { upperCaseCaption = on; }

    // --- Layout pass and geometry ---
    // The minimum-size pass, children first: layouts, minimum client size, client-layout
    // child, free children, content and the look's decoration give the minimum size; an
    // auto-sized control grows to it.
    void Layout() override;
    // Asks for a new layout (the setters' rule): a laid-out window relayouts, a visible
    // child repaints and updates its geometry. Nothing before the window's first layout.
    void UpdateLayout() override;
    // The control's minimum is stale: laid out at once before the window's first layout,
    // else marked and asked for again.
    void InvalidateLayout();
    // The auto-sized client-layout controls of the subtree drop their sizes.
    void ClearClientLayoutSizes();
    // The control's rectangles (own coordinates, inclusive): the look's control and client
    // rectangle, the client rectangle before the layouts took their parts, and the part
    // its ancestors leave visible.
    const YRect& GetControlRect() const { return controlRect; }
    const YRect& GetClientRect() const { return clientRect; }
    const YRect& GetOuterClientRect() const { return outerClientRect; }
    YRect GetVisibleRect() const;
    // Added to the position inside the parent (the client-layout control leaves it out
    // with ignoreOffset).
    void SetOffset(int32_t newX, int32_t newY, bool ignoreOffset);
    // Where a fixed-size control sits in its cell: 1 left, 2 right, 4 top, 8 bottom,
    // 0x10 fill; neither of a pair centres.
    uint8_t GetLayoutPlacement() const { return layoutPlacement; }
    void SetLayoutPlacement(uint8_t placement) { layoutPlacement = placement; }
    void SetLayoutRatio(int32_t ratioX, int32_t ratioY);
    void SetLayoutBorder(int32_t borderX, int32_t borderY);
    // Places the control in rect (its parent's coordinates) by its ratios, placement,
    // borders and save-ratio switches.
    void PlaceInRect(const YRect& rect);
    // The control's rectangles, its layouts' arrangement, then the same for its visible
    // descendants (only while the window is laid out).
    void UpdateGeometryTree();
    // Window controls: the full relayout: state file on the first one, tab ring, first
    // layout pass, centring once, geometry, repaint, native rectangle.
    void RelayoutWindow();
    // Window controls with a native window: shown, laid out, focus to the first control
    // that takes it, owned windows shown again, activated.
    void ShowWindow();
    // Collapses or expands the control; the window grows or shrinks by what expanding it
    // had added.
    void SetCollapsed(bool value);
    // Lays the control out again from its minimum; with grow it keeps at least its
    // current extent.
    void RelayoutKeepSize(bool grow);
    // Window controls: the native window takes the control's rectangle, fitted into the
    // monitor's work area and, with a size grid, rounded up to it.
    void UpdateNativeWindowRect();
    // The grid native window sizes are rounded up to (1: none).
    static void SetWindowSizeGrid(int32_t grid);

    // --- Sizes ---
    // A size with a side of 0 or less becomes the minimum size; otherwise each side is at
    // least the minimum (a collapsed control keeps its size); then the control is laid out
    // again.
    void Resize(int32_t newWidth, int32_t newHeight);
    // The size becomes the fixed current and minimum size; nothing resizes it.
    void SetFixedSize(int32_t newWidth, int32_t newHeight);
    // The work area of the window's monitor in style units (display scale divided out).
    void GetScreenSize(int32_t& screenWidth, int32_t& screenHeight) const;
    // Raises a plastic control's minimum size towards the screen's aspect ratio.
    void AdaptPlasticSize(int32_t& minimumWidth, int32_t& minimumHeight);
    bool IsShown() const;
    // Whether the control can collapse (its collapsable switch).
    bool CanCollapse() const { return HasFlag(Flag::Collapsable); }

    // --- Window state ---
    // The window's state file in the module's user data folder, "Window_<identifier>
    // .winstate"; throws YException for an identifier that is no plain file name.
    YString GetStateFileName() const;
    // Whether the text can name a file of its own: no folder separator, no "..", no NUL.
    static bool IsPlainFileName(const YString& name);
    // Writes the window's state file; true when that failed (logged, never thrown).
    bool SaveControlState();
    // Applies the state file when there is one; failures leave the window as it is.
    void LoadStateFile();

    // The keyboard and mouse state: ModifierLeftButton .. ModifierShift bits, as the window
    // system reads them while the control's window has a native window, else as
    // YModifierKeys holds them (0 unless a test reported some through SetModifierKeys).
    enum ModifierKey : uint8_t
    {
        ModifierLeftButton = YModifierKeys::LeftButton,
        ModifierMiddleButton = YModifierKeys::MiddleButton,
        ModifierRightButton = YModifierKeys::RightButton,
        ModifierCtrl = YModifierKeys::Ctrl,
        ModifierAlt = YModifierKeys::Alt,
        ModifierShift = YModifierKeys::Shift
    };
    uint8_t GetModifierKeys() const;
    static void SetModifierKeys(uint8_t keys) { YModifierKeys::Set(keys); }

    // --- The virtual operations, in the order of the operation table ---
    virtual bool IsPresetable() { return false; }
    // Stores the preset, then the control state under the subitem "state".
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    // Loads the control state from the subitem "state"; false without one.
    bool LoadPreset(YDataNode& settings, YControl* parent) override;
    virtual void PresetChanged() {}
    // Reads the attributes every control shares from its GUI description element, in a
    // fixed order whatever their order there, then builds the nested elements. No value is
    // refused (positions and lengths are held within 2^20 either way); a failing nested
    // element throws YException naming that element.
    virtual void LoadProperties(const YDataNode& element);
    // Called on each child when its parent's destruction begins, before anything goes.
    virtual void OnParentDestroying() {}
    // Gives up the style data of the control and its subtree (only while the geometry
    // update's result stands).
    virtual void UpdateStyle();
    // Computes the effective layout borders from layoutborderx and layoutbordery.
    virtual void UpdateLayoutBorders();
    virtual void AdjustMinimumSize(int32_t& /*minWidth*/, int32_t& /*minHeight*/) {}
    virtual void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight);
    // Bit 0: the width is plastic, bit 1: the height; from the client-layout control and
    // the layouts.
    virtual uint8_t GetPlasticAxes();
    // Axis 0: the height for a width, axis 1: the width for a height.
    virtual int32_t ComputePlasticSize(int32_t length, int32_t axis);
    // The control's borders, rectangles, window position and layouts' arrangement, and the
    // part of it its ancestors leave visible.
    virtual void UpdateGeometry();
    virtual void SizeChanged(int32_t /*oldWidth*/, int32_t /*oldHeight*/, int32_t /*newWidth*/,
                             int32_t /*newHeight*/)
    {
    }
    // The draw-state byte that the style's queries receive: bit 0 enabled (through the
    // ancestors it depends on), bit 1 focused, bit 2 hot (hover-highlighted under the
    // mouse), bit 3 down (left button held).
    void GetDrawState(uint8_t& state) const override;
    // Paints the control's look (the style's); true when its contents are to be painted too.
    virtual bool Paint(YDrawer& drawer);
    virtual void PaintContents(YDrawer& /*drawer*/) {}
    // (Invalidate, above, takes its place here.)
    // Brings the shown state up to date with the control's data.
    virtual void Actualise() { Invalidate(); }
    // Writes the help text, when there is one, as the attribute "info".
    virtual void StoreHelpInfo(YDataNode& node);
    // The parts of the help record a control's StoreHelpInfo adds: its kind
    // ("controlname"), what it is for ("control") and one mark-up line per way of using
    // it ("controlitem", in order).
    static void SetHelpName(YDataNode& help, const YString& name);
    static void SetHelpPurpose(YDataNode& help, const YString& text);
    static void AddHelpItem(YDataNode& help, const YString& line);
    // Whether a descendant at any depth has a help text of its own.
    bool HasHelpInSubtree() const;
    virtual bool AcceptsFocus() { return false; }
    // Not collapsed, enabled, sub-controls enabled, not closing when deactivated, no
    // automatic state saving; the same for every child.
    virtual void ResetState();
    virtual void ExportHelp(YHelpExporter& /*exporter*/) {}
    // Sees an event before the children and the control's own handling (child: the hit
    // or focus child, may be none).
    virtual int32_t PreviewEvent(YControl* child, YControlEvent& event);
    // Asked on the window's default controls and on the window control when nobody else
    // handled an event.
    // The base starts moving or resizing the window on a left press that lies on a
    // resize border or on a background the window may be dragged by.
    virtual int32_t ProcessWindowEvent(YControlEvent& event);
    // The control's own reaction to an event. The base moves the focus on Tab and the
    // arrow keys, cancels a drag or closes the window on Escape, and passes activation
    // events on to the children.
    virtual int32_t ProcessEvent(YControlEvent& event);
    virtual bool QueryClose() { return true; }
    virtual void NotifyChange() {}
    // Whether the control takes the dragged text at the point (coordinates of the control
    // first asked); the base asks the parent.
    virtual bool DragOver(YControl* source, const YString& text, int32_t pointX, int32_t pointY);
    virtual bool DropData(YControl* source, const YString& text, int32_t pointX, int32_t pointY);
    virtual void EndDrag(YControl* /*target*/, const YString& /*text*/, int32_t /*pointX*/, int32_t /*pointY*/,
                         bool /*accepted*/)
    {
    }
    // The cursor kind at the point (control coordinates), -1 to leave the decision to
    // others; a control may hand out a cursor image of its own.
    virtual int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor);
    // Closes the window with the windows it owns, those first.
    virtual void CloseWindowTree();
    // Posts OnClose with the control.
    virtual void NotifyClosed();
    // Shows the window modally and answers its modal result once the run ends.
    virtual int32_t ExecuteModal();
    // Shows the window without waiting for it.
    virtual void ShowModeless();
    // Starts resizing the control by its borders (1 left, 2 right, 4 top, 8 bottom),
    // grabbed at the point (control coordinates): the grab offsets are taken, then, unless
    // the window is maximised, the control takes its native window's position and the
    // mouse capture.
    virtual void BeginWindowDrag(int32_t pointX, int32_t pointY, uint8_t borders);
    virtual void ConstrainSize(int32_t& /*newWidth*/, int32_t& /*newHeight*/) {}
    virtual int32_t GetResizingBorderSize() { return resizingBorderSize; }
    // Takes files dropped from the desktop; the base asks the parent.
    virtual bool AcceptFiles(const YStringArray& files);
    // Writes the control's state: "collapsed", a window's "WindowPos", "WindowSize" (style
    // units) and "maximized", and a subitem per child by identifier; true when something
    // was stored.
    virtual bool StoreState(YDataNode& node);
    // Reads what StoreState wrote; a window's position and size are fitted into the work
    // area. Outside input: nothing in it can do more than leave a value unchanged.
    virtual void LoadState(YDataNode& node);
    virtual void LoadDefaultState();

    // --- Events ---
    YEvent<YControlPointArgs> OnClick;
    YEvent<YControlPointArgs> OnRightClick;
    YEvent<YControlPointArgs> OnMiddleClick;
    YEvent<YControlPointArgs> OnPress;
    YEvent<YControlPointArgs> OnDoubleClick;
    YEvent<YControlPointArgs> OnRightDoubleClick;
    YEvent<YControlPointArgs> OnMiddleDoubleClick;
    // Posted when the user changed the control.
    YEvent<YControlEventArgs> OnChange;
    // Runs OnChange at once with the control (controls whose every change notifies);
    // 1 when a handler ran to its end. A handler's exception never gets out: it is
    // reported under "ExecuteOnChange" ("SYSTEM EXCEPTION! ExecuteOnChange" for any but a
    // YException) and counts as 0.
    int32_t ExecuteOnChange()
    {
        YControlEventArgs changed;
        changed.Control = this;
        return OnChange.ExecuteImmediately(changed, "ExecuteOnChange") ? 1 : 0;
    }
    // Run after a state was loaded.
    YEvent<YControlEventArgs> OnStateLoaded;
    // Posted when the control's window has been closed.
    YEvent<YControlEventArgs> OnClose;
    // Run at once when the control's destruction begins.
    YEvent<YControlEventArgs> OnDestroy;
    // The event hook: offered every pointer event first.
    YEvent<YControlEventHookArgs> OnEvent;
    // The control's keyboard shortcuts.
    YShortcutEvent Shortcuts;

private:
    void LeaveParentLayout();
    // Links the control under the parent (or makes it a window control of its own).
    void Attach(YControl* newParent);
    // Clears the window's default controls, tab-ring links, focus, linked, hover and
    // capture records.
    void ClearWindowRecords();
    // Frees the control's style data: the window observer and the style let go of it.
    void ReleaseStyleData();
    // Ends the control's hover and its window's focus path.
    void EndHoverAndChain();
    // Clears the control's own routing records and tab-ring links.
    void ClearRoutingRecords();
    // Takes this control out of every pointer into it that other controls hold.
    void Unlink();
    // Offers a copy of the event to OnEvent; true when a subscriber consumed it.
    bool OfferToHook(const YControlEvent& event);
    // The common end of DispatchEvent: shortcuts, default controls, the window.
    int32_t FinishDispatch(YControlEvent& event, int32_t result);
    void PreProcess(YControlEvent& event);
    void PostProcess(YControlEvent& event);
    // Invalidates after a pressed flag or a mouse enter, when the look follows the mouse.
    void RepaintOnMouseState();
    void PostClick(YEvent<YControlPointArgs>& clickEvent, const YControlEvent& event);
    // Gives every ancestor's path record (focus, hover or capture child) the next
    // control on the way down to this one.
    void SetPathToHere(YControl* YControl::*record);
    // Clears the path record of every ancestor that leads to this control.
    void ClearPathToHere(YControl* YControl::*record);
    bool ContainsWindowPoint(int32_t pointX, int32_t pointY) const;
    void MarkWindowDirty(const YRect& area);
    int32_t DispatchPointerEvent(YControlEvent& event);
    int32_t DispatchKeyEvent(YControlEvent& event);
    // A pointer event the control's parent did not keep: to the hit child when it can take
    // it, else (or when the child left it unhandled) the control's own handling.
    int32_t RoutePointerEvent(YControlEvent& event, YControl* hit);
    // The control's own handling of a pointer event: releases only after their press,
    // the drop of a drag on a left release, the drag question on moves.
    int32_t HandlePointerEvent(YControlEvent& event);
    // A pointer event at the pointer's position with the modifiers (MouseEnter, MouseLeave).
    void DispatchPointerNotice(int32_t type);
    // Whether FindChildAt takes the control at the point.
    bool IsHitAt(int32_t pointX, int32_t pointY, bool enabledOnly) const;
    // The cursor kind the controls at the point (window coordinates) answer, starting with
    // this one and going on to the later siblings there that leave it open.
    int32_t AskCursorShape(int32_t pointX, int32_t pointY, const void*& cursor);
    // The first control after (before) this one in the tab ring that can take the focus;
    // the control itself when the walk comes back, none when the chain ends.
    YControl* FindFocusTarget(bool forwards);
    // Whether the window's focus path runs through the control.
    bool IsOnFocusPath() const;
    // The deepest shown modal window below the top owner of the control's window (the
    // first modal window up the owner chain, else the top); none when there is none.
    YControl* FindDeepestModalWindow() const;
    int32_t ProcessKeyDown(const YControlEvent& event);
    // Ends a modal window that closes when deactivated and passes activations on.
    void ProcessActivation(YControlEvent& event);
    // Forgets the drag; a cancelled one (Escape) is told to this control's EndDrag.
    void CancelDrag(bool tell);
    void DeleteLayouts();

    // Window controls (YControlWindow.cpp).
    // The control's own part of becoming a window control: window control, resizability,
    // no tab stop, no dialog, control type (and with setCaptionType the caption type).
    void PrepareAsWindow(bool setCaptionType);
    // The native window at the control's rectangle (at least 16 x 16): made, hidden,
    // listed with the window manager; false when none could be made.
    bool OpenNativeWindow(bool inTaskbar, bool embedded);
    // A dialog in a modal run (not shown through ShowModeless).
    bool RunsModally() const { return HasFlag(Flag::Modal) && !HasFlag(Flag::Modeless); }
    // ShowWindow with the close-when-deactivated switch held off meanwhile.
    void ShowWithoutAutoClose();
    // Steps 1 to 17 of the destructor (all but the desktop control).
    void TearDown();

    // Window move and resize.
    // One step of a running resize: the drag rectangle for the point, constrained, taken
    // by the control and its native window.
    void ApplyResizeStep(int32_t pointX, int32_t pointY);
    // Maximises or restores a window resizable on some axis.
    void SetMaximized(bool on);
    // Whether the window, or an owner reached from it up through dialogs (only modal runs
    // with modalRunsOnly), is embedded in a native parent.
    bool ReachesEmbeddedWindow(bool modalRunsOnly) const;
    // Forgets a running move or resize.
    void ClearWindowDrag();

    // GUI descriptions: the groups of shared attributes LoadProperties reads, in its order.
    void LoadIdentityProperties(const YDataNode& element);
    void LoadGeometryProperties(const YDataNode& element);
    void LoadLayoutProperties(const YDataNode& element);
    void LoadCaptionProperties(const YDataNode& element);
    void LoadWindowProperties(const YDataNode& element);
    // Each subitem with a registered creator is built into this control (not into a
    // layout), in document order; the others are skipped.
    void CreateNestedElements(const YDataNode& element);

    // Painting, geometry and state.
    friend class YWindowPainter;
    // The painter of the control's window, told of style and visibility changes; none
    // before the native window.
    YWindowPainter* GetPainterOfWindow() const { return windowControl ? windowControl->windowPainter.get() : nullptr; }
    void CollectPaintRects(const YRect* given);
    void PaintTree(YDrawer& windowDrawer);
    // The control's rectangle in its parent's coordinates (size: the collapse-aware one).
    YRect GetRectInParent() const;
    void UpdatePlacement();
    void ComputeVisibleRect();
    void PlaceAxis(int32_t first, int32_t last, int32_t border, bool stretches, uint8_t placement,
                   int32_t& position, int32_t& length) const;
    // The steps of Layout. The content is at least the minimum client size less the frame.
    void ApplyMinimumClientSize(YStyleInterface& look, YLayoutExtent& extent) const;
    // Raises the content to what the client area needs; true when something fills the area
    // the layouts leave (their trailing gaps stay), and passesMinimum to the last
    // background-less free child, whose minimum the control's minimum keeps.
    bool MeasureClientArea(int32_t& contentWidth, int32_t& contentHeight, const YControl*& passesMinimum);
    // The free children (placed by no layout, no client-layout child or overlay); true when
    // there is one.
    bool MeasureFreeChildren(int32_t& contentWidth, int32_t& contentHeight, const YControl*& passesMinimum) const;
    // The minimum-size pass's contribution of a visible client-layout child.
    void MeasureClientLayoutChild(int32_t& contentWidth, int32_t& contentHeight);
    // Raises the minimum to the decoration's, the collapsed size and the passing child's,
    // lets the control adjust it, and holds it to the maximum size.
    void ConstrainMinimumSize(YStyleInterface& look, const YControl* passesMinimum, int32_t& newMinWidth,
                              int32_t& newMinHeight);
    // Takes the minimum on the axes the control sizes automatically (unless fixed), and
    // the layout ratio from it.
    void StoreMinimumSize(int32_t newMinWidth, int32_t newMinHeight);
    // An auto-size control's size from its minimum; a window whose plastic children do
    // not stretch an axis takes its minimum there.
    void ApplyAutoSize();
    void NotifyHidden();
    void CentreInWorkArea();
    // The rectangle of the given corner and size moved into the area: back from its right
    // and bottom edges, then right of and below its left and top edges, and no larger.
    static YRect FitIntoArea(int64_t left, int64_t top, int64_t fitWidth, int64_t fitHeight, const YRect& area);
    bool ApplyWindowState(YDataNode& node);
    // Whether a child before the one at index stores its state under the same identifier.
    bool HasEarlierNamesake(int32_t index) const;

    // Tree.
    uint8_t flags[FlagByteCount] = {};
    int8_t sortOrder = 0;
    AttachmentTable attachments;
    YString identifier;
    YWindowsModule* module = nullptr;
    YStyleInterface* style = nullptr;
    std::unique_ptr<YWindowObserver> windowObserver;
    YArray<YControl*> children;
    YControl* windowControl = nullptr;
    YArray<YControl*> defaultControls;
    YControl* parent = nullptr;
    YControl* nextInTabOrder = nullptr;
    YControl* previousInTabOrder = nullptr;

    // Geometry.
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    int32_t maxWidth = 0x7FFFFFFF;
    int32_t maxHeight = 0x7FFFFFFF;
    int32_t minClientWidth = 0;
    int32_t minClientHeight = 0;
    int32_t windowX = 0;
    int32_t windowY = 0;
    float scaleFactor = 1.0f;
    bool sizeGrip = false;
    bool fixedInversion = false;
    bool ownCollapsed = false;
    bool* collapsed = &ownCollapsed;
    int32_t collapsedWidth = 0;
    int32_t collapsedHeight = 0;
    std::atomic<int32_t> windowUpdateGuard{0};

    // Layout.
    int32_t layoutRatioX = 100;
    int32_t layoutRatioY = 100;
    int32_t layoutBorderX = 0;
    int32_t layoutBorderY = 0;
    int32_t effectiveBorderX = 0;
    int32_t effectiveBorderY = 0;
    YControl* clientLayoutControl = nullptr;
    YArray<YLayout*> layouts;
    YLayout* ownerLayout = nullptr;
    int32_t layoutParameter = 0;

    // Caption, look and help.
    YString caption;
    YItemContentRef captionContent;
    int32_t captionType = 0;
    int32_t controlType = 4;
    int32_t font = 0;
    uint8_t displayFlags = 0x1F;
    YColor colorize{0x00808080};
    YString helpText;
    bool checked = false;
    bool textShadow = false;

    // Event routing and window relations.
    YControl* focusedControl = nullptr;
    YControl* focusChild = nullptr;
    YControl* linkedControl = nullptr;
    YControl* hoverChild = nullptr;
    YControl* captureChild = nullptr;
    YControl* ownerWindow = nullptr;
    int32_t modalResult = 0;
    YArray<YControl*> ownedWindows;
    int8_t resizingBorderSize = 24;
    uint8_t dragBorders = 0;
    int32_t dragGrabX = 0;
    int32_t dragGrabY = 0;
    DragRect resizeRect;

    // Painting (window controls).
    YRect windowDirtyRect;
    bool windowDirty = false;
    int32_t invalidations = 0;

    // Invalidation and the paint pass: the control's dirty rectangle and the clip of the
    // current pass (own coordinates), kept under the paint lock; the window control's
    // painter and repaint mode.
    YRect dirtyRect;
    YRect paintRect;
    bool dirty = false;
    bool paintClip = false;
    bool fullRepaintMode = false;
    std::unique_ptr<YWindowPainter> windowPainter;
    bool noBackground = false;
    bool windowFrame = false;
    bool contentInverted = false;
    bool inversionToggle = false;
    bool upperCaseText = false;
    bool upperCaseCaption = false;
    bool ignoresParentSwitch = false;
    bool downLook = true;
    bool backdrop = false;
    bool repaintOnFocusChange = true;

    // Geometry: the rectangles of the last geometry update and the placement settings.
    YRect controlRect;
    YRect clientRect;
    YRect outerClientRect;
    YRect visibleRect;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    bool ignoreOffset = false;
    uint8_t layoutPlacement = 1;
    // Expanding this control grew the window (so collapsing it shrinks the window back).
    bool grewWindowX = false;
    bool grewWindowY = false;
    bool stateFileRead = false;
};
