#pragma once

#include "core/YString.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YColor.h"
#include "graphics/YFont.h"
#include "styles/YStyleCursor.h"
#include "styles/YStyleMetrics.h"

#include <cstdint>

class YDataNode;
class YResourceLibrary;
struct YBuiltInIcon;
struct YBuiltInCursor;

// The built-in images a style decodes on first use: 138 icons at 13 x 13 and at 26 x 26
// pixels ("MASK" streams) and 16 cursors at 64 x 64 (TGA), each entry zlib data.
struct YStyleImageTables
{
    const YBuiltInIcon* smallIcons = nullptr;
    const YBuiltInIcon* largeIcons = nullptr;
    const YBuiltInCursor* cursors = nullptr;

    // The program's own tables.
    static YStyleImageTables BuiltIn();
};

// What loading the resources takes from the style beyond its document: the zoom every
// length is scaled by, the five main colours as painted (after inversion) and whether
// texts may be shown in upper case.
struct YStyleResourceSettings
{
    double zoom = 1.0;
    YColor mainColors[5] = {YColor(0xFF7F7F7Fu), YColor(0xFF7F7F7Fu), YColor(0xFF7F7F7Fu), YColor(0xFF7F7F7Fu),
                            YColor(0x007F7F7Fu)};
    bool enableUpperCase = false;
};

// The values a style serves during layout and painting, made from its document once per
// load: the metrics, eight fonts, the standard colours with their state alphas, five
// message-box bitmaps and per-look text-shadow alphas; the standard icons and the cursor
// images are decoded from the built-in tables when first asked for.
//
// Queries that depend on the control take what the style knows of it (whether its content
// is inverted, its draw state, its shape colour and amounts), so this class needs neither
// the style nor the control. GUI thread only; the lazy decoding takes no lock.
class YStyleResources
{
public:
    static constexpr int32_t FontCount = 8;
    static constexpr int32_t IconCount = 138;
    static constexpr int32_t CursorCount = 16;
    static constexpr int32_t MessageBitmapCount = 5;
    static constexpr int32_t StdColorCount = 10; // text, shape, red, green, blue; then for inverted content
    static constexpr int32_t LookCount = 25;
    static constexpr int32_t SmallIconSize = 13;

    // Draw-state bits of the colour queries.
    enum State : uint8_t
    {
        Enabled = 1,
        Focused = 2,
        Highlighted = 4,
        Clicked = 8
    };
    // The state alphas, in the order of their keys.
    enum StateAlpha : int32_t
    {
        DisabledAlpha,
        FocusedAlpha,
        HighlightedAlpha,
        ClickedAlpha,
        StateAlphaCount
    };

    explicit YStyleResources(const YStyleImageTables& tables = YStyleImageTables::BuiltIn());
    YStyleResources(const YStyleResources&) = delete;
    YStyleResources& operator=(const YStyleResources&) = delete;

    // Makes every value from the style document's root and its library (the message-box
    // bitmaps "bitmap" + "yes", "no", "notice", "question", "exclamation", font items):
    // metrics, icon size (icons cleared for decoding anew), bitmaps, fonts, colours,
    // state alphas, text-shadow alphas. The root gains the "colors" and "contentrendering"
    // elements with one child per look where they are missing. A missing "fonts" element
    // or font element, an undecodable bitmap or no font on the system throws YException
    // and leaves what was made so far; cursor images stay as decoded.
    void Load(YDataNode& root, YResourceLibrary& library, const YStyleResourceSettings& settings);

    // --- Sizes ---
    double GetZoom() const { return zoom; }
    int32_t ScaleX(int32_t value) const { return YStyleMetrics::Scale(value, zoom); }
    int32_t ScaleY(int32_t value) const { return YStyleMetrics::Scale(value, zoom); }
    // Numbers 0 to 49 (YStyleMetrics::Number); 0 for others.
    int32_t GetMetric(int32_t number) const
    {
        return number >= 0 && number < YStyleMetrics::Count ? metrics.Get(number) : 0;
    }
    // The side of the standard icons and whether they come from the 26-pixel table.
    int32_t GetIconSize() const { return iconSize; }
    bool UsesLargeIcons() const { return largeIcons; }

