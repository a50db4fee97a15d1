// YControl: reading the attributes every control shares from its GUI description element,
// then building the elements nested in it.
#include "gui/YControl.h"

#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YKeywordSets.h"
#include "core/YNameIndex.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YColorText.h"
#include "gui/YControlFactory.h"

#include <algorithm>

namespace
{
constexpr int32_t WindowLook = 2;
constexpr int32_t NormalCaption = 2;
constexpr uint8_t ShowHelpBit = 0x08;

// Reads one element's attributes; an absent key leaves its target as it is.
class AttributeReader
{
public:
    explicit AttributeReader(const YDataNode& element) : element(element) {}

    const YVariant* Find(const char* key) const
    {
        const YDataNode::Attribute* attribute = element.GetAttributes().Find(YHashedString(YTextView(key)));
        return attribute ? &attribute->Value : nullptr;
    }
    bool Bool(const char* key, bool& target) const
    {
        const YVariant* value = Find(key);
        if (value)
            target = value->ToBool();
        return value != nullptr;
    }
    bool Int(const char* key, int32_t& target) const
    {
        const YVariant* value = Find(key);
        if (value)
            target = value->ToInt();
        return value != nullptr;
    }
    // A length or coordinate, held to what a screen can show so that sums of them (an edge,
    // a window's position on the screen) cannot overflow. Read in 64 bits, so that a number
    // beyond the 32-bit range keeps its sign.
    bool Length(const char* key, int32_t& target) const
    {
        const YVariant* value = Find(key);
        if (value)
            target = int32_t(std::clamp<int64_t>(value->ToInt64(), -MaxLength, MaxLength));
        return value != nullptr;
    }

    static constexpr int32_t MaxLength = 1 << 20;
    // The index of the value's name in the table; the fallback for an empty or unknown name.
    template <typename Table>
    bool Name(const char* key, const Table& table, int32_t fallback, int32_t& target) const
    {
        const YVariant* value = Find(key);
        if (!value)
            return false;
        const int32_t index = Lookup(table, value->ToText());
        target = index >= 0 ? index : fallback;
        return true;
    }

private:
    static int32_t Lookup(const YNameIndex& table, const YString& name) { return table.Find(name); }
    template <int32_t N>
    static int32_t Lookup(const YKeywordSet<N>& table, const YString& name) { return table.IndexOf(name); }

    const YDataNode& element;
};
} // namespace

void YControl::LoadProperties(const YDataNode& element)
{
    LoadIdentityProperties(element);
    LoadGeometryProperties(element);
    LoadLayoutProperties(element);
    LoadCaptionProperties(element);
    LoadWindowProperties(element);
    CreateNestedElements(element);
}

void YControl::LoadIdentityProperties(const YDataNode& element)
{
    const AttributeReader read(element);
    bool on = false;
    if (const YVariant* id = read.Find("id"))
        identifier = id->ToText();
    if (read.Bool("visible", on))
        SetVisible(on);
    read.Name("controltype", YNameIndex::ControlTypes(), WindowLook, controlType);
    if (read.Bool("enabled", on))
        SetEnabled(on);
    if (read.Bool("tabstop", on))
        SetFlag(Flag::TabStop, on);
    read.Name("font", YKeywordSets::FontStyle(), 0, font);
    if (const YVariant* colour = read.Find("colorize"))
        colorize = ParseColorHex(colour->ToText().View());
}

void YControl::LoadGeometryProperties(const YDataNode& element)
{
    const AttributeReader read(element);
    bool on = false;
    read.Length("posx", x);
    read.Length("posy", y);
    read.Length("sizex", width);
    read.Length("sizey", height);
    read.Length("minclientsizex", minClientWidth);
    read.Length("minclientsizey", minClientHeight);
    if (read.Bool("autodetectminimalsize", on))
    {
        SetFlag(Flag::AutoMinimalSizeX, on);
        SetFlag(Flag::AutoMinimalSizeY, on);
    }
    if (read.Bool("overlaycontrol", on))
        SetFlag(Flag::OverlayControl, on);
    if (read.Bool("plastic", on))
        SetFlag(Flag::Plastic, on);
    if (read.Bool("plasticadaptsize", on))
        SetFlag(Flag::PlasticAdaptSize, on);
    if (read.Bool("collapsable", on))
        SetFlag(Flag::Collapsable, on);
    if (read.Bool("collapsed", on))
        SetCollapsed(on);
}

