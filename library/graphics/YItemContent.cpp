/*
 * Measures and paints a content record made of text, an image, mark-up text or owner-painted
 * content, and shares such records through counted references. The measuring methods and Paint
 * start with Derive, which collects margins, font, text and image size, and then test
 * PaintedByOwner, HasMarkup and text or image in that order, so an earlier kind hides a later one.
 * Sizes passed in and out include the margins. YItemContentRef forwards to the record with itself
 * as owner, the value that callbacks and painters receive. Changes go through GetForWriting, which
 * first gives the reference a record of its own when others share it.
 */
#include "graphics/YItemContent.h"

#include "core/YNameIndex.h"
#include "core/YTextReader.h"
#include "data/YDataNode.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YFont.h"
#include "graphics/YTextLayout.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace
{
// The index of a name is the alignment value itself, built from the bits 1 left, 2 right, 4 top
// and 8 bottom: "right,bottom" sits at 10 = 2 + 8. The entries at 3 and 7 fill the places where
// left and right would both be set, so the later names keep their values.
const char* const AlignmentNames[] = {"center,center", "left,center", "right,center", "yyy",
                                      "center,top",    "left,top",    "right,top",    "xxx",
                                      "center,bottom", "left,bottom", "right,bottom"};
// The index is the font number that Derive hands to GetStdFont, so the order must not change.
const char* const FontNames[] = {"normal", "bold", "italic", "small", "large1", "large2", "large3", "large4"};
// The index is the number handed to GetStyleBitmap.
const char* const StyleBitmapNames[] = {"yes", "no", "notice", "question", "exclamation"};

// Shared by all records. It is atomic so that the maker can be installed on one thread while
// another makes mark-up.
std::atomic<YItemContent::MarkupMaker> markupMaker{nullptr};

// The index of a name in a table without regard to case; 0 for an unknown or empty name.
template <size_t N>
int32_t IndexOf(const char* const (&table)[N], const YString& name)
{
    for (size_t i = 0; i < N; ++i)
        if (CompareNoCase(name, YTextView(table[i]), 0x7FFFFFFF) == 0)
            return int32_t(i);
    // A misspelled name cannot be told from the first entry: an unknown alignment centres both
    // ways, an unknown font becomes "normal".
    return 0;
}

// The result points into the node's attributes and is valid as long as they are; null means that
// the attribute is absent.
const YVariant* FindValue(const YDataNode& node, const char* key)
{
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(YHashedString(YString(key)));
    return attribute ? &attribute->Value : nullptr;
}

// An absent attribute leaves value untouched and returns false; one that is present but empty
// returns true, so an empty text still counts as given.
bool ReadText(const YDataNode& node, const char* key, YString& value)
{
    const YVariant* found = FindValue(node, key);
    if (!found)
        return false;
    value = found->ToText();
    return true;
}

// As the right or bottom edge of a rectangle that starts at 0 with inclusive edges, this gives an
// extent of 0x7FFFFFFE, which still fits into an int32_t.
constexpr int32_t Unlimited = 0x7FFFFFFD;

// Whether a " # " separator starts at index.
bool IsHashSeparatorAt(const YTextView& text, int32_t index)
{
    // The character at index is read before any length check, so callers must pass an index below
    // Length. The check that follows covers the two characters after it.
    return text[index] == u' ' && index + 2 < text.Length && text[index + 1] == u'#' && text[index + 2] == u' ';
}
} // namespace

// --- The record ---

YItemContent::YItemContent() = default;

// The in-class initialisers have already run here, so the Reset inside the assignment finds no
// painter or attachment to delete.
YItemContent::YItemContent(const YItemContent& other)
{
    *this = other;
}

YItemContent& YItemContent::operator=(const YItemContent& other)
{
    // Without this test the Reset below would empty the source before it is read.
    if (this == &other)
        return *this;
    Reset();
    contentFlags = other.contentFlags;
    text = other.text;
    textCallback = other.textCallback;
    textFlags = other.textFlags;
    alpha = other.alpha;
    colourIndex = other.colourIndex;
    fixedColour = other.fixedColour;
    fontNumber = other.fontNumber;
    imageMode = other.imageMode;
    imageAlpha = other.imageAlpha;
    imageCell = other.imageCell;
    imageKind = other.imageKind;
    imageBitmap = other.imageBitmap;
    imageNumber = other.imageNumber;
    imageCallback = other.imageCallback;
    imagePosition = other.imagePosition;
    maskColourIndex = other.maskColourIndex;
    space = other.space;
    paintFunction = other.paintFunction;
    // OwnsPainter came over with the flags, so an owned painter has to be cloned or both records
    // would delete it. A borrowed one is shared by pointer.
    painter = (other.contentFlags & OwnsPainter) && other.painter ? other.painter->Clone() : other.painter;
    markup = other.markup ? other.markup->Clone() : nullptr;
    borderX = other.borderX;
    borderY = other.borderY;
    alignment = other.alignment;
    // Clone may return null; SetAttachment then records no ownership. In the other branch Reset
    // has already cleared ownsAttachment, so the borrowed pointer can be stored directly.
    if (other.ownsAttachment)
        SetAttachment(other.attachment->Clone().release(), true);
    else
        attachment = other.attachment;
    return *this;
}

