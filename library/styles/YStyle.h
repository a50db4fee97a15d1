#pragma once

#include "core/YString.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"
#include "styles/YStyleBase.h"
#include "styles/YStyleResources.h"
#include "styles/YStyleSettingsKeys.h"

#include <cstdint>
#include <memory>

class YControl;
class YDataNode;
class YResourceLibrary;
class YStream;

// The style of the GUI with a style document: a resource library whose index tree is the
// "ystyle" document and whose data block holds its images. It keeps the user's style
// settings (main colours, inverted colours, upper-case texts, size factor, colour scheme),
// turns a control's look into borders, caption space and content rectangles, and decides
// when a control's content is painted inverted. The concrete style gives the caption
// heights and element borders of each look and paints the looks.
class YStyle : public YStyleBase
{
public:
    // The controls' looks (control types): "empty" to "menubar".
    static constexpr int32_t LookCount = 25;
    static constexpr int32_t MainColorCount = YStyleSettingsKeys::MainColorCount;
    static constexpr int32_t StandardIconCount = 138;
    // The standard colour a main colour falls back to: opaque grey 7F.
    static constexpr YColor DefaultMainColor = YColor(0xFF7F7F7Fu);
    // The style a settings node without "Style" names.
    static constexpr const char* DefaultStyleName = "Neon";

    YStyle();
    ~YStyle() override;
    YStyle(const YStyle&) = delete;
    YStyle& operator=(const YStyle&) = delete;

    // --- The resource library ---
    // The library holding the style document; throws "Style resources have not been
    // loaded." without one.
    YResourceLibrary& CheckResourcesLoaded() const;
    // Reads a library from the stream. The style's library is replaced only when the
    // whole stream loaded; on failure the style keeps the library it had and the
    // YException goes on.
    void LoadResourceLibrary(YStream& stream);
    // Takes the library over and marks the resources as handed over.
    void AttachResourceLibrary(std::unique_ptr<YResourceLibrary> library) override;
    bool AreResourcesAttached() const { return resourcesAttached != 0; }
    // Writes the library in its stream form.
    void SaveResourceLibrary(YStream& stream) const;
    // Loads the framework's built-in "ystyle" item as the library; when there is none or
    // it does not load, applies empty settings instead, so that the concrete style loads
    // its default style by name.
    void LoadBuiltInResources();

    // --- The style folder ---
    // The override when set, else the folder of the owner module's file, else the base's.
    YString GetStyleFolder() override;
    // The style files ("*.ystyle", plain files only) of the style folder by name without
    // extension, sorted without regard to case or accents.
    void GetStyleNames(YStringArray& names) override;
    // Whether the name is one of GetStyleNames' (case ignored): only such a name may
    // choose a style file, so a settings file cannot point the loader anywhere else.
    bool IsListedStyleName(const YString& name) { return !FindListedStyleName(name).IsEmpty(); }
    // The listed name as its file spells it; empty when the name is not listed.
    YString FindListedStyleName(const YString& name);

    // --- Settings ---
    // Copies the settings onto the style document's root; LoadResources makes them
    // effective.
    void ApplySettings(const YDataNode& settings) override;
    // Writes the main colours as set, the switches, "Resize" and a chosen "ColorScheme".
    void StoreSettings(YDataNode& settings) override;
    // Whether applying the settings would leave the style as it is.
    bool SettingsMatch(const YDataNode& settings) override;
    // When the settings ask for it ("SetDefaultColors" and a "ColorScheme"), replaces their
    // colours by the colour scheme's preset of that number of the style they name; a
    // scheme that cannot be loaded removes the colours so that the document's own apply.
    static void SetDefaultColors(YDataNode& settings);
    // "MainColor0" to "MainColor4" of the node: grey for a missing colour 0 to 3, colour 3
    // without alpha for a missing colour 4.
    static void ReadMainColors(const YDataNode& node, YColor (&colours)[MainColorCount]);
    // A settings integer: an optional "-" and the digits up to the first other character;
    // 0 without digits.
    static int32_t ParseSettingsInteger(const YString& text);

