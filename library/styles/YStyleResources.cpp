/*
 * Turns a style document and its library into the fonts, colours, bitmaps and alphas that painting
 * asks for. Load stores the settings and metrics first, because the later steps scale by the zoom
 * and choose colours by a metric. Icons and cursor images are decoded by their getters on first
 * request, and an empty slot is the sign that decoding is still due. Fonts go through a chain of
 * attempts in which a YException means that the next source is tried. The colour queries are const
 * and combine the loaded colours with state the caller passes in.
 */
#include "styles/YStyleResources.h"

#include "core/YException.h"
#include "core/YKeywordSets.h"
#include "data/YMemoryStream.h"
#include "data/YResourceLibrary.h"
#include "data/YZlibStream.h"
#include "graphics/YColorHSV.h"
#include "graphics/YColorText.h"
#include "graphics/YFontEntry.h"
#include "graphics/YSystemFontList.h"
#include "styles/YStyleBuiltInTables.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr YColor OpaqueWhite(0xFFFFFFFFu);
constexpr YColor OpaqueBlack(0xFF000000u);

// The position is the bitmap's number in GetStyleBitmap, so the order is fixed.
constexpr const char* MessageBitmapSuffixes[YStyleResources::MessageBitmapCount] = {"yes", "no", "notice", "question",
                                                                                    "exclamation"};
// The position is the font number; only the last entry may be missing from a document, see
// FindFontElement.
constexpr const char* FontElementNames[YStyleResources::FontCount] = {"normal", "bold",   "italic", "small",
                                                                      "large1", "large2", "large3", "large4"};
// Faces tried, in this order, when none of a font's own faces can be selected.
constexpr const char* FallbackFaces[] = {"Roboto", "D-Din", "Arial", "Tahoma"};
// Key i fills standard colour 2 + i and its inverted version 7 + i.
constexpr const char* StdColorKeys[] = {"red", "green", "blue"};
// Must keep the order of the StateAlpha enum, since LoadColors uses one index for both.
constexpr const char* StateAlphaKeys[YStyleResources::StateAlphaCount] = {"disabledalpha", "focusedalpha",
                                                                          "highlightedalpha", "clickedalpha"};

// The largest channel, which is also the colour's HSV value; the code below uses it as brightness.
uint8_t MaxChannel(YColor colour)
{
    return std::max({colour.GetRed(), colour.GetGreen(), colour.GetBlue()});
}

// T over X by T's alpha; X keeps its alpha.
YColor BlendOver(YColor top, YColor bottom)
{
    const uint32_t a = top.GetAlpha();
    if (a == 0)
        return bottom;
    // Opaque tops are copied because the mix below would darken them: 255 * 255 >> 8 is 254.
    if (a == 255)
        return YColor((bottom.value & 0xFF000000u) | (top.value & 0x00FFFFFFu));
    // The weights add up to 255 but the shift divides by 256, so results come out slightly low:
    // 200 over 200 at alpha 128 gives 199.
    const auto mix = [a](uint32_t x, uint32_t t) { return (x * (255 - a) + t * a) >> 8; };
    return YColor((bottom.value & 0xFF000000u) | mix(bottom.GetRed(), top.GetRed()) << 16 |
                  mix(bottom.GetGreen(), top.GetGreen()) << 8 | mix(bottom.GetBlue(), top.GetBlue()));
}

// The colour's hue and saturation at another value.
YColor WithValue(YColor colour, uint8_t value)
{
    // Callers set a tint's alpha before this call and blend with the result, so they rely on the
    // conversion leaving the alpha alone.
    uint8_t h, s, v;
    RGBToHSV(colour, h, s, v);
    HSVToRGB(colour, h, s, value);
    return colour;
}

bool ReadFlag(YDataNode& node, const char* key)
{
    // The test must come first: it selects the attribute that GetAttribute then reads.
    return node.HasAttribute(key) && node.GetAttribute().ToInt() != 0;
}

int32_t ReadInt(YDataNode& node, const char* key)
{
    return node.HasAttribute(key) ? node.GetAttribute().ToInt() : 0;
}