YItemContent::~YItemContent()
{
    Reset();
}

void YItemContent::Reset()
{
    // This has to come before the flags are cleared, since OwnsPainter is what tells an owned
    // painter from a borrowed one.
    if ((contentFlags & OwnsPainter) && painter)
        delete painter;
    const YColor keptColour = fixedColour;
    const int16_t keptX = borderX, keptY = borderY;
    const uint8_t keptAlignment = alignment;
    // The border values survive a reset, but the flags that make GetBorderX and GetBorderY use
    // them go here. The drawer's metrics apply again until SetBorder or Load sets the flags.
    contentFlags = 0;
    text.Clear();
    textCallback = nullptr;
    textFlags = TextVCenter;
    alpha = 255;
    colourIndex = 0;
    fontNumber = -1;
    imageMode = 0;
    imageAlpha = 255;
    imageCell = 1;
    imageKind = ImageBitmap;
    imageBitmap = nullptr;
    imageNumber = 0;
    imageCallback = nullptr;
    imagePosition = ImageLeft;
    maskColourIndex = PlainMask;
    space = 0;
    paintFunction = nullptr;
    painter = nullptr;
    markup.reset();
    if (ownsAttachment)
        delete attachment;
    attachment = nullptr;
    ownsAttachment = false;
    fixedColour = keptColour;
    borderX = keptX;
    borderY = keptY;
    alignment = keptAlignment;
}

void YItemContent::SetText(const YString& newText)
{
    text = newText;
    contentFlags |= HasText;
    // Derive prefers a callback to the stored text, so a remaining one would hide the new text.
    textCallback = nullptr;
}

// The image setters leave the text alone, so a record can show both. Values of another image kind
// may stay behind; ResolveImage reads just the source that imageKind selects.
void YItemContent::SetBitmap(YBitmap* bitmap)
{
    imageKind = ImageBitmap;
    imageBitmap = bitmap;
    contentFlags |= HasImage;
}

void YItemContent::SetStdIcon(int32_t number)
{
    imageKind = ImageStdBitmap;
    imageNumber = number;
    contentFlags |= HasImage;
}

void YItemContent::SetStyleBitmap(int32_t number)
{
    imageKind = ImageStyleBitmap;
    imageNumber = number;
    contentFlags |= HasImage;
}

void YItemContent::SetBorder(int16_t horizontal, int16_t vertical)
{
    borderX = horizontal;
    borderY = vertical;
    contentFlags |= OwnHorizontalBorder | OwnVerticalBorder;
}

int32_t YItemContent::GetBorderX(YDrawer& drawer) const
{
    return (contentFlags & OwnHorizontalBorder) ? borderX : drawer.GetMetric(2);
}

int32_t YItemContent::GetBorderY(YDrawer& drawer) const
{
    return (contentFlags & OwnVerticalBorder) ? borderY : drawer.GetMetric(3);
}

// Passing the object already held does not delete it but changes who owns it. Ownership of null is
// stored as false, which lets the copy assignment call Clone on an owned attachment without a null
// test.
void YItemContent::SetAttachment(YItemAttachment* object, bool owned)
{
    if (ownsAttachment && attachment != object)
        delete attachment;
    attachment = object;
    ownsAttachment = owned && object;
}

void YItemContent::SetMarkup(const YString& markupText, bool singleLine)
{
    // The flag is set even when no maker is installed. The record then paints nothing and measures
    // as its margins alone, and any text or image it has stays hidden.
    contentFlags |= HasMarkup;
    // Acquire pairs with the release store in SetMarkupMaker, so whatever the installing thread
    // wrote before it is visible when the maker runs.
    const MarkupMaker maker = markupMaker.load(std::memory_order_acquire);
    markup = maker ? maker(markupText, singleLine) : nullptr;
}

