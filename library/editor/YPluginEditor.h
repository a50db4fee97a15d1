#pragma once

#include "editor/YBackgroundLayer.h"
#include "editor/YGUIDescription.h"
#include "editor/YPluginWindow.h"
#include "editor/elements/YEditorElement.h"
#include "graphics/YGeometry.h"
#include "plugin/YPluginPresetFiles.h"

#include <cstdint>
#include <memory>
#include <vector>

class YDataNode;
class YDragValueControl;
class YImageLibrary;
class YImageSet;
class YMenu;
class YMultiParameter;
class YOrderControl;
class YPluginPresetBrowser;
class YValueObject;
class YValueParameterEx;

// Where one editor element goes, in description pixels (right and bottom inclusive), and
// the element's own zoom pair that the geometry rewrites (null for elements without one).
struct YElementPlacement
{
    YControl* element = nullptr;
    YZoomPair* zoom = nullptr;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
};

// The product's editor: a plug-in window whose contents are built from the plug-in's GUI
// description (the "<plugin>" element with its "<control>" elements). The background's
// last picture is the reference: its pixels are the description's coordinate space, which
// the geometry maps into the window keeping the picture's aspect ratio. A description may
// hold several GUI variants ("GUI0", "GUI1" ...) that SwitchGUI steps through.
//
// In preview mode the editor is a plain view of a description: no actions, no group links
// and no fixed first size; its zoom follows the space its parent gives it.
class YPluginEditor : public YPluginWindow
{
public:
    YPluginEditor(YControl* parent, const YString& identifier, YAudioPlugin& plugin, bool preview);
    ~YPluginEditor() override;

    // Builds the contents from the "<plugin>" node (null: the plug-in's description). The
    // editor must be empty. Throws YException: "Main image is not available." without a
    // background picture, or the wrapped message of the first element that fails (the
    // elements made before it stay). A load of the same plug-in's editor already under way
    // makes it return at once.
    void LoadGUI(YDataNode* node);
    // Empties the editor and loads the next GUI variant; when that fails, the previous
    // variant is loaded again and the failure goes on.
    void SwitchGUI();

    // --- Geometry ---
    // The reference picture's aspect ratio for a requested size (sizes without a picture
    // stay as they are).
    void ConstrainSize(int32_t& newWidth, int32_t& newHeight) override;
    int32_t GetResizingBorderSize() override;
    uint8_t GetPlasticAxes() override { return 3; }
    void UpdateGeometry() override;
    void UpdateStyle() override;
    // The look's background only where the background picture leaves some of the editor.
    bool Paint(YDrawer& drawer) override;
    void PaintContents(YDrawer& drawer) override;
    // The background's pictures and layer, and every element's pictures (YEditorElement),
    // at any depth.
    void ReleasePictures() override;

    bool IsPreview() const { return preview; }
    const YZoomPair& GetZoom() const { return zoom; }
    const YRect& GetContentRect() const { return content; }
    double GetContentScale() const { return contentScale; }
    const std::vector<YElementPlacement>& GetPlacements() const { return placements; }
    const YGUIWindowAttributes& GetWindowAttributes() const { return attributes; }
    // The reference picture's size (0 by 0 without one).
    YPoint GetReferenceSize() const;
    // The zoom factor of the style made for the editor's window.
    double GetStyleZoom();