    // --- Loading ---
    // Stores the owner, reads the built-in library when the style has none, then takes the
    // document root's settings: the switches, the main colours (inverted under
    // InvertColors) and the size factor with the zoom; then the resources (metrics, fonts,
    // colours, message-box bitmaps, text shadows).
    void LoadResources(YWindowsModule& owner) override;

    // --- Scaling ---
    // rint(value * zoom); the value itself when the zoom is within 0.01 of 1.
    int32_t ScaleX(int32_t value) override;
    int32_t ScaleY(int32_t value) override;
    double GetZoom() override { return zoom; }
    double GetResize() const { return resize; }

    // --- Settings as used ---
    bool IsInvertColors() const { return invertColors != 0; }
    bool IsUpperCaseEnabled() const { return enableUpperCase != 0; }
    // The main colours for painting (inverted under InvertColors) and as the user set them.
    YColor GetMainColor(int32_t index) const { return mainColors[index]; }
    YColor GetUserMainColor(int32_t index) const { return userMainColors[index]; }
    int32_t GetColorScheme() const { return colorScheme; }
    // A colour scheme taken over: main colour i for painting and as the user set it, and the
    // switches. Painting follows once the settings are stored and loaded again.
    void SetMainColor(int32_t index, YColor colour) { mainColors[index] = userMainColors[index] = colour; }
    void SetSwitches(bool invert, bool upperCase)
    {
        invertColors = invert ? 1 : 0;
        enableUpperCase = upperCase ? 1 : 0;
    }
    // Main colour 4 at about half its alpha: the overlay of inactive windows.
    YColor GetMainColor4HalfAlpha() override { return resources.GetMainColor4HalfAlpha(); }

    // --- Geometry of a control's look ---
    // The caption height of a look's caption type (0 for a look without caption); with the
    // window frame the frame's top border is not counted.
    virtual int32_t GetCaptionHeight(int32_t look, int32_t captionType, bool windowFrame) = 0;
    // The look's outer (inner false) or inner border pair.
    virtual YPoint GetElementBorders(int32_t look, bool inner) = 0;
    // The border of the control: the window-frame metrics, else its look's element border.
    YPoint GetControlBorders(YControl& control, bool inner);
    // A captioned control's rectangle starts below the caption.
    void SetCaptionTop(YControl& control, YRect& rect);
    // The size with both (outer) borders of the axis added or taken off.
    int32_t AddBorderSize(YControl& control, bool vertical, int32_t size);
    int32_t SubtractBorderSize(YControl& control, bool vertical, int32_t size);
    // The body (inside the outer border) and content (inside the inner border) rectangles
    // of the control at the shown size, below its caption.
    void GetContentRects(YControl& control, int32_t width, int32_t height, YRect& body, YRect& content) override;
    // Whether the point (control coordinates) lies in the caption, or for a control
    // without caption in its inner top border.
    bool IsInCaption(YControl& control, YPoint point);
    // How far negative outer borders let neighbours overlap: twice their size.
    YPoint GetBorderOverlap(YControl& control);
    YPoint GetDefaultLayoutBorders(YControl& control);
    void SetDefaultLayoutBorders(int32_t look, YPoint borders);
    // The space the caption (or the inner top and bottom borders) takes.
    virtual YPoint GetCaptionInsets(YControl& control);
    // The control size around a content size, with the outer (inner true: inner) border.
    virtual YPoint ContentSizeToControlSize(YControl& control, YPoint contentSize, bool inner);
    // The minimum size the layouts and the content found is the inner size: the look's
    // inner borders and caption come around it.
    void ApplyDecorationMinimum(YControl& control, int32_t& width, int32_t& height) override
    {
        const YPoint outer = ContentSizeToControlSize(control, YPoint{width, height}, true);
        width = outer.x;
        height = outer.y;
    }
    // A window collapsed to its caption: its height and minimum height become 0.
    void ClearWindowHeight(YControl& window);
    // Whether the control paints its content inverted in the draw state: its flag,
    // flipped by its per-paint toggle.
    virtual bool IsContentInverted(YControl& control, uint8_t state);
    // Sets the control's inverted-content flag by the inversion mode of the element state
    // painted behind it: 0 clears it, 1 sets it, 2 copies the parent's (cleared without
    // parent), 3 sets it when the brightness of the state's fill colour (colourised for
    // the control) reaches the window style's "AutoColorInvertLimit" (luminance when
    // "AutoColorInvertPhysical" is on, else the brightest channel); other modes leave it.
    // True in mode 2 only.
    static bool ApplyInversionMode(YControl& control, int32_t mode, YColor fill);