void YItemContent::SetMarkupMaker(MarkupMaker maker) { markupMaker.store(maker, std::memory_order_release); }

// --- Values every operation derives from the fields ---

struct YItemContent::Derived
{
    int32_t mx = 0, my = 0;
    YFont* font = nullptr;
    YString text;
    bool hasText = false;  // a non-empty text in a font with a face
    bool hasImage = false;
    bool beside = false;   // the image is left or right of the text
    // The size at which the image is displayed, after the scaling in ImageSize, and not its pixel
    // size.
    int32_t iw = 0, ih = 0;
    int32_t sp = 0;
};

// Runs the text and image callbacks afresh at each call, so they should give stable results: a
// Paint that has to align derives three times, once itself and once each in GetHeight and
// GetWidth.
YItemContent::Derived YItemContent::Derive(const YItemContentRef& owner, YDrawer& drawer)
{
    Derived d;
    d.mx = GetBorderX(drawer);
    d.my = GetBorderY(drawer);
    // For these kinds just the margins are filled in and font stays null, so callers must test the
    // flags before they use the other fields.
    if (contentFlags & (PaintedByOwner | HasMarkup))
        return d;
    d.font = drawer.GetStdFont(fontNumber);
    if (contentFlags & HasText)
        d.text = ReplaceHashSeparators(textCallback ? textCallback(owner) : text);
    d.hasText = !d.text.IsEmpty() && d.font && d.font->HasFace();
    // Follows the flag and not the resolved image: a missing image has size 0 by 0, yet the gap to
    // the text is still reserved.
    d.hasImage = (contentFlags & HasImage) != 0;
    if (d.hasImage)
        ImageSize(owner, drawer, d.iw, d.ih);
    d.beside = imagePosition == ImageRight || imagePosition == ImageLeft;
    // The record's space can widen the drawer's gap but not narrow it: with a metric of 4, a space
    // of 10 gives 10 and a space of 2 gives 4.
    d.sp = std::max(d.beside ? drawer.GetMetric(0) : drawer.GetMetric(1), space);
    return d;
}

const YBitmapBase* YItemContent::ResolveImage(const YItemContentRef& owner, YDrawer& drawer) const
{
    switch (imageKind)
    {
    case ImageBitmap:
    case ImageBitmapCell:
        return imageBitmap;
    case ImageStdBitmap:
        return drawer.GetStdBitmap(imageNumber);
    case ImageStyleBitmap:
        return drawer.GetStyleBitmap(imageNumber);
    case ImageCallback:
        return imageCallback ? imageCallback(owner) : nullptr;
    // imageKind is a plain integer that anyone can set; a value outside the enumeration shows no
    // image.
    default:
        return nullptr;
    }
}

void YItemContent::ImageSize(const YItemContentRef& owner, YDrawer& drawer, int32_t& width, int32_t& height) const
{
    const YBitmapBase* image = ResolveImage(owner, drawer);
    width = image ? image->GetWidth() : 0;
    height = image ? image->GetHeight() : 0;
    // Scaling comes before the division, so the fraction is dropped once, at the end: if ScaleX
    // turns 40 into 60 and the density is 2, the width is 30. The density test keeps the divisor
    // from being zero.
    if (image && (image->GetFlags() & YBitmapBase::ZoomFlag) && image->GetDensity() > 0)
    {
        width = drawer.ScaleX(width) / image->GetDensity();
        height = drawer.ScaleY(height) / image->GetDensity();
    }
}

