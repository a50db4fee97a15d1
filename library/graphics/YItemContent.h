#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YRect.h"
#include "graphics/YTextFlags.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YAlphaMask;
class YBitmap;
class YBitmapBase;
class YDataNode;
class YDrawer;
class YFont;
class YItemContentRef;

// Content that its owner paints and measures itself.
class YItemPainter
{
public:
    virtual ~YItemPainter() = default;
    virtual YItemPainter* Clone() const = 0;
    virtual int32_t Paint(const YItemContentRef& owner, YDrawer& drawer, const YRect& rect, uint8_t alpha) = 0;
    virtual void GetSize(const YItemContentRef& owner, YDrawer& drawer, int32_t& width, int32_t& height) = 0;
    virtual bool CanWrap() = 0;
    virtual int32_t GetWidth(const YItemContentRef& owner, YDrawer& drawer, int32_t height) = 0;
    virtual int32_t GetHeight(const YItemContentRef& owner, YDrawer& drawer, int32_t width, int32_t* usedWidth) = 0;
    virtual int32_t GetMinimumWidth(const YItemContentRef& owner, YDrawer& drawer) = 0;
    virtual int32_t GetMinimumHeight(const YItemContentRef& owner, YDrawer& drawer) = 0;
};

// A mark-up text that a content record shows (HasMarkup): it measures and paints itself
// in the record's font number (-1 counts as 0) and colour. The GUI descriptions'
// YMarkupText implements it; records get theirs from the installed mark-up maker.
class YItemMarkup
{
public:
    virtual ~YItemMarkup() = default;
    virtual std::unique_ptr<YItemMarkup> Clone() const = 0;
    // Lays the text out for the rectangle and paints it there; returns the painting's result.
    virtual int32_t Paint(YDrawer& drawer, const YRect& rect, int32_t fontNumber, YColor colour) = 0;
    // The height at a width; writes the width the text uses there.
    virtual int32_t GetHeightForWidth(YDrawer& drawer, int32_t fontNumber, int32_t width, int32_t& usedWidth) = 0;
    // The narrowest width at which the text fits into the height.
    virtual int32_t GetWidthForHeight(YDrawer& drawer, int32_t fontNumber, int32_t height) = 0;
    // The height of the text unwrapped.
    virtual int32_t GetNaturalHeight(YDrawer& drawer, int32_t fontNumber) = 0;
    virtual int32_t GetMinimumWidth(YDrawer& drawer, int32_t fontNumber) = 0;
    virtual bool CanWrap() const = 0;
};

// An object a content record carries for its owner (YItemContent::SetAttachment).
class YItemAttachment
{
public:
    virtual ~YItemAttachment() = default;
    // The object a copy of a record that owns this one owns in its place; none (the
    // default): the copy carries nothing.
    virtual std::unique_ptr<YItemAttachment> Clone() const { return nullptr; }
};

// The shared content record of controls and list items: a caption text, an image beside,
// above or below it, a mark-up text, or something the owner paints. It measures itself
// and paints into a rectangle through a drawer, and reads itself from a GUI description.
// Records are shared through YItemContentRef and destroyed with the last reference.
class YItemContent
{
public:
    enum ContentFlags : uint16_t
    {
        HasText = 1,
        HasImage = 2,
        PaintedByOwner = 4,
        HasMarkup = 8,
        OwnsPainter = 0x10,
        OwnHorizontalBorder = 0x20,
        OwnVerticalBorder = 0x40
    };
    enum ImageKind : int32_t
    {
        ImageBitmap = 0,
        ImageBitmapCell = 1,
        ImageStdBitmap = 2,
        ImageStyleBitmap = 3,
        ImageCallback = 4
    };
    enum ImagePosition : int32_t
    {
        ImageRight = 0,
        ImageLeft = 1,
        ImageBelow = 2,
        ImageAbove = 3
    };
    using TextCallback = YString (*)(const YItemContentRef& owner);
    using ImageCallbackFunction = YBitmap* (*)(const YItemContentRef& owner);
    using PaintFunction = int32_t (*)(const YItemContentRef& owner, YDrawer& drawer, const YRect& rect, uint8_t alpha);
    using MarkupMaker = std::unique_ptr<YItemMarkup> (*)(const YString& text, bool singleLine);

    // The text flags of most captions: one line, centred vertically.
    static constexpr YTextFlags CenteredItem = 24;