    // --- Actions ---
    // The support address a description without "email" mails to.
    static constexpr const char* SupportMailAddress = "support@tollerwick.example";
    // The largest settings file or pasted settings text taken in.
    static constexpr int64_t MaxSettingsSize = YPluginPresetFiles::FileBounds.bytes;
    // Whether the text is an http or https address (the only ones the editor opens).
    static bool IsWebAddress(const YString& address);
    // What an action element does, with the keys held at the click (ModifierCtrl ...)
    // and, for the preset steps, the preset section the element serves.
    void RunAction(YEditorAction action, uint8_t keys, int32_t presetSection = 0);
    // The attachment of "presetprev" and "presetnext": the preset section's index.
    static constexpr int32_t PresetSectionAttachmentKey = int32_t(0x43455350); // "PSEC"
    // "copyab": Ctrl saves a settings file, else Alt loads one, else the active comparison
    // slot is copied into the other; failures show in an error box.
    void OnCopyAB(uint8_t keys);
    void OpenWebSite();
    void OpenHelpPage();
    void SendSupportMail();
    // The settings in their text form ("$" and base64 of the compressed YBX tree).
    YString MakeSettingsText();
    // Parses the whole tree (any form the data tree reads) and only then applies it;
    // throws YException and changes nothing when the data does not parse.
    void ApplySettings(const void* data, int64_t size);
    // Ask for a file and write or apply it; cancelling does nothing.
    void SaveSettingsFile();
    void LoadSettingsFile();
    // The editor window's current picture as a PNG file the user chooses (".png" added to
    // a name without an extension); cancelling writes nothing. Throws YException when the
    // window has no picture (no native window) or the file cannot be written.
    void SaveScreenshot();
    // --- Context menu ---
    // The editor's own menu, built afresh for each opening and run modally; a failure
    // while building or carrying it out shows in an error box.
    void ShowContextMenu();
    // Posted by a right-button release on the editor (not in preview mode), so that the
    // menu opens from the dispatcher, outside the event's own handling.
    YEvent<YControlEventArgs> ContextMenuRequested;
    void OnContextMenuRequested(YControlEventArgs& args);
    int32_t ProcessEvent(YControlEvent& event) override;
    // Command values of the menu's items: sizes 0 to 4 (50% ... 200%), switch item k at
    // SwitchCommand + k, oversampling index i at OversamplingCommand + i.
    static constexpr int64_t SwitchCommand = 1000;
    static constexpr int64_t OversamplingCommand = 2000;
    static constexpr int32_t CheckedIcon = 93;
    static constexpr int32_t UncheckedIcon = 92;
    // The description's "<menu>" items first ("oversampling", or a multiparameter number
    // whose switch item is added and its multiparameter appended to switches). Throws
    // YException for a "<menu>" without "target" or with a number outside 1..count.
    void FillContextMenu(YMenu& menu, std::vector<YMultiParameter*>& switches);
    // Carries out a chosen command; negative and unknown values do nothing.
    void RunContextMenuCommand(int64_t command, const std::vector<YMultiParameter*>& switches);
    // Posted by "gui"; runs SwitchGUI from the dispatcher.
    YEvent<YControlEventArgs> SwitchGUIRequested;
    void OnSwitchGUIRequested(YControlEventArgs& args);
    void OnActionClicked(YControlPointArgs& args);
    void OnBypassChanged(YControlEventArgs& args);
    void OnOversamplingChanged(YControlEventArgs& args);
    // The document's oversampling index (limited to its range) and the plug-in's factor.
    void SelectOversampling(int32_t index);
    // Whether the action changes what the host saves (the host is told afterwards).
    static bool ChangesState(YEditorAction action);