int32_t YItemContent::PaintImage(const YItemContentRef& owner, YDrawer& drawer, const YRect& rect, uint8_t /*mode*/,
                                 uint8_t imageOpacity)
{
    const YBitmapBase* image = ResolveImage(owner, drawer);
    if (!image)
        return 0;
    int32_t w = 0, h = 0;
    ImageSize(owner, drawer, w, h);
    // In a rectangle from 0 to 99 an image 40 wide starts at (100 - 40) / 2 = 30 and ends at 69. A
    // larger image sticks out on both sides; when called from Paint, the clip cuts it off.
    const int32_t left = rect.left + (rect.GetWidth() - w) / 2;
    const int32_t top = rect.top + (rect.GetHeight() - h) / 2;
    const YRect target{left, top, left + w - 1, top + h - 1};
    // imageBitmap and the drawer hand out the common base class, so the actual type decides: a
    // bitmap is drawn in its own colours, a mask is filled with one colour.
    if (const auto* bitmap = dynamic_cast<const YBitmap*>(image))
        drawer.StretchBlt(target, *bitmap, YRect{0, 0, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1}, imageOpacity,
                          YBlendMode::AlphaBlend);
    else if (const auto* mask = dynamic_cast<const YAlphaMask*>(image))
    {
        YColor colour(0xFFFFFFFFu);
        // A number from 0 up is a standard colour and -1 is the record's own, which may itself be
        // fixed or numbered. PlainMask matches neither branch and leaves white.
        if (maskColourIndex >= 0)
            colour = drawer.GetStdColor(maskColourIndex);
        else if (maskColourIndex == -1)
            colour = colourIndex == -1 ? fixedColour : drawer.GetStdColor(colourIndex);
        // Adding 1 lets full opacity pass unchanged: 255 with 255 gives 256 * 255 >> 8 = 255, and
        // 255 with 128 gives 128.
        colour.SetAlpha(uint8_t(((colour.GetAlpha() + 1) * imageOpacity) >> 8));
        drawer.AlphaMask(target, *mask, YPoint{0, 0}, colour, YBlendMode::AlphaBlend);
    }
    return 1;
}

// --- Painting ---

int32_t YItemContent::Paint(const YItemContentRef& owner, YDrawer& drawer, const YRect& r, int32_t alignmentOverride,
                            uint8_t paintAlpha)
{
    const Derived d = Derive(owner, drawer);
    YColor colour = colourIndex == -1 ? fixedColour : drawer.GetStdColor(colourIndex);
    // Multiplies the colour's own alpha, the record's and the caller's, adding 1 before each
    // product so that 255 is neutral. With 255, 128 and 128 the first step gives 128 and the
    // second 129 * 128 >> 8 = 64.
    colour.SetAlpha(uint8_t((((((colour.GetAlpha() + 1) * alpha) >> 8) + 1) * paintAlpha) >> 8));
    // The record's alpha applies to the text colour and not to the image, which has imageAlpha for
    // that.
    const uint8_t imageOpacity = uint8_t(((paintAlpha + 1) * imageAlpha) >> 8);

    const int32_t v = alignmentOverride >= 0 ? alignmentOverride : alignment;
    YRect w = r;
    // Left and top together keep the full rectangle, so the two measuring passes can be spared.
    if (v != 5)
    {
        // The height at the full width comes first, then the width needed at that height, so
        // wrapped text is aligned by the block it really fills.
        const int32_t needHeight = GetHeight(owner, drawer, r.GetWidth(), nullptr);
        const int32_t needWidth = GetWidth(owner, drawer, needHeight);
        // Content without a measurable size, such as that of a paintFunction, keeps the full
        // rectangle.
        if (needHeight > 0 && needWidth > 0)
        {
            if (!(v & 1))
            {
                const int32_t fit = std::min(needWidth, r.GetWidth());
                // With r from 0 to 99 and 40 needed, right alignment gives 60 to 99 and centring
                // gives 30 to 69. Capping fit at the width of r keeps oversized content from
                // starting outside it.
                w.left = (v & 2) ? r.right - fit + 1 : r.left + (r.right - r.left - fit + 1) / 2;
                w.right = w.left + fit - 1;
            }
            if (!(v & 4))
            {
                const int32_t fit = std::min(needHeight, r.GetHeight());
                w.top = (v & 8) ? r.bottom - fit + 1 : r.top + (r.bottom - fit - r.top + 1) / 2;
                w.bottom = w.top + fit - 1;
            }
        }
    }
    // The margins come off after the alignment because the measured sizes already include them.
    w = YRect{w.left + d.mx, w.top + d.my, w.right - d.mx, w.bottom - d.my};

    YDrawerClipGuard guard(drawer, r, true);
    if (guard.IsEmpty())
        return 0;
    // A paintFunction takes precedence over a painter, and the measuring methods then report 0. Of
    // the colour, just the combined alpha is passed on.
    if (contentFlags & PaintedByOwner)
        return paintFunction ? paintFunction(owner, drawer, w, colour.GetAlpha())
                             : (painter ? painter->Paint(owner, drawer, w, colour.GetAlpha()) : 0);
    // A numbered colour is not looked up for mark-up, which gets YColor(0) instead; the combined
    // alpha therefore reaches it with a fixed colour alone.
    if (contentFlags & HasMarkup)
        return markup ? markup->Paint(drawer, w, fontNumber, colourIndex == -1 ? colour : YColor(0)) : 0;
    if (d.hasText && d.hasImage)
    {
        YRect textRect = w, imageRect = w;
        // The image takes its strip at one edge and the text gets the rest less the gap. With w
        // from 0 to 99, iw 16 and sp 4, an image on the left covers 0 to 15 and the text starts at
        // 20; on the right it covers 84 to 99 and the text ends at 79.
        switch (imagePosition)
        {
        case ImageRight:
            textRect.right = w.right - d.sp - d.iw;
            imageRect.left = w.right - d.iw + 1;
            break;
        case ImageLeft:
            textRect.left = w.left + d.sp + d.iw;
            imageRect.right = w.left + d.iw - 1;
            break;
        case ImageBelow:
            textRect.bottom = w.bottom - d.ih - d.sp;
            imageRect.top = w.bottom - d.ih + 1;
            break;
        case ImageAbove:
            textRect.top = w.top + d.ih + d.sp;
            imageRect.bottom = w.top + d.ih - 1;
            break;
        // A position outside the four paints neither the text nor the image.
        default:
            return 0;
        }
        drawer.AlignedTextOut(*d.font, textRect, d.text, textFlags, colour, YBlendMode::AlphaBlend);
        return PaintImage(owner, drawer, imageRect, imageMode, imageOpacity);
    }
    if (d.hasText)
        return drawer.AlignedTextOut(*d.font, w, d.text, textFlags, colour, YBlendMode::AlphaBlend);
    if (d.hasImage)
        return PaintImage(owner, drawer, w, imageMode, imageOpacity);
    return 0;
}