// The inflated content of a built-in table entry as a stream.
struct InflatedEntry
{
    // The inflater works on the address of source, so an entry must stay where it was built.
    // Source is declared first and therefore destroyed after the inflater that reads from it. A
    // negative count is taken as an empty buffer.
    InflatedEntry(const uint8_t* bytes, int32_t count)
    {
        source.AttachBuffer(bytes, std::max(count, 0));
        inflater.Open(&source, false, 100);
    }
    YMemoryStream source;
    YZlibStream inflater;
};
} // namespace

YStyleImageTables YStyleImageTables::BuiltIn()
{
    return YStyleImageTables{SmallStyleIcons, LargeStyleIcons, StyleCursors};
}

// Copies just the table pointers; the tables must outlive this object, as images are decoded from
// them later.
YStyleResources::YStyleResources(const YStyleImageTables& imageTables) : tables(imageTables) {}

void YStyleResources::Load(YDataNode& root, YResourceLibrary& library, const YStyleResourceSettings& settings)
{
    zoom = settings.zoom;
    enableUpperCase = settings.enableUpperCase;
    std::copy(std::begin(settings.mainColors), std::end(settings.mainColors), mainColors);
    // Needs the zoom set above, and must precede LoadColors, which asks the metrics whether main
    // colour 2 may be used.
    metrics.Load(root, zoom);
    iconSize = ScaleY(SmallIconSize);
    // From 18 pixels on, icons are shrunk from the 26-pixel table instead of being enlarged from
    // the 13-pixel one.
    largeIcons = iconSize >= 18;
    // Icons are kept at the icon size, which may just have changed; cursor images do not depend on
    // the zoom and stay.
    for (YAlphaMask& icon : icons)
        icon.Clear();
    LoadMessageBitmaps(root, library);
    LoadFonts(root, library);
    LoadColors(root);
    LoadTextShadows(root);
}

// --- Images ---

YAlphaMask* YStyleResources::GetStdBitmap(int32_t number)
{
    if (number < 0 || number >= IconCount)
        return nullptr;
    YAlphaMask& icon = icons[number];
    const YBuiltInIcon* table = largeIcons ? tables.largeIcons : tables.smallIcons;
    // An empty mask means not decoded yet. Without a table or with an icon size of 0 the empty
    // mask itself is returned, not null.
    if ((icon.GetWidth() == 0 || icon.GetHeight() == 0) && table && iconSize > 0)
    {
        try
        {
            DecodeIcon(table[number].Bytes, table[number].ByteCount, iconSize, icon);
        }
        catch (const YException&)
        {
            icon.Clear(); // tried again on the next call
        }
    }
    return &icon;
}

YStyleCursor* YStyleResources::GetCursorImage(int32_t kind)
{
    if (kind < 0 || kind >= CursorCount)
        return nullptr;
    YStyleCursor& cursor = cursors[kind];
    // A failed decoding leaves the image null, so the next call tries again; the record is
    // returned either way.
    if (!cursor.image && tables.cursors)
    {
        try
        {
            DecodeCursor(tables.cursors[kind], cursor);
        }
        catch (const YException&)
        {
            // Left without image: the window system shows a cursor of its own.
        }
    }
    return &cursor;
}

// Reads straight into the caller's mask, so after an exception its content is not to be used;
// GetStdBitmap clears it then.
void YStyleResources::DecodeIcon(const uint8_t* bytes, int32_t count, int32_t size, YAlphaMask& mask)
{
    InflatedEntry entry(bytes, count);
    mask.ReadStream(entry.inflater);
    mask.Resize(size, size, 2);
    mask.SetSharp(false);
}

void YStyleResources::DecodeCursor(const YBuiltInCursor& entry, YStyleCursor& cursor)
{
    InflatedEntry inflated(entry.Bytes, entry.ByteCount);
    // Decoded into a bitmap of its own, so that an exception leaves the old cursor record whole.
    auto image = std::make_unique<YBitmap>();
    image->ReadTGA(inflated.inflater);
    image->SetSharp(true);
    // Must precede the assignments, or it would remove the new image along with the old one.
    cursor.Clear();
    cursor.image = std::move(image);
    cursor.hotX = int16_t(entry.HotSpotX);
    cursor.hotY = int16_t(entry.HotSpotY);
    cursor.alphaThreshold = 50;
}