    // The attachment of a trigger switch: the 0-based index of its multiparameter.
    static constexpr int32_t TriggerAttachmentKey = int32_t(0x4749524D); // "MRIG"
    void OnTriggerSwitchedOn(YControlEventArgs& args);
    // The attachment of a menu: the 0-based index of its multiparameter, which takes the
    // chosen item as its value.
    static constexpr int32_t MultiParameterAttachmentKey = int32_t(0x554E454D); // "MENU"
    void OnMenuChanged(YControlEventArgs& args);

private:
    // One "<control>": creates, binds and places its element.
    void LoadElement(YDataNode& control, YImageLibrary* library);
    // An order element's "enableparams": one multiparameter number per item, whose value
    // switches the item on; throws YException for a wrong count or number.
    void BindItemSwitches(YOrderControl& order, YString list);
    YControl* CreateActionElement(YDataNode& control, const YControlAttributes& common, YImageLibrary* library);
    // The "tuner" element: a tuner display fed from the plug-in's analyser slot "source";
    // throws YException for a missing or invalid source.
    YControl* CreateTunerElement(YDataNode& control);
    // The "analyzer" element: a spectrum analyser (settings from the element's encoded
    // text) in its graph, fed from the slot "source"; throws YException as the tuner does.
    YControl* CreateAnalyzerElement(YDataNode& control);
    // One "<control>" while LoadElement makes it: what it is bound to, and what binding
    // and placing the element afterwards need.
    struct ElementLoad
    {
        YDataNode& control;
        YImageLibrary* library;
        const YControlAttributes& common;
        const YElementTarget target;
        YMultiParameter* bound = nullptr;
        YValueObject* value = nullptr; // the bound multiparameter's value object
        YControl* element = nullptr;
        YElementPlacement placement{};
        YPoint size{0, 0};
        YDragValueControl* leader = nullptr; // what a "followprevctrl" knob after it follows
        bool showHelp = true;
        bool attach = true; // the element shows the bound multiparameter's value parameter
    };
    // The "tuner" and "analyzer" elements, placed at "pos" and sized by "size".
    void PlaceMeasuringElement(YDataNode& control, const YControlAttributes& common, YElementType type);
    void MakeLock(ElementLoad& load);
    // Throws YException for a number outside 1..count (a text may name none).
    void BindMultiParameter(ElementLoad& load, YElementType type);
    // False for a type this editor does not make.
    bool MakeParameterElement(ElementLoad& load, YElementType type);
    void MakeKnob(ElementLoad& load);
    void MakeSwitch(ElementLoad& load);
    void MakeMenu(ElementLoad& load);
    // Throws YException when "target2" names no multiparameter.
    void MakeXYPad(ElementLoad& load);
    void MakeOrder(ElementLoad& load);
    void MakeActionElement(ElementLoad& load);
    // Loads the element and records it, its size and its zoom pair in the load.
    void Finish(YControl& element, YEditorElement& loader, ElementLoad& load);
    // Attaches the element to its multiparameter (value, help, hiding on bypass), applies
    // "static" and "sortindex" and lists the placed element under the multiparameter.
    void BindElement(ElementLoad& load);
    // Records where the element goes: at "pos", sized by "size" when given, else by size.
    void AddPlacement(YElementPlacement placement, const YControlAttributes& common, YPoint size);
    void LoadContents(YDataNode* node);
    void SetFirstSize(bool firstLoad);
    void ClearContents();
    YValueObject* Own(std::unique_ptr<YValueObject> value);
    void BindAction(YControl& element, YEditorAction action);
    // The "a" and "b" elements show which comparison slot is active.
    void ShowABSlot();
    // The picture's rows drawn to the width (rows of the picture, upperHeight of the
    // editor) and the last rows stretched over the rest (none: 0).
    struct PictureBands
    {
        int32_t rows;
        int32_t stretchRows;
        int32_t upperHeight;
    };
    PictureBands GetPictureBands(const YBitmap& picture, int32_t width) const;
    // Whether PaintContents copies the background picture over the whole editor: in
    // software, with the content over all of it and the picture's bands down to its end.
    bool CopiesBackgroundOverAll(YDrawer& drawer);
    // The background picture over area (the content rectangle, or the layer's whole),
    // returning the part it covered; filled: the picture stretched over all of it.
    YRect PaintPicture(YDrawer& drawer, const YBitmap& picture, const YRect& area, bool filled);
    static void ReleaseElementPictures(YControl& control);

    bool preview;
    std::unique_ptr<YImageSet> background;
    YBackgroundLayer backgroundLayer;
    YGUIWindowAttributes attributes;
    int8_t resizeBorder = 0;
    YZoomPair zoom{0.0, 0.0};
    std::vector<YElementPlacement> placements;
    YRect content{0, 0, -1, -1};
    double contentScale = 1.0;
    YDragValueControl* leaderCandidate = nullptr; // while loading
    std::vector<std::unique_ptr<YValueObject>> ownedValues;
    // The values of the "a", "b" and "oversampling" elements (owned above), null without.
    YValueObject* aValue = nullptr;
    YValueObject* bValue = nullptr;
    YValueParameterEx* oversamplingValue = nullptr;
    // The preset browser the preset displays open and close; it goes with the contents.
    std::unique_ptr<YPluginPresetBrowser> presetBrowser;
};