// --- Measuring ---

int32_t YItemContent::GetHeight(const YItemContentRef& owner, YDrawer& drawer, int32_t width, int32_t* usedWidth)
{
    const Derived d = Derive(owner, drawer);
    const int32_t available = width - 2 * d.mx;
    int32_t used = 0, height = 0;
    if (contentFlags & PaintedByOwner)
    {
        // Leaves before usedWidth is written, so a direct caller must initialise it;
        // YItemContentRef::GetHeight sets it to 0 beforehand.
        if (paintFunction || !painter)
            return 0;
        height = painter->GetHeight(owner, drawer, available, &used);
    }
    else if (contentFlags & HasMarkup)
    {
        if (markup)
            height = markup->GetHeightForWidth(drawer, fontNumber, available, used);
    }
    else
    {
        used = d.hasImage ? d.iw : 0;
        height = d.hasImage ? d.ih : 0;
        if (d.hasText)
        {
            YTextReader reader(d.text, d.font);
            int32_t widest = 0;
            // One line of one font is as high as the font's line: its glyphs are walked
            // only when the width it uses is asked for (a list measures every row).
            const bool heightOnly = !usedWidth && (textFlags & TextSingleLine);
            const auto textHeight = [&](int32_t room) {
                return heightOnly ? d.font->GetLineHeight() : YTextLayout::GetHeightForWidth(reader, room, widest, textFlags);
            };
            if (d.hasImage && d.beside)
            {
                // The text has to wrap in what the image and the gap leave: with width 200,
                // margins of 5, iw 16 and sp 4 it gets 170. The taller of the two sets the height.
                height = std::max(textHeight(available - d.iw - d.sp), d.ih);
                used = d.iw + d.sp + widest;
            }
            else if (d.hasImage)
            {
                height = textHeight(available) + d.ih + d.sp;
                used = std::max(d.iw, widest);
            }
            else
            {
                height = textHeight(available);
                used = widest;
            }
        }
    }
    if (usedWidth)
        *usedWidth = used + 2 * d.mx;
    return height + 2 * d.my;
}

int32_t YItemContent::GetWidth(const YItemContentRef& owner, YDrawer& drawer, int32_t height)
{
    const Derived d = Derive(owner, drawer);
    // Works inwards like GetHeight: the margins come off the given height before the content sees
    // it and are added to the resulting width.
    const int32_t available = height - 2 * d.my;
    if (contentFlags & PaintedByOwner)
        return paintFunction || !painter ? 0 : painter->GetWidth(owner, drawer, available) + 2 * d.mx;
    if (contentFlags & HasMarkup)
        return (markup ? markup->GetWidthForHeight(drawer, fontNumber, available) : 0) + 2 * d.mx;
    const int32_t iw = d.hasImage ? d.iw : 0;
    if (!d.hasText)
        return iw + 2 * d.mx;
    YTextReader reader(d.text, d.font);
    if (d.hasImage && d.beside)
        return iw + d.sp + YTextLayout::GetWidthForHeight(reader, available, textFlags) + 2 * d.mx;
    // A stacked image and its gap use up height, so the text must fit into the remainder, and the
    // wider of the two counts.
    if (d.hasImage)
        return std::max(iw, YTextLayout::GetWidthForHeight(reader, available - d.ih - d.sp, textFlags)) + 2 * d.mx;
    return YTextLayout::GetWidthForHeight(reader, available, textFlags) + 2 * d.mx;
}