void YStyleResources::ReadStyleBitmap(YResourceLibrary& library, YBitmap& bitmap, const YString& name)
{
    if (library.HasResource(name))
    {
        YResourceItem& item = library.GetResource(name);
        try
        {
            bitmap.ReadTGAResource(item);
        }
        catch (const YException&)
        {
            // Drops whatever the TGA attempt left behind. The JPEG attempt asks the item for a
            // stream of its own, and an exception from it goes on to the caller, since this
            // handler does not cover itself.
            bitmap.Clear();
            bitmap.ReadJPEG(*item.OpenStream());
        }
    }
    else
    {
        bitmap.SetSize(1, 1);
        bitmap.Fill(YColor(0));
    }
    bitmap.SetSharp(false);
}

void YStyleResources::LoadStyleBitmap(YResourceLibrary& library, YBitmap& bitmap, const YString& name, bool scale) const
{
    ReadStyleBitmap(library, bitmap, name);
    // Between 1 and 1.5 bitmaps keep their own size: zoom 0.8 and 1.5 resample, 1.25 does not. The
    // small tolerances keep rounding errors in the zoom from tipping it to the other side of a
    // limit.
    if (scale && (zoom < 0.9999999999 || zoom + 1e-10 >= 1.5))
        bitmap.Resample(ScaleX(bitmap.GetWidth()), ScaleY(bitmap.GetHeight()), 0);
}

void YStyleResources::LoadStyleMask(YResourceLibrary& library, YAlphaMask& mask, const YString& name, bool scale) const
{
    if (library.HasResource(name))
    {
        try
        {
            mask.ReadStream(*library.GetResource(name).OpenStream());
        }
        catch (const YException&)
        {
            // A damaged mask keeps what it held.
        }
    }
    else
        mask.Clear();
    // Unlike bitmaps, masks follow the zoom in the range from 1 to 1.5 too.
    if (scale)
        mask.Resize(ScaleX(mask.GetWidth()), ScaleY(mask.GetHeight()), 0);
    mask.SetSharp(false);
}

void YStyleResources::LoadMessageBitmaps(YDataNode& root, YResourceLibrary& library)
{
    // One flag on the root covers all five bitmaps; the placeholder of a missing item is inverted
    // as well.
    const bool invert = ReadInt(root, "invertbitmaps") != 0;
    for (int32_t i = 0; i < MessageBitmapCount; ++i)
    {
        LoadStyleBitmap(library, messageBitmaps[i], YString("bitmap") + YString(MessageBitmapSuffixes[i]), true);
        if (invert)
            messageBitmaps[i].Invert();
    }
}

// --- Fonts ---

YFont* YStyleResources::GetStdFont(int32_t number, bool controlUpperCase)
{
    if (number < 0 || number >= FontCount)
        return nullptr;
    YFont& font = fonts[number];
    // Written on each call, also to false, so that the setting of the control served before does
    // not linger in the shared font.
    font.upperCase = enableUpperCase && controlUpperCase;
    return &font;
}

void YStyleResources::ReadSize(YDataNode& node, double factor, int32_t& width, int32_t& height) const
{
    if (!node.HasAttribute("height"))
        return;
    // Still reads "height", which the test above selected; the lookup of "width" on the next line
    // moves the selection on.
    const double h = node.GetAttribute().ToDouble() * factor;
    double w = node.HasAttribute("width") ? node.GetAttribute().ToDouble() * factor : 0.0;
    // Written as a negation so that NaN also takes the height. The factor is already in: height 10
    // and width 0 at factor 3 give 30 by 30.
    if (!(w >= 1.0))
        w = h;
    // Converting a double outside the int32_t range is undefined, hence the clamp; NaN would pass
    // through the clamp and is caught before it. Fractions are cut off before scaling, so a height
    // of 12.7 is scaled as 12.
    const auto truncated = [](double value)
    { return std::isnan(value) ? 0 : int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX))); };
    width = ScaleX(truncated(w));
    height = ScaleY(truncated(h));
}