    // --- Images ---
    // A standard icon (0 to 137) at the icon size, decoded on first use; an icon that
    // cannot be decoded stays empty and is tried again on the next call. Null for other
    // numbers, as for the other images and the fonts.
    YAlphaMask* GetStdBitmap(int32_t icon);
    // A message-box bitmap: 0 yes, 1 no, 2 notice, 3 question, 4 exclamation.
    YBitmap* GetStyleBitmap(int32_t number)
    {
        return number >= 0 && number < MessageBitmapCount ? &messageBitmaps[number] : nullptr;
    }
    // A cursor image by kind (0 to 15), decoded on first use with its hot spot; without
    // image when it cannot be decoded.
    YStyleCursor* GetCursorImage(int32_t kind);

    // Decodes one icon entry (a zlib "MASK" stream) into the mask at size x size, without
    // nearest-pixel magnification. Throws YException on damaged data.
    static void DecodeIcon(const uint8_t* bytes, int32_t count, int32_t size, YAlphaMask& mask);
    // Decodes one cursor entry (a zlib 32-bit TGA) into the record with its hot spot: the
    // record's attachments and old image go. Throws YException on damaged data and then
    // leaves the record as it was.
    static void DecodeCursor(const YBuiltInCursor& entry, YStyleCursor& cursor);

    // The item of the library decoded as TGA, else as JPEG; a missing item gives 1 x 1
    // transparent black. Never magnified without smoothing. Undecodable items throw.
    static void ReadStyleBitmap(YResourceLibrary& library, YBitmap& bitmap, const YString& name);
    // ReadStyleBitmap, then with scale, at a zoom below 1 or from 1.5 on, resampled to
    // the scaled size.
    void LoadStyleBitmap(YResourceLibrary& library, YBitmap& bitmap, const YString& name, bool scale) const;
    // The item read as a "MASK" stream (damage ignored), else an empty mask; with scale
    // always resampled to the scaled size. Never magnified without smoothing.
    void LoadStyleMask(YResourceLibrary& library, YAlphaMask& mask, const YString& name, bool scale) const;

    // --- Fonts ---
    // Font 0 "normal", 1 "bold", 2 "italic", 3 "small", 4 to 7 "large1" to "large4". Its
    // upper-case flag becomes EnableUpperCase and the control's text upper-case flag (pass
    // true without a control); the flag stays in the shared font until the next call.
    YFont* GetStdFont(int32_t number, bool controlUpperCase);
    // The size of a font element: with "height", height * factor and width * factor (the
    // height when absent or below 1), then scaled; without "height" both stay as passed.
    void ReadSize(YDataNode& node, double factor, int32_t& width, int32_t& height) const;

    // --- Colours ---
    // Standard colour i (0 to 9) as it is, without a control; transparent black for other
    // numbers.
    YColor GetStdColor(int32_t number) const;
    // For a control: colours 0 to 4 in their inverted version (i + 5) when the content is
    // inverted, the alpha scaled by the state alphas of the draw state.
    YColor GetStdColor(int32_t number, bool contentInverted, uint8_t state) const;
    // The colour with its alpha scaled by the state, pushed to a readable brightness
    // against the background the shape colour and the inversion imply.
    YColor AdjustColor(YColor colour, bool contentInverted, uint8_t state) const;
    // Main colour 4 at half its alpha.
    YColor GetMainColor4HalfAlpha() const;
    float GetStateAlpha(int32_t which) const { return stateAlphas[which]; }
    // The alpha applied to a colour in the draw state (0 to 255, truncated).
    uint8_t ScaleAlphaByState(uint8_t alpha, uint8_t state) const;