void YItemContent::GetSize(const YItemContentRef& owner, YDrawer& drawer, int32_t& width, int32_t& height)
{
    const Derived d = Derive(owner, drawer);
    width = height = 0;
    if (contentFlags & PaintedByOwner)
    {
        if (!paintFunction && painter)
            painter->GetSize(owner, drawer, width, height);
    }
    else if (contentFlags & HasMarkup)
    {
        // The unwrapped height comes first, since the width is then the narrowest at which the
        // mark-up fits into it.
        height = markup ? markup->GetNaturalHeight(drawer, fontNumber) : 0;
        width = markup ? markup->GetWidthForHeight(drawer, fontNumber, height) : 0;
    }
    else if ((contentFlags & HasText) && d.font && d.font->HasFace())
    {
        int32_t tw = 0, th = d.font->GetLineHeight();
        if (!d.text.IsEmpty())
            d.font->MeasureText(d.text, tw, th);
        if (d.hasImage && d.beside)
        {
            width = d.iw + d.sp + tw;
            height = std::max(d.ih, th);
        }
        else if (d.hasImage)
        {
            width = std::max(d.iw, tw);
            height = d.ih + th + d.sp;
        }
        else
        {
            width = tw;
            height = th;
        }
    }
    else if (d.hasImage)
    {
        width = d.iw;
        height = d.ih;
    }
    // Content without width stays at 0 instead of growing to the bare margins, while the height
    // includes its margins in either case.
    if (width > 0)
        width += 2 * d.mx;
    height += 2 * d.my;
}

int32_t YItemContent::GetMinimumWidth(const YItemContentRef& owner, YDrawer& drawer)
{
    const Derived d = Derive(owner, drawer);
    if (contentFlags & PaintedByOwner)
        return paintFunction || !painter ? 0 : painter->GetMinimumWidth(owner, drawer) + 2 * d.mx;
    if (contentFlags & HasMarkup)
        return (markup ? markup->GetMinimumWidth(drawer, fontNumber) : 0) + 2 * d.mx;
    int32_t width = d.hasImage ? d.iw : 0;
    if (d.hasText)
    {
        YTextReader reader(d.text, d.font);
        const int32_t m = YTextLayout::GetMinimumWidth(reader, textFlags);
        // A stacked image shares the width with the text, so the larger counts. Beside the text
        // the widths add up, with the gap if there is an image.
        width = d.hasImage && !d.beside ? std::max(width, m) : width + m + (d.hasImage ? d.sp : 0);
    }
    return width + 2 * d.mx;
}

int32_t YItemContent::GetMinimumHeight(const YItemContentRef& owner, YDrawer& drawer)
{
    const Derived d = Derive(owner, drawer);
    if (contentFlags & PaintedByOwner)
        return paintFunction || !painter ? 0 : painter->GetMinimumHeight(owner, drawer) + 2 * d.my;
    if (contentFlags & HasMarkup)
        return (markup ? markup->GetNaturalHeight(drawer, fontNumber) : 0) + 2 * d.my;
    int32_t height = d.hasImage ? d.ih : 0;
    if (d.hasText)
    {
        YTextReader reader(d.text, d.font);
        // The rectangle is too wide for wrapping to add lines, so this is the height of the text
        // at its fewest lines.
        const int32_t t = YTextLayout(YRect{0, 0, Unlimited, Unlimited}, &reader, 0).GetTotalHeight();
        height = d.hasImage && !d.beside ? d.ih + t + d.sp : std::max(height, t);
    }
    return height + 2 * d.my;
}

// Judges by flags and painters alone, without Derive, so it needs no drawer and runs no text
// callback. An image on its own does not wrap.
bool YItemContent::CanWrap(const YItemContentRef& /*owner*/)
{
    if (contentFlags & PaintedByOwner)
        return !paintFunction && painter && painter->CanWrap();
    if (contentFlags & HasMarkup)
        return markup && markup->CanWrap();
    return (contentFlags & HasText) && !(textFlags & TextSingleLine);
}

// --- Loading ---

