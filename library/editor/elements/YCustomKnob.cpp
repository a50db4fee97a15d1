#include "editor/elements/YCustomKnob.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YDataNode.h"
#include "editor/elements/YElementAttributes.h"
#include "editor/elements/YElementImages.h"
#include "editor/elements/YFontTemplate.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "graphics/YImage.h"
#include "params/YParameter.h"
#include "params/YValueObject.h"
#include "raster/YDrawerToYBitmap.h"
#include "raster/YSoftwareDrawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace
{
// The strips whose frames are packed: from 4 MB of pixels on (a knob's strip at its full
// resolution). Packing a smaller one, such as a half-size copy, costs more time while the
// editor opens than the little memory it saves is worth.
constexpr int64_t PackedStripPixels = int64_t(1) << 20;

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double DegreesToRadians = std::numbers::pi / 180.0;
// The highlight band is not drawn for a value this close to its origin.
constexpr double HighlightThreshold = 0.001;

constexpr YHashedString ImageKey = YHashedString::Constant("image");
constexpr YHashedString ImageDisabledKey = YHashedString::Constant("imagedisabled");
constexpr YHashedString ArcKey = YHashedString::Constant("imagearc");
constexpr YHashedString ArcDisabledKey = YHashedString::Constant("imagearcdisabled");
constexpr YHashedString RotatedKey = YHashedString::Constant("imagerotated");
constexpr YHashedString RotatedDisabledKey = YHashedString::Constant("imagerotateddisabled");
constexpr YHashedString HighlightKey = YHashedString::Constant("imagehighlight");
constexpr YHashedString HighlightDisabledKey = YHashedString::Constant("imagehighlightdisabled");
constexpr YHashedString BaseAngleKey = YHashedString::Constant("baseangle");
constexpr YHashedString FillerInvertedKey = YHashedString::Constant("fillerinverted");
constexpr YHashedString AlwaysShowArcKey = YHashedString::Constant("alwaysshowarc");
constexpr YHashedString BlendKey = YHashedString::Constant("blend");
constexpr YHashedString BitmapAlphaKey = YHashedString::Constant("bitmapalpha");
constexpr YHashedString CountKey = YHashedString::Constant("count");
constexpr YHashedString HeightKey = YHashedString::Constant("height");
constexpr YHashedString SizeKey = YHashedString::Constant("size");
constexpr YHashedString FillerXKey = YHashedString::Constant("fillerx");
constexpr YHashedString FillerYKey = YHashedString::Constant("fillery");
constexpr YHashedString AutoFillerYKey = YHashedString::Constant("autofillery");
constexpr YHashedString AutoFillerXKey = YHashedString::Constant("autofillerx");
constexpr YHashedString CornerKey = YHashedString::Constant("corner");
constexpr YHashedString VerticalDraggingKey = YHashedString::Constant("verticaldragging");
constexpr YHashedString UnitsInsideKey = YHashedString::Constant("unitsinside");
constexpr YHashedString UnitsWhenDraggingKey = YHashedString::Constant("unitsinsidewhendragging");
constexpr YHashedString UnitsDepthKey = YHashedString::Constant("unitsinsidedepthwhennotdragging");
constexpr YHashedString UnitsColorKey = YHashedString::Constant("unitsinsidecolor");
constexpr YHashedString UnitsBackgroundKey = YHashedString::Constant("unitsinsidebgcolor");
constexpr YHashedString UnitsBorderKey = YHashedString::Constant("unitsinsideborder");

bool Has(const YDataNode& element, const YHashedString& key)
{
    return element.GetAttributes().Find(key) != nullptr;
}

int32_t Clamped(int64_t x)
{
    return int32_t(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
}

// The set's reference picture: its last entry (the size in description pixels).
const YBitmap* Reference(const YImageSet& set)
{
    return set.GetCount() > 0 ? &set.GetImage(set.GetCount() - 1)->GetStoredBitmap() : nullptr;
}

// Rounded half to even and held to the integer range.
int32_t Round(double x)
{
    return ScaleLength(x, 1.0);
}

YRect WholeBitmap(const YBitmap& bitmap)
{
    return YRect{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1};
}

// The bounding box of the pixels with an alpha above 0; empty when there are none.
YRect InkedArea(const YBitmap& bitmap)
{
    YRect area{bitmap.GetWidth(), bitmap.GetHeight(), -1, -1};
    const YColor* pixels = bitmap.GetPixels();
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            if (pixels[int64_t(y) * bitmap.GetWidth() + x].GetAlpha() != 0)
            {
                area.left = std::min(area.left, x);
                area.right = std::max(area.right, x);
                area.top = std::min(area.top, y);
                area.bottom = std::max(area.bottom, y);
            }
    return area;
}
} // namespace

YCustomKnob::YCustomKnob(YControl* parent, const YString& identifier, YValueObject* value, bool owned)
    : YDragValueControl(parent, identifier, value, owned)
{
    SetControlType(1);
    // The pressed state shows (buttons and value-less switches draw it).
    SetDownLook(true);
    SetFlag(Flag::RepaintOnMouseState, true);
}

YCustomKnob::~YCustomKnob() = default;

void YCustomKnob::ReleasePictures()
{
    YImageSet::ReleasePicturesOf({&mainImage, &mainImageDisabled, &arcImage, &arcImageDisabled, &rotatedImage, &rotatedImageDisabled, &highlightImage, &highlightImageDisabled});
    frames.Clear();
    // Cut again at the next paint.
    arc.source = nullptr;
    arc.picture.Clear();
}

void YCustomKnob::Load(YDataNode& element, YImageLibrary* library)
{
    frames.Clear();
    LoadImages(element, library);
    baseAngle = ReadNumberAttribute(element, BaseAngleKey, DefaultBaseAngleDegrees) * DegreesToRadians;
    fillerInverted = ReadFlagAttribute(element, FillerInvertedKey, false);
    alwaysShowArc = ReadFlagAttribute(element, AlwaysShowArcKey, false);
    blend = ReadFlagAttribute(element, BlendKey, false);
    disabledAlpha = uint8_t(YFontTemplate::ReadDisabledAlpha(element));
    bitmapAlpha = uint8_t(ReadIntAttribute(element, BitmapAlphaKey, 255));
    LoadGeometry(element);
    units.shown = ReadFlagAttribute(element, UnitsInsideKey, false);
    if (units.shown)
    {
        units.onlyWhenDragging = ReadFlagAttribute(element, UnitsWhenDraggingKey, false);
        units.depth = uint8_t(ReadIntAttribute(element, UnitsDepthKey, 255));
        units.colour = GetColorAttribute(element, UnitsColorKey, units.colour);
        units.background = GetColorAttribute(element, UnitsBackgroundKey, units.background);
        const YPoint border = GetPointAttribute(element, UnitsBorderKey, YPoint{0, 0});
        units.border = YPoint{HoldLength(border.x), HoldLength(border.y)};
        units.font.Load(element);
    }
    if (!ReadFlagAttribute(element, VerticalDraggingKey, true))
        SetDragState(uint8_t(GetDragState() | HorizontalDrag));
    SetSize(GetWidth(), frameHeight);
}

void YCustomKnob::LoadImages(YDataNode& element, YImageLibrary* library)
{
    const YColorizeSettings settings = ReadColorizeSettings(element);
    auto load = [&](YImageSet& set, const YHashedString& key) { LoadImageSet(set, element, key, library, settings); };
    load(mainImage, ImageKey);
    load(mainImageDisabled, ImageDisabledKey);
    const struct
    {
        YImageSet& normal;
        YImageSet& disabled;
        const YHashedString& key;
        const YHashedString& disabledKey;
    } optional[] = {{arcImage, arcImageDisabled, ArcKey, ArcDisabledKey},
                    {rotatedImage, rotatedImageDisabled, RotatedKey, RotatedDisabledKey},
                    {highlightImage, highlightImageDisabled, HighlightKey, HighlightDisabledKey}};
    for (const auto& layer : optional)
    {
        if (!Has(element, layer.key))
            continue;
        load(layer.normal, layer.key);
        load(layer.disabled, layer.disabledKey);
    }
}

void YCustomKnob::LoadGeometry(YDataNode& element)
{
    const bool hasCount = Has(element, CountKey);
    LoadFrameCount(element, hasCount);
    const YBitmap* reference = FirstReference();
    int32_t width = reference ? DivideStrip(element, *reference, hasCount) : GetWidth();
    if (Has(element, SizeKey))
    {
        const YPoint size = GetPointAttribute(element, SizeKey, YPoint{0, 0});
        width = HoldLength(size.x);
        if (frameHeight < 1)
            frameHeight = HoldLength(size.y);
    }
    if (frameHeight < 1)
        throw YException(YString("Height not available."), 0);
    SetSize(width, GetHeight());
    LoadFillers(element, reference);
    corner = GetPointAttribute(element, CornerKey, YPoint{0, 0});
}

void YCustomKnob::LoadFrameCount(YDataNode& element, bool hasCount)
{
    const bool extraLayers = arcImage.GetCount() > 0 || rotatedImage.GetCount() > 0 || highlightImage.GetCount() > 0;
    frameCount = hasCount ? std::max(ReadIntAttribute(element, CountKey, 1), 1) : extraLayers ? 1 : 2;
    // Automatic fillers and the switch's cells take one entry per frame.
    if (frameCount > MaxFrameCount)
    {
        YFormat message(YTextView("Unusable frame count {0}."));
        message.ArgInt(frameCount);
        throw YException(YString(), message, 0);
    }
}

const YBitmap* YCustomKnob::FirstReference() const
{
    for (const YImageSet* set : {&mainImage, &rotatedImage, &arcImage, &highlightImage})
        if (set->GetCount() > 0)
            return Reference(*set);
    return nullptr;
}

int32_t YCustomKnob::DivideStrip(YDataNode& element, const YBitmap& reference, bool hasCount)
{
    const int32_t referenceWidth = reference.GetWidth();
    const int32_t referenceHeight = reference.GetHeight();
    if (hasCount)
        frameHeight = referenceHeight / frameCount;
    else if (Has(element, HeightKey))
    {
        // A height of 0 or below cannot divide the strip: refused like one that leaves a rest.
        const int32_t height = ReadIntAttribute(element, HeightKey, 0);
        if (height <= 0 || referenceHeight % height != 0)
        {
            YFormat message(YTextView("Incorrect image size {1} not vertically divisible by ImageHeight {0}."));
            message.ArgInt(height);
            ArgPoint(message, YPoint{referenceWidth, referenceHeight});
            throw YException(YString(), message, 0);
        }
        frameHeight = height;
        frameCount = std::max(referenceHeight / height, 1);
    }
    else
    {
        if (squareFrames)
        {
            frameCount = referenceWidth > 0 ? std::max(referenceHeight / referenceWidth, 1) : 1;
            framesFromSquare = true;
        }
        frameHeight = std::max(referenceHeight / frameCount, 1);
    }
    return referenceWidth;
}

void YCustomKnob::LoadFillers(YDataNode& element, const YBitmap* reference)
{
    // Filler lists show the whole strip as one frame.
    auto takeList = [&](const YHashedString& key, YIntegerList& list) {
        const YIntegerList numbers = ReadNumberList(element.GetAttributeText(key, YString()), false);
        for (int32_t i = 0; i < numbers.GetCount(); ++i)
            list.Add(numbers[i]);
        if (reference)
            frameHeight = reference->GetHeight();
        frameCount = 1;
    };
    if (Has(element, FillerXKey))
        takeList(FillerXKey, fillersX);
    if (Has(element, FillerYKey))
        takeList(FillerYKey, fillersY);
    else if (LoadAutomaticFillers(element, reference))
        frameCount = 1;
}

bool YCustomKnob::LoadAutomaticFillers(YDataNode& element, const YBitmap* reference)
{
    const int32_t automaticY = ReadIntAttribute(element, AutoFillerYKey, 0);
    const int32_t automaticX = automaticY == 0 ? ReadIntAttribute(element, AutoFillerXKey, 0) : 0;
    if (automaticY == 0 && automaticX == 0)
        return false;
    if (reference)
        frameHeight = reference->GetHeight();
    if (automaticY != 0)
    {
        if (automaticY == 2)
            fillersY.Add(0);
        else
            for (int32_t k = frameCount; k >= 0; --k)
                fillersY.Add(int32_t(int64_t(frameHeight) * k / frameCount));
        return true;
    }
    const YBitmap* main = Reference(mainImage);
    const int64_t mainWidth = main ? main->GetWidth() : 0;
    if (automaticX == 2)
        fillersX.Add(0);
    else
        for (int32_t i = 0; i <= frameCount; ++i)
            fillersX.Add(int32_t(mainWidth * i / frameCount));
    return true;
}

void YCustomKnob::SetLeader(YDragValueControl* element)
{
    leader = element;
    if (leader)
        leader->OnDestroy.SubscribeUnique(this, &YCustomKnob::OnLinkDestroyed);
}

void YCustomKnob::SetFollower(YCustomKnob* element)
{
    follower = element != this ? element : nullptr;
    if (follower)
        follower->OnDestroy.SubscribeUnique(this, &YCustomKnob::OnLinkDestroyed);
}

void YCustomKnob::OnLinkDestroyed(YControlEventArgs& args)
{
    if (args.Control == leader)
        leader = nullptr;
    if (args.Control == follower)
        follower = nullptr;
}

double YCustomKnob::GetDisplayedPosition() const
{
    const YValueObject* bound = GetValueObject();
    if (!bound || pressedDisplay)
    {
        uint8_t state = 0;
        GetDrawState(state);
        return (state & 0x08) != 0 ? 1.0 : 0.0;
    }
    return bound->GetNormalizedQuantized();
}

YCustomKnob::Layer YCustomKnob::ChooseLayer(YImageSet& normal, YImageSet& disabled) const
{
    if (IsEnabledInTree())
        return Layer{&normal, 255};
    if (disabled.GetCount() > 0)
        return Layer{&disabled, 255};
    return Layer{&normal, disabledAlpha};
}

uint8_t YCustomKnob::PictureAlpha(uint8_t layerAlpha) const
{
    return uint8_t(((uint32_t(bitmapAlpha) + 1) * layerAlpha) >> 8);
}

void YCustomKnob::SetFrameHeight(int32_t height)
{
    frameHeight = height;
    SetSize(GetWidth(), height);
}

void YCustomKnob::EndDrag()
{
    if (IsDragging())
        if (YControl* window = GetWindowControl())
            window->Invalidate();
    YDragValueControl::EndDrag();
}

void YCustomKnob::Invalidate()
{
    YDragValueControl::Invalidate();
    // A chain of followers that closes on itself ends where it began.
    if (!follower || invalidating)
        return;
    invalidating = true;
    follower->Invalidate();
    invalidating = false;
}

YRect YCustomKnob::GetFillerArea(int32_t width, int32_t height, double position) const
{
    YRect area{0, 0, width - 1, height - 1};
    auto edge = [&](const YIntegerList& list, int32_t length, double factor) {
        const int32_t count = list.GetCount();
        if (count == 1)
            return Round((length - 1) * (1.0 - position));
        return Round(list[std::clamp(Round((count - 1) * position), 0, count - 1)] * factor);
    };
    if (fillersX.GetCount() > 0)
        (fillerInverted ? area.left : area.right) = edge(fillersX, width, zoom.x);
    if (fillersY.GetCount() > 0)
        (fillerInverted ? area.bottom : area.top) = edge(fillersY, height, zoom.y);
    return area;
}

bool YCustomKnob::Paint(YDrawer& drawer)
{
    if (mainImage.GetCount() == 0 && rotatedImage.GetCount() == 0 && arcImage.GetCount() == 0 &&
        highlightImage.GetCount() == 0 && !units.shown)
        return true;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    if (width <= 0 || height <= 0 || !IsShown())
        return false;
    const double position = GetDisplayedPosition();
    const YValueObject* bound = GetValueObject();
    const double origin = bound ? bound->GetReferenceNormalized() : 0.0;
    const YRect target{0, 0, width - 1, height - 1};

    const bool filled = fillersX.GetCount() > 0 || fillersY.GetCount() > 0;
    const YRect previousClip = drawer.GetClipRect();
    if (filled)
    {
        const YRect visible = YRectIntersection(GetFillerArea(width, height, position), previousClip);
        if (visible.IsEmpty())
            return false;
        drawer.SetClipRect(visible);
    }
    PaintFrames(drawer, target, position);
    PaintArc(drawer, target, position, origin);
    PaintRotated(drawer, target, position);
    PaintHighlight(drawer, target, position, origin);
    PaintUnits(drawer, target);
    if (filled)
        drawer.SetClipRect(previousClip);
    return false;
}

void YCustomKnob::PaintFrames(YDrawer& drawer, const YRect& target, double position)
{
    if (mainImage.GetCount() == 0)
        return;
    const Layer layer = ChooseLayer(mainImage, mainImageDisabled);
    const bool noCorner = corner.x == 0 && corner.y == 0;
    const YImage* image = layer.set->FindImageForSize(target.GetWidth(), noCorner);
    const YBitmap* bitmap = nullptr;
    if (!image || image != frames.GetSource())
    {
        bitmap = layer.set->GetBitmapForSize(target.GetWidth(), noCorner);
        image = layer.set->FindImageForSize(target.GetWidth(), noCorner);
    }
    const YBitmap& size = bitmap ? *bitmap : image->GetStoredBitmap();
    if (size.IsEmpty())
        return;
    int32_t count = frameCount;
    if (framesFromSquare)
        count = std::max(size.GetHeight() / size.GetWidth(), 1);
    count = std::max(count, 1);
    const int32_t frame = size.GetHeight() / count;
    // A large strip copied one to one by the software drawer gives its frames one at a time
    // from packed ones: the strip's pixels go once they are packed.
    const bool packs = image && noCorner && count > 1 && target.GetWidth() == size.GetWidth() &&
                       target.GetHeight() == frame && int64_t(size.GetWidth()) * size.GetHeight() >= PackedStripPixels &&
                       DrawsInSoftware(drawer);
    if (packs && frames.GetSource() != image)
    {
        frames.Pack(image, *bitmap, count);
        layer.set->ReleasePictures();
    }
    if (!packs)
    {
        frames.Clear();
        if (!bitmap)
            bitmap = layer.set->GetBitmapForSize(target.GetWidth(), noCorner);
    }
    const double p = (count - 1) * position;
    auto paintFrame = [&](int32_t k, uint8_t alpha) {
        k = std::clamp(k, 0, count - 1);
        const YBitmap& source = packs ? frames.GetFrame(k) : *bitmap;
        const int32_t top = packs ? 0 : k * frame;
        drawer.PaintBitmapWithBorders(target, source, YRect{0, top, size.GetWidth() - 1, top + frame - 1}, corner.x,
                                      corner.y, 0, 0, 0, alpha, YBlendMode::AlphaBlend, zoom.x);
    };
    if (!blend || count < 2)
    {
        paintFrame(Round(p), PictureAlpha(layer.alpha));
        return;
    }
    const int32_t k = std::min(int32_t(p), count - 2);
    paintFrame(k, PictureAlpha(layer.alpha));
    const uint32_t weight = uint32_t(Round((p - k) * 255));
    const uint32_t faded = (weight * (uint32_t(layer.alpha) + 1)) >> 8;
    paintFrame(k + 1, uint8_t((faded * (uint32_t(bitmapAlpha) + 1)) >> 8));
}

void YCustomKnob::PaintArc(YDrawer& drawer, const YRect& target, double position, double origin)
{
    if (arcImage.GetCount() == 0)
        return;
    const Layer layer = ChooseLayer(arcImage, arcImageDisabled);
    const YBitmap* bitmap = layer.set->GetBitmapForSize(target.GetWidth(), true);
    if (!bitmap || bitmap->IsEmpty())
        return;
    const double sweep = TwoPi - 2.0 * baseAngle;
    double from = sweep * origin + baseAngle;
    double to = sweep * position + baseAngle;
    if (alwaysShowArc)
    {
        // Both ends from the original angles, so a value below its origin keeps its span.
        const double widening = (std::numbers::pi / 2.0) / target.GetWidth();
        const double low = std::min(from, to);
        const double high = std::max(from, to);
        from = low - widening;
        to = high + widening;
    }
    // The sector is cut out of the visible part once per value; the copy keeps every pixel
    // and its alpha, so blending it gives the pixels the arc blit itself would.
    const YRect region = YRectIntersection(target, drawer.GetClipRect());
    if (region.IsEmpty())
        return;
    YBitmap& picture = arc.picture;
    if (arc.source != bitmap || arc.from != from || arc.to != to || arc.region != region ||
        arc.size != YPoint{target.GetWidth(), target.GetHeight()})
    {
        picture.SetSize(region.GetWidth(), region.GetHeight());
        picture.Fill(YColor(0u));
        YDrawerToYBitmap cutter(&picture, nullptr, nullptr);
        const YRect shifted{target.left - region.left, target.top - region.top, target.right - region.left,
                            target.bottom - region.top};
        cutter.StretchBltArc(shifted, *bitmap, WholeBitmap(*bitmap), from, to, 255, YBlendMode::Copy);
        arc.source = bitmap;
        arc.from = from;
        arc.to = to;
        arc.region = region;
        arc.size = YPoint{target.GetWidth(), target.GetHeight()};
        arc.inked = InkedArea(picture);
    }
    if (arc.inked.IsEmpty())
        return;
    const YRect inked{arc.inked.left + region.left, arc.inked.top + region.top, arc.inked.right + region.left,
                      arc.inked.bottom + region.top};
    drawer.BitBlt(inked, picture, YPoint{arc.inked.left, arc.inked.top}, PictureAlpha(layer.alpha),
                  YBlendMode::AlphaBlend);
}

void YCustomKnob::PaintRotated(YDrawer& drawer, const YRect& target, double position)
{
    if (rotatedImage.GetCount() == 0)
        return;
    const Layer layer = ChooseLayer(rotatedImage, rotatedImageDisabled);
    const YBitmap* bitmap = layer.set->GetBitmapForSize(target.GetWidth(), true);
    if (!bitmap || bitmap->IsEmpty())
        return;
    drawer.RotatedBlt(target, *bitmap, WholeBitmap(*bitmap), float((2.0 * baseAngle - TwoPi) * position),
                      PictureAlpha(layer.alpha), YBlendMode::AlphaBlend);
}

void YCustomKnob::PaintHighlight(YDrawer& drawer, const YRect& target, double position, double origin)
{
    if (highlightImage.GetCount() == 0 || std::abs(origin - position) < HighlightThreshold)
        return;
    const Layer layer = ChooseLayer(highlightImage, highlightImageDisabled);
    const YBitmap* bitmap = layer.set->GetBitmapForSize(target.GetWidth(), corner.x == 0 && corner.y == 0);
    if (!bitmap || bitmap->IsEmpty())
        return;
    const double low = std::min(position, origin);
    const double high = std::max(position, origin);
    YRect source = WholeBitmap(*bitmap);
    YRect band = target;
    if (bitmap->GetWidth() > bitmap->GetHeight())
    {
        source.left = Round(low * source.right);
        source.right = Round(high * source.right);
        band.left = Round(low * target.right);
        band.right = Round(high * target.right);
    }
    else
    {
        const int32_t sourceBottom = source.bottom;
        source.top = sourceBottom - Round(high * sourceBottom);
        source.bottom = sourceBottom - Round(low * sourceBottom);
        band.top = target.bottom - Round(high * target.bottom);
        band.bottom = target.bottom - Round(low * target.bottom);
    }
    drawer.PaintBitmapWithBorders(band, *bitmap, source, corner.x, corner.y, 0, 0, 0, PictureAlpha(layer.alpha),
                                  YBlendMode::AlphaBlend, zoom.x);
}

void YCustomKnob::PaintUnits(YDrawer& drawer, const YRect& target)
{
    if (!units.shown)
        return;
    const bool dragging = IsDragging() || (leader && leader->IsDragging());
    if (units.onlyWhenDragging && !dragging)
        return;
    const YValueObject* bound = GetValueObject();
    const YString text = displayParameter ? displayParameter->GetValueText()
                         : bound          ? bound->GetDisplayText()
                                          : YString();
    if (text.IsEmpty())
        return;
    units.font.UpdateFont(zoom);
    const uint32_t base = dragging ? 255 : units.depth;
    uint8_t textAlpha = uint8_t((base * (uint32_t(units.colour.GetAlpha()) + 1)) >> 8);
    uint8_t backgroundAlpha = uint8_t((base * (uint32_t(units.background.GetAlpha()) + 1)) >> 8);
    if (!IsEnabledInTree())
    {
        textAlpha = CombineAlpha(textAlpha, disabledAlpha);
        backgroundAlpha = CombineAlpha(backgroundAlpha, disabledAlpha);
    }
    const YPoint shift = units.font.GetShift();
    const int32_t bx = ScaleLength(units.border.x, zoom.x);
    const int32_t by = ScaleLength(units.border.y, zoom.y);
    const int32_t sx = ScaleLength(shift.x, zoom.x);
    const int32_t sy = ScaleLength(shift.y, zoom.y);
    YRect box{Clamped(int64_t(bx) + sx), Clamped(int64_t(by) + sy), Clamped(int64_t(target.right) - bx + sx),
              Clamped(int64_t(target.bottom) - by + sy)};
    if (box.IsEmpty())
        return; // borders wider than the element leave no room for the text
    if (backgroundAlpha != 0)
    {
        YColor fill = units.background;
        fill.SetAlpha(backgroundAlpha);
        drawer.FillRectangle(box, fill, YBlendMode::AlphaBlend);
    }
    if (textAlpha != 0)
    {
        YColor colour = units.colour;
        colour.SetAlpha(textAlpha);
        drawer.AlignedTextOut(units.font.GetFont(), box, units.font.FormatText(text), units.font.GetLayout(), colour,
                              YBlendMode::AlphaBlend);
    }
}