void YStyleResources::LoadFonts(YDataNode& root, YResourceLibrary& library)
{
    YDataNode& element = *root.GetRequiredSubItem(YString("fonts"));
    for (int32_t k = 0; k < FontCount; ++k)
        LoadFont(element, library, k);
}

// Tries the element's named faces, then its font resource, then the fallback faces. The spacing is
// read from the element itself whichever source succeeded.
void YStyleResources::LoadFont(YDataNode& fontsElement, YResourceLibrary& library, int32_t number)
{
    FontSize size;
    // Sets size.factor by reference, so it must run before ReadSize uses the factor. An element
    // without a height leaves the FontSize defaults, width 0 and height 12, unscaled.
    YDataNode& element = FindFontElement(fontsElement, number, size.factor);
    ReadSize(element, size.factor, size.width, size.height);
    YFont& font = fonts[number];
    YDataNode* firstFace = nullptr;
    if (!SelectNamedFace(font, element, size, firstFace) && !LoadFontResource(font, element, library, size))
    {
        // With no named face, an empty node stands in: it has no attributes, so the fallback takes
        // the element's size and neither bold nor italic.
        YDataNode empty;
        SelectFallbackFace(font, firstFace ? *firstFace : empty, size);
    }
    ReadFontSpacing(font, element);
}

YDataNode& YStyleResources::FindFontElement(YDataNode& fontsElement, int32_t number, double& factor)
{
    YDataNode* element = fontsElement.FindSubItem(YString(FontElementNames[number]));
    // A "large3" of height 20 thus serves as the last font at 60 before zooming. Its faces' own
    // sizes are multiplied by the same factor.
    if (!element && number == FontCount - 1)
    {
        element = fontsElement.GetRequiredSubItem(YString("large3"));
        factor = 3.0;
    }
    else if (!element)
        element = fontsElement.GetRequiredSubItem(YString(FontElementNames[number]));
    return *element;
}

// The size is a copy, so what one face gives does not carry over to the next face tried.
YStyleResources::FontSize YStyleResources::ReadFaceSize(YDataNode& sizeNode, FontSize size) const
{
    ReadSize(sizeNode, size.factor, size.width, size.height);
    return size;
}

// Bold and italic come from the same node as the size, so a fallback face takes on the styles of
// the first named face.
void YStyleResources::SelectFace(YFont& font, const YString& face, YDataNode& sizeNode, const FontSize& size) const
{
    const FontSize faceSize = ReadFaceSize(sizeNode, size);
    font.SetFont(YFontDescription{face, ReadFlag(sizeNode, "bold"), ReadFlag(sizeNode, "italic"), true,
                                  double(faceSize.height), double(faceSize.width)});
}

bool YStyleResources::SelectNamedFace(YFont& font, YDataNode& element, const FontSize& size,
                                      YDataNode*& firstFace) const
{
    for (YDataNode* face = element.GetFirstSubItem(); face; face = face->GetNext())
    {
        if (CompareNoCase(face->GetName(), YTextView("face"), 0x7FFFFFFF) != 0)
            continue;
        const YString name = face->GetAttributeText("name", YString());
        if (name.IsEmpty())
            continue;
        // Remembered before the attempt, so it is known to LoadFont even when no face can be
        // selected.
        if (!firstFace)
            firstFace = face;
        try
        {
            SelectFace(font, name, *face, size);
            return true;
        }
        catch (const YException&)
        {
            // The next face is tried.
        }
    }
    return false;
}

bool YStyleResources::LoadFontResource(YFont& font, YDataNode& element, YResourceLibrary& library,
                                       const FontSize& size)
{
    if (!element.HasAttribute("id"))
        return false;
    try
    {
        // The id must be read before the ReadFlag calls, whose lookups would replace the selected
        // attribute.
        const YString id = element.GetAttribute().ToText();
        font.LoadFromStream(library.GetResource(id).GetMemoryStream(), ReadFlag(element, "bold"),
                            ReadFlag(element, "italic"), double(size.height), double(size.width));
        return true;
    }
    catch (const YException&)
    {
        // The fallback faces follow.
        return false;
    }
}