void YItemContent::Load(const YDataNode& node)
{
    YString value;
    // Mark-up replaces the whole content: the record is reset, and "text", "icon" and "bitmap" are
    // not read from the same node.
    if (ReadText(node, "stml", value))
    {
        // Saved because Reset puts the text flags back to their default, and SetMarkup needs to
        // know whether the record was single-line.
        const YTextFlags oldFlags = textFlags;
        Reset();
        SetMarkup(value, (oldFlags & TextSingleLine) != 0);
    }
    else
    {
        if (ReadText(node, "text", value))
        {
            contentFlags |= HasText;
            text = value;
            textCallback = nullptr;
        }
        // An icon wins over a bitmap, as both use the same image fields. A negative result of the
        // lookup becomes icon 0.
        if (ReadText(node, "icon", value))
        {
            contentFlags |= HasImage;
            imageKind = ImageStdBitmap;
            imageNumber = std::max(0, YNameIndex::StandardIcons().Find(value));
        }
        else if (ReadText(node, "bitmap", value))
        {
            contentFlags |= HasImage;
            imageKind = ImageStyleBitmap;
            imageNumber = IndexOf(StyleBitmapNames, value);
        }
    }
    // From here on the attributes apply to mark-up as well, and they must follow the branch above
    // because its Reset would undo the font and the border flags.
    if (ReadText(node, "font", value))
        fontNumber = IndexOf(FontNames, value);
    if (ReadText(node, "alignment", value))
        alignment = uint8_t(IndexOf(AlignmentNames, value));
    // Each border has its own flag, so a node can set one and leave the other to the drawer.
    if (const YVariant* found = FindValue(node, "borderx"))
    {
        borderX = found->ToInt16();
        contentFlags |= OwnHorizontalBorder;
    }
    if (const YVariant* found = FindValue(node, "bordery"))
    {
        borderY = found->ToInt16();
        contentFlags |= OwnVerticalBorder;
    }
    if (const YVariant* found = FindValue(node, "spacebetweentextandbitmap"))
        space = found->ToInt();
}

// --- Mark-up helpers ---

YString ReplaceHashSeparators(const YString& text)
{
    // Most texts hold no separator: they are handed on as they are, without a copy
    // character by character.
    const YTextView view = text.View();
    int32_t first = 0;
    while (first < view.Length && !IsHashSeparatorAt(view, first))
        ++first;
    if (first == view.Length)
        return text;
    YString result;
    for (int32_t i = 0; i < text.GetLength(); ++i)
    {
        if (IsHashSeparatorAt(view, i))
        {
            result += u' ';
            // Skips the '#' and the closing space; the loop's own step moves past the first one.
            // "a # b" becomes "a b". Separators that share a space are not both replaced: "a # #
            // b" becomes "a # b".
            i += 2;
            continue;
        }
        result += text[i];
    }
    return result;
}

// --- References ---

YItemContentRef::YItemContentRef(const YItemContentRef& other) : block(other.block)
{
    if (block)
        block->references.fetch_add(1);
}

// The count stays as it is, since the reference changes hands and the source is left empty.
YItemContentRef::YItemContentRef(YItemContentRef&& other) noexcept : block(std::exchange(other.block, nullptr))
{
}

YItemContentRef& YItemContentRef::operator=(const YItemContentRef& other)
{
    if (block != other.block)
    {
        // The new block is counted before the old one is released, so it survives even if other is
        // destroyed along with the old record. The comparison above also covers self-assignment.
        YItemContentRef copy(other);
        *this = std::move(copy);
    }
    return *this;
}

YItemContentRef& YItemContentRef::operator=(YItemContentRef&& other) noexcept
{
    if (this != &other)
    {
        Release();
        block = std::exchange(other.block, nullptr);
    }
    return *this;
}

YItemContentRef::~YItemContentRef()
{
    Release();
}

YItemContentRef YItemContentRef::MakeNew()
{
    YItemContentRef result;
    // A block starts with a count of 1, which belongs to this result, so nothing is added.
    result.block = new Block();
    return result;
}

YItemContentRef YItemContentRef::MakeText(const YString& text, YTextFlags textFlags)
{
    YItemContentRef result = MakeNew();
    result.block->content.contentFlags |= YItemContent::HasText;
    result.block->content.SetText(text);
    result.block->content.SetTextFlags(textFlags);
    return result;
}

YItemContentRef YItemContentRef::MakeIcon(int32_t iconNumber, uint8_t imageMode)
{
    YItemContentRef result = MakeNew();
    result.block->content.SetStdIcon(iconNumber);
    result.block->content.imageMode = imageMode;
    return result;
}