    YItemContent();
    YItemContent(const YItemContent& other);
    YItemContent& operator=(const YItemContent& other);
    virtual ~YItemContent();

    const YString& GetText() const { return text; }
    // Shows the text (HasText) in place of a text callback.
    void SetText(const YString& newText);
    YTextFlags GetTextFlags() const { return textFlags; }
    void SetTextFlags(YTextFlags flags) { textFlags = flags; }

    // Empties the record to its made state; the fixed colour, the borders and the
    // alignment stay. An owned painter, the mark-up text and an owned attachment are
    // deleted.
    void Reset();
    // Shows an image (HasImage): a bitmap that the record does not own, a standard icon
    // of the style by number, or a style bitmap by number.
    void SetBitmap(YBitmap* bitmap);
    void SetStdIcon(int32_t number);
    void SetStyleBitmap(int32_t number);
    // Own margins around the contents in place of the drawer's metrics 2 and 3.
    void SetBorder(int16_t horizontal, int16_t vertical);
    int32_t GetBorderX(YDrawer& drawer) const;
    int32_t GetBorderY(YDrawer& drawer) const;
    // Carries the object, owned (deleted with the record) or not. A copy of the record
    // carries a borrowed object too, and owns the clone of an owned one (nothing when it
    // has none): two records never delete the same object.
    void SetAttachment(YItemAttachment* object, bool owned);
    YItemAttachment* GetAttachment() const { return attachment; }
    bool OwnsAttachment() const { return ownsAttachment; }
    // Shows a mark-up text: sets HasMarkup and makes the text through the mark-up maker
    // (no text without one).
    void SetMarkup(const YString& markupText, bool singleLine);
    // Installs the maker of the records' mark-up texts (the GUI descriptions install
    // YMarkupText::Make); nullptr: records get none.
    static void SetMarkupMaker(MarkupMaker maker);

    // Paints into rect (alignment override -1: the record's own); returns the painting's
    // result. The drawer's clip is narrowed to rect meanwhile.
    int32_t Paint(const YItemContentRef& owner, YDrawer& drawer, const YRect& rect, int32_t alignmentOverride,
                  uint8_t paintAlpha);
    int32_t GetHeight(const YItemContentRef& owner, YDrawer& drawer, int32_t width, int32_t* usedWidth);
    int32_t GetWidth(const YItemContentRef& owner, YDrawer& drawer, int32_t height);
    void GetSize(const YItemContentRef& owner, YDrawer& drawer, int32_t& width, int32_t& height);
    int32_t GetMinimumWidth(const YItemContentRef& owner, YDrawer& drawer);
    int32_t GetMinimumHeight(const YItemContentRef& owner, YDrawer& drawer);
    bool CanWrap(const YItemContentRef& owner);
    // Reads "stml", "text", "icon", "bitmap", "font", "alignment", "borderx", "bordery"
    // and "spacebetweentextandbitmap"; absent attributes leave their fields alone.
    void Load(const YDataNode& node);
    // Paints the resolved image into rect, centred at its displayed size.
    int32_t PaintImage(const YItemContentRef& owner, YDrawer& drawer, const YRect& rect, uint8_t mode, uint8_t alpha);

    uint16_t contentFlags = 0;
    YString text;
    TextCallback textCallback = nullptr;
    YTextFlags textFlags = TextVCenter;
    uint8_t alpha = 255;
    int32_t colourIndex = 0; // -1: fixedColour
    YColor fixedColour = YColor(0xFFFFFFFF);
    int32_t fontNumber = -1; // -1: the drawer's default font
    uint8_t imageMode = 0;
    uint8_t imageAlpha = 255;
    int32_t imageCell = 1;
    int32_t imageKind = ImageBitmap;
    const YBitmapBase* imageBitmap = nullptr; // kinds 0 and 1: a bitmap or a mask; not owned
    int32_t imageNumber = 0;        // kinds 2 and 3
    ImageCallbackFunction imageCallback = nullptr;
    int32_t imagePosition = ImageLeft;
    // The colour of a mask image: a standard colour of the drawer by number, the record's
    // own colour (-1), or white (PlainMask).
    static constexpr int32_t PlainMask = -2;
    int32_t maskColourIndex = PlainMask;
    int32_t space = 0;
    PaintFunction paintFunction = nullptr;
    YItemPainter* painter = nullptr;                  // owned with OwnsPainter
    std::unique_ptr<YItemMarkup> markup;
    int16_t borderX = 0;
    int16_t borderY = 0;
    uint8_t alignment = 5; // 1 left, 2 right, 4 top, 8 bottom; neither of a pair: centred

private:
    YItemAttachment* attachment = nullptr;
    bool ownsAttachment = false;