void YControl::LoadLayoutProperties(const YDataNode& element)
{
    const AttributeReader read(element);
    bool on = false;
    int32_t number = 0;
    read.Int("layoutratiox", layoutRatioX);
    read.Int("layoutratioy", layoutRatioY);
    read.Length("layoutborderx", layoutBorderX);
    read.Length("layoutbordery", layoutBorderY);
    // A zero value does not take the role away; a control without parent has none to take.
    if (read.Int("clientlayout", number) && number != 0 && parent)
        parent->SetClientLayoutControl(this);
    if (read.Name("layoutplacement", YKeywordSets::Placement(), 0, number))
        layoutPlacement = uint8_t(number);
    if (read.Bool("layoutsaveratiox", on))
        SetFlag(Flag::LayoutSaveRatioX, on);
    if (read.Bool("layoutsaveratioy", on))
        SetFlag(Flag::LayoutSaveRatioY, on);
}

void YControl::LoadCaptionProperties(const YDataNode& element)
{
    const AttributeReader read(element);
    int32_t number = 0;
    if (const YVariant* text = read.Find("caption"))
        SetCaption(text->ToText(), NormalCaption);
    if (read.Name("captiontype", YKeywordSets::CaptionType(), 0, number))
        SetCaptionType(number);
    // Zero leaves the switch as it is: only a description that asks for help turns it on.
    if (read.Int("showhelp", number) && number != 0)
        displayFlags |= ShowHelpBit;
    if (const YVariant* text = read.Find("help"))
        SetHelp(text->ToText());
}

void YControl::LoadWindowProperties(const YDataNode& element)
{
    const AttributeReader read(element);
    bool on = false;
    struct FlagKey
    {
        const char* key;
        Flag flag;
    };
    static constexpr FlagKey WindowFlags[] = {
        {"useparenthelp", Flag::UseParentHelp},     {"closeonescape", Flag::CloseOnEscape},
        {"movetoscreencenter", Flag::MoveToScreenCenter}, {"autosavestate", Flag::AutoSaveState},
        {"savewindowpos", Flag::SaveWindowPos},     {"savewindowsize", Flag::SaveWindowSize},
        {"enablesavestate", Flag::EnableSaveState}, {"savesubcontrolstate", Flag::SaveSubControlState}};
    for (const FlagKey& entry : WindowFlags)
        if (read.Bool(entry.key, on))
            SetFlag(entry.flag, on);
    int32_t borderSize = resizingBorderSize;
    if (read.Int("ResizingBorderSize", borderSize))
        resizingBorderSize = int8_t(std::clamp(borderSize, -128, 127));
}

void YControl::CreateNestedElements(const YDataNode& element)
{
    const YControlFactory& registry = YControlFactory::Get();
    for (const YDataNode* item = element.GetFirstSubItem(); item; item = item->GetNext())
    {
        YElementCreator* const creator = registry.FindCreator(item->GetName());
        if (!creator)
            continue; // not an element of the registry ("value" and the like): the class reads it
        try
        {
            creator->Create(*this, *item, false);
        }
        catch (const YException& error)
        {
            // The innermost element that failed names itself; the outer ones pass it on.
            if (!error.GetContext().IsEmpty())
                throw;
            YString message("Element \"");
            message.Append(item->GetName().View());
            message.Append(YTextView("\": "));
            message.Append(error.GetMessage().View());
            throw YException(item->GetName(), message, error.GetCode());
        }
    }
}