void YStyleResources::SelectFallbackFace(YFont& font, YDataNode& sizeNode, const FontSize& size) const
{
    for (const char* face : FallbackFaces)
    {
        try
        {
            SelectFace(font, YString(face), sizeNode, size);
            return;
        }
        catch (const YException&)
        {
            // The next fallback face is tried.
        }
    }
    // The list must be scanned before its count means anything. An empty list is the end of the
    // chain, and the exception passes out through Load.
    YSystemFontList::EnsureScanned();
    if (YSystemFontList::GetCount() == 0)
        throw YException(YString("No fonts are available on the system."));
    const YFontEntry& first = YSystemFontList::GetEntry(0);
    const FontSize faceSize = ReadFaceSize(sizeNode, size);
    // Uses the styles of the installed entry rather than the node's, so that exactly this font is
    // asked for.
    font.SetFont(YFontDescription{first.faceName, first.bold, first.italic, true, double(faceSize.height),
                                  double(faceSize.width)});
}

void YStyleResources::ReadFontSpacing(YFont& font, YDataNode& element)
{
    const double spacing = element.HasAttribute("spacebetweenchars") ? element.GetAttribute().ToDouble() : 0.0;
    // Letter spacing is stored in 64ths: 0.5 becomes 32, and 1.3 gives 83.2, rounded to 83. NaN
    // and values beyond int32_t are dealt with before the cast.
    const double letterSpacing = std::nearbyint(spacing * 64.0);
    font.letterSpacing =
        std::isnan(letterSpacing) ? 0 : int32_t(std::clamp(letterSpacing, double(INT32_MIN), double(INT32_MAX)));
    font.verticalShift = ReadInt(element, "verticalshift");
    font.verticalSpace = ReadInt(element, "verticalspace");
}

// --- Colours ---

void YStyleResources::LoadColors(YDataNode& root)
{
    // The brightness given to red, green and blue below; it stays at full value when main colour 2
    // is not used.
    uint8_t reference = 255;
    if (metrics.Get(YStyleMetrics::NoColor2ForTextAndShapes) != 0)
    {
        stdColors[0] = stdColors[1] = OpaqueWhite;
        stdColors[5] = stdColors[6] = OpaqueBlack;
    }
    else
    {
        // A dark main colour 2 is brightened to full value for texts and shapes, and
        // itself serves inverted content; a light one the other way round.
        const YColor c = mainColors[2];
        // With a largest channel of 100, the colour (100, 50, 0) is brightened to (255, 127, 0).
        // Black has no hue to scale and would divide by zero, so it keeps the white set first.
        // From 128 on the counterpart is black. The alpha of main colour 2 is kept in each case.
        const uint32_t m = MaxChannel(c);
        YColor bright(c.value | 0x00FFFFFFu);
        if (m >= 128)
            bright = YColor(c.value & 0xFF000000u);
        else if (m > 0)
            bright = YColor((c.value & 0xFF000000u) | (c.GetRed() * 255 / m) << 16 | (c.GetGreen() * 255 / m) << 8 |
                            c.GetBlue() * 255 / m);
        const YColor normal = m < 128 ? bright : c;
        const YColor inverted = m < 128 ? c : bright;
        stdColors[0] = stdColors[1] = normal;
        stdColors[5] = stdColors[6] = inverted;
        // 255 for a dark main colour 2, else its own largest channel, so the three colours below
        // match the texts in brightness.
        reference = MaxChannel(normal);
    }
    YDataNode& colors = *root.GetOrAddSubItem(YString("colors"));
    for (int32_t i = 0; i < 3; ++i)
    {
        const YColor parsed = ParseColorHex(colors.GetAttributeText(StdColorKeys[i], YString()));
        stdColors[2 + i] = WithValue(parsed, reference);
        // The version for inverted content has the fixed value 128 whatever the reference is, and
        // shares the alpha of the normal version.
        YColor dimmed = WithValue(parsed, 128);
        dimmed.SetAlpha(stdColors[2 + i].GetAlpha());
        stdColors[7 + i] = dimmed;
    }
    // An absent key gives 1, which leaves alphas unchanged in that state.
    for (int32_t i = 0; i < StateAlphaCount; ++i)
        stateAlphas[i] = colors.HasAttribute(StateAlphaKeys[i]) ? colors.GetAttribute().ToFloat() : 1.0f;
}