    // The value-button colour from the control's shape colour, its colourise amount (a
    // negative amount: "ValueButtonColorize"), its colourise colour and its alpha amount
    // (negative: "ValueButtonAlpha"; 0 keeps the alpha).
    YColor GetValueButtonColor(YColor shape, int32_t colorizeAmount, YColor colorize, int32_t alphaAmount) const;
    // The same for a list's selection, except that an alpha amount of 0 makes the colour
    // fully transparent.
    YColor GetSelectionColor(YColor shape, int32_t colorizeAmount, YColor colorize, int32_t alphaAmount) const;
    // The bar-meter colour from the control's shape colour ("BarMeterColorize" of main colour 0).
    YColor GetBarMeterColor(YColor shape) const;

    // --- Texts ---
    // The text-shadow alpha of a look; 0 for looks outside 0 to 24.
    uint8_t GetTextShadowAlpha(int32_t look) const
    {
        return look >= 0 && look < LookCount ? textShadowAlphas[look] : 0;
    }
    // The node's "textshadowalpha" (low 8 bits), 0 when absent.
    static uint8_t ReadTextShadowAlpha(YDataNode& node);

private:
    void LoadMessageBitmaps(YDataNode& root, YResourceLibrary& library);
    void LoadFonts(YDataNode& root, YResourceLibrary& library);
    void LoadFont(YDataNode& fonts, YResourceLibrary& library, int32_t number);
    // The size of a font element: its width and height, and the factor its faces' own
    // sizes are scaled by.
    struct FontSize
    {
        int32_t width = 0;
        int32_t height = 12;
        double factor = 1.0;
    };
    // The font's element of the "fonts" node ("large3" at three times its size when the
    // last font has none); the factor is set for that stand-in.
    static YDataNode& FindFontElement(YDataNode& fonts, int32_t number, double& factor);
    // The size, or the node's own when it gives a height.
    FontSize ReadFaceSize(YDataNode& sizeNode, FontSize size) const;
    // Selects an installed face with the node's styles at ReadFaceSize; errors pass on.
    void SelectFace(YFont& font, const YString& face, YDataNode& sizeNode, const FontSize& size) const;
    // Selects the first named face of the element that can be; keeps the first named face
    // in firstFace (the fallbacks take its size). False when none could.
    bool SelectNamedFace(YFont& font, YDataNode& element, const FontSize& size, YDataNode*& firstFace) const;
    // The element's own font file (its "id" resource); false without one or when it is damaged.
    static bool LoadFontResource(YFont& font, YDataNode& element, YResourceLibrary& library, const FontSize& size);
    // The first fallback face that can be selected, else the first installed font.
    void SelectFallbackFace(YFont& font, YDataNode& sizeNode, const FontSize& size) const;
    // "spacebetweenchars", "verticalshift" and "verticalspace".
    static void ReadFontSpacing(YFont& font, YDataNode& element);
    void LoadColors(YDataNode& root);
    void LoadTextShadows(YDataNode& root);
    // The value-button and selection colours; alphaAtZero applies the alpha step also to
    // an amount of 0.
    YColor ColorizeShape(YColor shape, int32_t colorizeAmount, YColor colorize, int32_t alphaAmount,
                         bool alphaAtZero) const;

    YStyleImageTables tables;
    double zoom = 1.0;
    bool enableUpperCase = false;
    YColor mainColors[5];
    YStyleMetrics metrics;
    YStyleCursor cursors[CursorCount];
    YFont fonts[FontCount];
    YAlphaMask icons[IconCount];
    YBitmap messageBitmaps[MessageBitmapCount];
    YColor stdColors[StdColorCount] = {
        YColor(0xFFFFFFFFu), YColor(0xFFFFFFFFu), YColor(0xFFFFFFFFu), YColor(0xFFFFFFFFu), YColor(0xFFFFFFFFu),
        YColor(0xFFFFFFFFu), YColor(0xFFFFFFFFu), YColor(0xFFFFFFFFu), YColor(0xFFFFFFFFu), YColor(0xFFFFFFFFu)};
    float stateAlphas[StateAlphaCount] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t iconSize = 0;
    bool largeIcons = false;
    uint8_t textShadowAlphas[LookCount] = {};
};