    // The interface's geometry questions in terms of the operations above.
    int32_t GetDefaultLayoutBorder(YControl& control, int32_t axis) override;
    int32_t OuterToContent(YControl& control, int32_t axis, int32_t length) override;
    int32_t ContentToOuter(YControl& control, int32_t axis, int32_t length) override;
    bool IsDragArea(YControl& window, int32_t pointX, int32_t pointY) override;

    // --- Resources served (made from the document by LoadResources) ---
    YStyleResources& GetResources() { return resources; }
    // A standard icon, decoded on first use.
    YAlphaMask* GetStdBitmap(int32_t index, YControl* context, uint8_t state) override;
    // A message-box bitmap: 0 yes, 1 no, 2 notice, 3 question, 4 exclamation.
    YBitmap* GetStyleBitmap(int32_t index, YControl* context, uint8_t state) override;
    // Font k (-1: the control's own font number, 0 without a control), in upper case when
    // the style enables it and the control (if any) shows its text so.
    YFont* GetStdFont(int32_t index, YControl* context, uint8_t state) override;
    // The image of a cursor kind, decoded on first use.
    virtual YCursorImage* GetCursorImage(int32_t kind, YControl* context, uint8_t state);
    // Standard colour i, for a control in its inverted version when its content is
    // inverted, its alpha scaled by the draw state.
    YColor GetStdColor(int32_t index, YControl* context, uint8_t state) override;
    YColor AdjustColor(YColor colour, YControl* context, uint8_t state) override;
    int32_t GetMetric(int32_t index) override { return resources.GetMetric(index); }
    // The text-shadow alpha of the control's look.
    uint8_t GetTextShadowAlpha(YControl* control) override;
    // The colours made from the control's shape colour (its standard colour 1): a value
    // button's, a selected cell's and a bar meter's. Controls carry no amounts of their own
    // yet, so the colourise and alpha amounts are the style's metrics "ValueButtonColorize"
    // and "ValueButtonAlpha".
    virtual YColor GetValueButtonColor(YControl& control, uint8_t state);
    virtual YColor GetSelectionColor(YControl& control, uint8_t state);
    virtual YColor GetBarMeterColor(YControl& control);
    YColor GetValueColor(YControl& control, uint8_t state) override { return GetValueButtonColor(control, state); }
    YColor GetSelectorColor(YControl& selector, uint8_t state) override { return GetSelectionColor(selector, state); }

    // Empties the masks of the standard icons (no size, empty clip, free attachment
    // slots); each is loaded again on its first request.
    static void InitStandardMasks(YAlphaMask (&masks)[StandardIconCount]);

protected:
    // The scale of the primary display, which the zoom multiplies the size factor by; 1
    // without a window system.
    virtual double GetSystemScale() const;

private:
    uint8_t invertColors = 0;
    uint8_t enableUpperCase = 0;
    YColor mainColors[MainColorCount];
    YColor userMainColors[MainColorCount];
    double resize = 1.0;
    double zoom = 1.0;
    int32_t colorScheme = -1;
    uint8_t resourcesAttached = 0;
    YPoint defaultLayoutBorders[LookCount] = {};
    YStyleResources resources;
};