uint8_t YStyleResources::ScaleAlphaByState(uint8_t alpha, uint8_t state) const
{
    // The factors multiply, and the disabled one applies when its bit is missing. A disabled,
    // focused control with 0.5 for both turns alpha 200 into 50.
    const double factor = double((state & Enabled) ? 1.0f : stateAlphas[DisabledAlpha]) *
                          double((state & Focused) ? stateAlphas[FocusedAlpha] : 1.0f) *
                          double((state & Highlighted) ? stateAlphas[HighlightedAlpha] : 1.0f) *
                          double((state & Clicked) ? stateAlphas[ClickedAlpha] : 1.0f);
    const double scaled = double(alpha) * factor;
    if (!(scaled > 0.0))
        return 0; // NaN too
    // Limited before the cast, because state alphas above 1 can carry the product past 255.
    return scaled < 255.0 ? uint8_t(scaled) : 255;
}

YColor YStyleResources::GetStdColor(int32_t number) const
{
    return number >= 0 && number < StdColorCount ? stdColors[number] : YColor();
}

YColor YStyleResources::GetStdColor(int32_t number, bool contentInverted, uint8_t state) const
{
    if (number < 0 || number >= StdColorCount)
        return YColor();
    // Only the first five have an inverted partner: 2 becomes 7, while 7 stays 7 even for inverted
    // content.
    YColor colour = stdColors[contentInverted && number < StdColorCount / 2 ? number + 5 : number];
    colour.SetAlpha(ScaleAlphaByState(colour.GetAlpha(), state));
    return colour;
}

YColor YStyleResources::AdjustColor(YColor colour, bool contentInverted, uint8_t state) const
{
    colour.SetAlpha(ScaleAlphaByState(colour.GetAlpha(), state));
    // Light shapes mean a dark background (unless inverted): dark colours are pushed up.
    const int32_t target = ((MaxChannel(stdColors[1]) >= 129) != contentInverted) ? 255 : 0;
    // Colours far enough from the background pass unchanged. With target 255, a largest channel of
    // 100 is 155 away and is adjusted, 120 is 135 away and stays. With target 0, adjustment starts
    // at 140.
    if (std::abs(int32_t(MaxChannel(colour)) - target) >= 140)
    {
        uint8_t h, s, v;
        RGBToHSV(colour, h, s, v);
        // Saturation is capped at 128 so that the new brightness shows; on a light background the
        // value drops to 96 rather than to black.
        HSVToRGB(colour, h, std::min<uint8_t>(s, 128), target == 255 ? 255 : 96);
    }
    return colour;
}

YColor YStyleResources::GetMainColor4HalfAlpha() const
{
    YColor colour = mainColors[4];
    // The added 128 rounds to nearest: 255 gives 128, and 0 stays 0.
    colour.SetAlpha(uint8_t((uint32_t(colour.GetAlpha()) * 128 + 128) >> 8));
    return colour;
}