YItemContentRef YItemContentRef::MakeTextWithIcon(const YString& text, int32_t iconNumber, int32_t position)
{
    YItemContentRef result = MakeText(text);
    result.block->content.SetStdIcon(iconNumber);
    result.block->content.imagePosition = position;
    return result;
}

YItemContentRef& MakeIconTextContent(YItemContentRef& out, const YString& text, const YAlphaMask& mask,
                                     int32_t colourNumber, int32_t placement)
{
    out = YItemContentRef::MakeText(text);
    // The record was just made and has a single holder, so no copy takes place. Whoever shared the
    // previous record of out keeps it unchanged.
    YItemContent& record = *out.GetForWriting();
    record.imageKind = YItemContent::ImageBitmap;
    // Set by hand because SetBitmap accepts a YBitmap and not a mask; PaintImage recognises the
    // mask by its type.
    record.imageBitmap = &mask;
    record.contentFlags |= YItemContent::HasImage;
    record.maskColourIndex = colourNumber;
    record.imagePosition = placement;
    return out;
}

YItemContentRef YItemContentRef::MakeBitmapCell(const YBitmapBase* image, int32_t cell, uint8_t imageMode)
{
    YItemContentRef result = MakeNew();
    YItemContent& content = result.block->content;
    content.imageKind = YItemContent::ImageBitmapCell;
    content.imageBitmap = image;
    content.imageCell = cell;
    content.imageMode = imageMode;
    content.contentFlags |= YItemContent::HasImage;
    return result;
}

int32_t YItemContentRef::Paint(YDrawer& drawer, const YRect& rect, int32_t alignmentOverride, uint8_t paintAlpha) const
{
    return block ? block->content.Paint(*this, drawer, rect, alignmentOverride, paintAlpha) : 0;
}

void YItemContentRef::GetSize(YDrawer& drawer, int32_t& width, int32_t& height) const
{
    width = height = 0;
    if (block)
        block->content.GetSize(*this, drawer, width, height);
}

int32_t YItemContentRef::GetWidth(YDrawer& drawer, int32_t height) const
{
    return block ? block->content.GetWidth(*this, drawer, height) : 0;
}

int32_t YItemContentRef::GetHeight(YDrawer& drawer, int32_t width, int32_t* usedWidth) const
{
    // The record does not write this when a paintFunction is set, and nothing would write it when
    // no record is held.
    if (usedWidth)
        *usedWidth = 0;
    return block ? block->content.GetHeight(*this, drawer, width, usedWidth) : 0;
}

int32_t YItemContentRef::GetMinimumWidth(YDrawer& drawer) const
{
    return block ? block->content.GetMinimumWidth(*this, drawer) : 0;
}

int32_t YItemContentRef::GetMinimumHeight(YDrawer& drawer) const
{
    return block ? block->content.GetMinimumHeight(*this, drawer) : 0;
}

YString YItemContentRef::GetText() const
{
    if (!block)
        return YString();
    const YItemContent& content = block->content;
    // Returns the text as stored or supplied, with any " # " still in it; the replacement happens
    // in Derive, for measuring and painting.
    return content.textCallback ? content.textCallback(*this) : content.GetText();
}

void YItemContentRef::SetText(const YString& text)
{
    GetForWriting()->SetText(text);
}

const YBitmapBase* YItemContentRef::GetImage(YDrawer& drawer) const
{
    return block && (block->content.contentFlags & YItemContent::HasImage) ? block->content.ResolveImage(*this, drawer)
                                                                          : nullptr;
}

// Use the pointer before this reference is copied again: once the record is shared, writing
// through an old pointer would change it for the other holders too. Calling this again separates
// them.
YItemContent* YItemContentRef::GetForWriting()
{
    if (!block)
        block = new Block();
    else if (block->references.load() > 1)
    {
        // The copy is made while this reference still holds the shared record: another
        // holder may release it on another thread meanwhile, and the record must live
        // until the copy is complete.
        Block* copy = new Block();
        copy->content = block->content;
        Release();
        block = copy;
    }
    return &block->content;
}

void YItemContentRef::Release()
{
    // The member is emptied first, so a second call finds nothing to release.
    Block* released = std::exchange(block, nullptr);
    // fetch_sub returns the count before the decrement, hence the - 1: the holder that takes it
    // from 1 to 0 deletes the block, and one that takes it from 3 to 2 leaves it. Using the
    // returned value keeps two threads from both deleting.
    if (released && released->references.fetch_sub(1) - 1 <= 0)
        delete released;
}