    struct Derived;
    Derived Derive(const YItemContentRef& owner, YDrawer& drawer);
    friend class YItemContentRef;
    const YBitmapBase* ResolveImage(const YItemContentRef& owner, YDrawer& drawer) const;
    void ImageSize(const YItemContentRef& owner, YDrawer& drawer, int32_t& width, int32_t& height) const;
};

// A reference to a shared YItemContent. The shared block is an atomic reference count
// followed by the record; copies share the block, and the last release destroys it.
class YItemContentRef
{
public:
    YItemContentRef() = default; // holds nothing
    YItemContentRef(const YItemContentRef& other);
    YItemContentRef(YItemContentRef&& other) noexcept;
    YItemContentRef& operator=(const YItemContentRef& other);
    YItemContentRef& operator=(YItemContentRef&& other) noexcept;
    virtual ~YItemContentRef();

    // A reference to a new record in its default state.
    static YItemContentRef MakeNew();
    // A reference to a new record showing a text laid out with the text flags.
    static YItemContentRef MakeText(const YString& text, YTextFlags textFlags = YItemContent::CenteredItem);
    // A new record showing a standard icon of the style, in the image mode.
    static YItemContentRef MakeIcon(int32_t iconNumber, uint8_t imageMode = 0);
    // A new record showing a text with a standard icon at the position (ImagePosition).
    static YItemContentRef MakeTextWithIcon(const YString& text, int32_t iconNumber,
                                            int32_t position = YItemContent::ImageLeft);
    // A new record showing a cell of a bitmap or mask that the caller keeps alive.
    static YItemContentRef MakeBitmapCell(const YBitmapBase* image, int32_t cell, uint8_t imageMode);

    // The record's text: the text callback's when it has one (empty when nothing is held).
    YString GetText() const;
    // Whether the record shows anything: an image, a mark-up text or a non-empty text.
    bool ShowsSomething() const
    {
        const YItemContent* record = Get();
        return record && ((record->contentFlags & (YItemContent::HasImage | YItemContent::HasMarkup)) ||
                          ((record->contentFlags & YItemContent::HasText) && !GetText().IsEmpty()));
    }
    // Sets the text of a private copy of the record.
    void SetText(const YString& text);
    // The image the record shows through the drawer; none without one.
    const YBitmapBase* GetImage(YDrawer& drawer) const;

    bool IsEmpty() const { return block == nullptr; }
    const YItemContent* Get() const { return block ? &block->content : nullptr; }
    // The record for changing: a new record when nothing is held, a private copy first
    // when the block is shared.
    YItemContent* GetForWriting();
    // Measuring and painting the shared record itself (no private copy is made): the
    // record's operations with this reference as owner; 0 when nothing is held.
    int32_t Paint(YDrawer& drawer, const YRect& rect, int32_t alignmentOverride, uint8_t paintAlpha) const;
    void GetSize(YDrawer& drawer, int32_t& width, int32_t& height) const;
    int32_t GetWidth(YDrawer& drawer, int32_t height) const;
    int32_t GetHeight(YDrawer& drawer, int32_t width, int32_t* usedWidth) const;
    int32_t GetMinimumWidth(YDrawer& drawer) const;
    int32_t GetMinimumHeight(YDrawer& drawer) const;

    // The number of references to the shared block; 0 when nothing is held.
    int32_t GetReferenceCount() const { return block ? block->references.load() : 0; }

    // Drops the reference: the count goes down atomically and at zero or below the
    // record is destroyed and the block freed. Holds nothing afterwards.
    void Release();

private:
    struct Block
    {
        std::atomic<int32_t> references{1};
        YItemContent content;
    };

    Block* block = nullptr;
};

// A new record showing the text with the mask as its image, painted in the drawer's
// standard colour of the number (-1: the record's own colour), at the placement
// (ImagePosition); the caller keeps the mask alive. out is made to refer to it.
YItemContentRef& MakeIconTextContent(YItemContentRef& out, const YString& text, const YAlphaMask& mask,
                                     int32_t colourNumber, int32_t placement);

// Every " # " of a text becomes one space.
YString ReplaceHashSeparators(const YString& text);