// Three steps in a fixed order: a tint of main colour 3, the control's own colour over it, then
// the alpha. The second step measures the already tinted shape, so swapping the two changes the
// result.
YColor YStyleResources::ColorizeShape(YColor x, int32_t colorizeAmount, YColor colorize, int32_t alphaAmount,
                                      bool alphaAtZero) const
{
    const int32_t k = colorizeAmount < 0 ? metrics.Get(YStyleMetrics::ValueButtonColorize) : colorizeAmount;
    if (k > 0)
    {
        uint8_t h, s, v;
        RGBToHSV(x, h, s, v);
        // Lifts grey and very dark shapes to at least 64 in saturation and value, so that a tint
        // can show on them.
        HSVToRGB(x, h, std::max<uint8_t>(s, 64), std::max<uint8_t>(v, 64));
        YColor tint = mainColors[3];
        // Adding 1 to the alpha makes up for dividing by 256: alpha 255 at amount 128 gives 128,
        // and at 255 gives 255.
        tint.SetAlpha(uint8_t(((uint32_t(tint.GetAlpha()) + 1) * uint32_t(k)) >> 8));
        // The tint takes the shape's brightness, so the blend shifts the hue while light and dark
        // shapes stay apart.
        x = BlendOver(WithValue(tint, MaxChannel(x)), x);
    }
    if (colorize.GetAlpha() != 0)
    {
        uint8_t hz, sz, vz, hx, sx, vx;
        RGBToHSV(colorize, hz, sz, vz);
        RGBToHSV(x, hx, sx, vx);
        YColor tint = colorize;
        // The saturations are multiplied: a full 255 keeps the shape's own, and a shape without
        // saturation stays grey.
        HSVToRGB(tint, hz, uint8_t(((uint32_t(sz) + 1) * sx) >> 8), MaxChannel(x));
        x = BlendOver(tint, x);
    }
    const int32_t j = alphaAmount < 0 ? metrics.Get(YStyleMetrics::ValueButtonAlpha) : alphaAmount;
    // An amount of 0 means "leave the alpha" for value buttons, but clears it when alphaAtZero is
    // set.
    if (j != 0 || alphaAtZero)
        x.SetAlpha(uint8_t(((uint32_t(x.GetAlpha()) + 1) * uint32_t(j)) >> 8));
    return x;
}

YColor YStyleResources::GetValueButtonColor(YColor shape, int32_t colorizeAmount, YColor colorize,
                                            int32_t alphaAmount) const
{
    return ColorizeShape(shape, colorizeAmount, colorize, alphaAmount, false);
}

YColor YStyleResources::GetSelectionColor(YColor shape, int32_t colorizeAmount, YColor colorize,
                                          int32_t alphaAmount) const
{
    return ColorizeShape(shape, colorizeAmount, colorize, alphaAmount, true);
}

YColor YStyleResources::GetBarMeterColor(YColor x) const
{
    const int32_t g = metrics.Get(YStyleMetrics::BarMeterColorize);
    if (g == 0)
        return x;
    // Clamped before narrowing, as a metric of 300 would otherwise wrap to 44.
    const uint8_t minimumValue = uint8_t(std::clamp(metrics.Get(YStyleMetrics::BarMeterMinLightness), 0, 255));
    uint8_t h, s, v;
    RGBToHSV(x, h, s, v);
    // The minimum lightness only lifts darker shapes; lighter ones keep their value, and the tint
    // below is then matched to the lifted brightness.
    HSVToRGB(x, h, std::max<uint8_t>(s, 64), std::max(v, minimumValue));
    YColor tint = mainColors[0];
    tint.SetAlpha(uint8_t((uint32_t(g) * (uint32_t(tint.GetAlpha()) + 1)) >> 8));
    return BlendOver(WithValue(tint, MaxChannel(x)), x);
}

// --- Texts ---

uint8_t YStyleResources::ReadTextShadowAlpha(YDataNode& node)
{
    return uint8_t(ReadInt(node, "textshadowalpha"));
}

void YStyleResources::LoadTextShadows(YDataNode& root)
{
    YDataNode& rendering = *root.GetOrAddSubItem(YString("contentrendering"));
    const auto& looks = YKeywordSets::ControlLook();
    // The index in the ControlLook keyword set is the look number that GetTextShadowAlpha takes,
    // and the keyword is the child's name. A child added here has no attribute yet and so gives 0.
    for (int32_t look = 0; look < LookCount; ++look)
        textShadowAlphas[look] = ReadTextShadowAlpha(*rendering.GetOrAddSubItem(YString(looks.GetName(look))));
}
