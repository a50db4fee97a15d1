// Plays arbitrary bytes into an edit as the user's keys, characters, pastes, clicks,
// drags, wheel turns and clipboard-menu commands, and as code's texts, positions, sizes
// and stored state. The first bytes choose single- or multi-line, wrapping, the filter,
// the width, a mask and a maximum length. After every step the caret and the selection
// must lie inside the text, the line records must cover it in order, the first visible
// line must name a record, and every call must return.
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "FuzzInstalledFont.h"
#include "FuzzTempFolder.h"
#include "controls/YEdit.h"
#include "core/YMessageHook.h"
#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"
#include "platform/YSystemClipboard.h"
#include "platform/YWindowMessages.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include <stdlib.h>

namespace
{
// DejaVu Sans at 13 pixels for every font number; no font when none is installed.
class FuzzStyle : public YPlainStyle
{
public:
    FuzzStyle()
    {
        // fontconfig's cache goes to a folder of the process's own.
        const std::string scratch = MakeFuzzTempFolder("edit");
        setenv("XDG_CACHE_HOME", scratch.c_str(), 1);
        setenv("HOME", scratch.c_str(), 1);
        StartFontLibrary();
        if (const std::string file = InstalledFontFile("DejaVu Sans:style=Book"); !file.empty())
        {
            YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
            font.LoadFromStream(stream, false, false, 13, 0);
        }
    }
    YFont* GetStdFont(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override
    {
        return font.HasFace() ? &font : nullptr;
    }

private:
    YFont font;
};

FuzzStyle& Style()
{
    static FuzzStyle* style = new FuzzStyle();
    return *style;
}

// Reads the input byte by byte; zeros once it is used up.
struct Input
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    int32_t Signed16() { return int16_t(uint16_t(Byte() | (Byte() << 8))); }
    char16_t Unit()
    {
        const uint8_t low = Byte();
        // Mostly printable ASCII, sometimes any unit.
        return low & 0x80 ? char16_t(low | (Byte() << 8)) : char16_t(low < 0x10 ? u"\n\t \r\x01"[low % 5] : low);
    }
    YString Text(int32_t count)
    {
        YString text;
        for (int32_t i = 0; i < count && More(); ++i)
            text.Append(Unit());
        return text;
    }
};

void CheckEdit(const YEdit& edit)
{
    const int32_t length = edit.GetText().GetLength();
    Check(edit.GetCaretPos() >= 0 && edit.GetCaretPos() <= length);
    int32_t first = 0;
    int32_t last = 0;
    edit.GetSelectionRange(first, last);
    Check(first >= 0 && last <= length - 1);
    Check(edit.GetDisplayText().GetLength() == length);
    const YEdit::LineTable& lines = edit.GetLines();
    int32_t next = 0;
    for (const YEdit::Line& line : lines)
    {
        Check(line.start >= next && line.length >= 0 && line.start + line.length <= length);
        next = line.start + line.length;
    }
    Check(lines.IsEmpty() || (edit.GetFirstVisibleLine() >= 0 && edit.GetFirstVisibleLine() < lines.GetCount()));
}

constexpr uint32_t Keys[] = {VK_BACK, VK_TAB,   VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT,   VK_END,
                             VK_HOME, VK_LEFT,  VK_UP,     VK_RIGHT,  VK_DOWN,  VK_DELETE, 'A',
                             'C',     'V',      'X',       VK_F1,     VK_SPACE, VK_INSERT};
const YCharFilter* const Filters[] = {&YCharFilter::AnyCharacter, &YCharFilter::Alphanumeric,
                                          &YCharFilter::IntegerCharacters, &YCharFilter::NumberCharacters};

void Send(YEdit& edit, int32_t type, Input& in)
{
    YControlEvent event;
    event.Control = edit.GetWindowControl();
    event.Type = type;
    event.X = edit.GetWindowX() + in.Signed16() % 400;
    event.Y = edit.GetWindowY() + in.Signed16() % 300;
    event.Modifiers = uint8_t(in.Byte() & 0x70);
    event.WheelDelta = (in.Byte() & 1) ? 120 : -120;
    edit.ProcessEvent(event);
}

void SendKey(YEdit& edit, int32_t type, Input& in)
{
    YControlEvent event;
    event.Control = edit.GetWindowControl();
    event.Type = type;
    event.Key = Keys[in.Byte() % std::size(Keys)];
    event.Modifiers = uint8_t(in.Byte() & 0x70);
    edit.ProcessEvent(event);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YMessageHook::SetHandler(&Silent);
    Input in{data, size};
    YControl window(nullptr, YString("Fuzz"));
    window.SetStyle(&Style());
    auto* edit = new YEdit(&window, YString("Edit"), YString(), (in.Byte() & 1) != 0);
    const uint8_t modes = in.Byte();
    edit->SetMultiLine(modes & 1);
    edit->SetWrapLines(modes & 2);
    edit->SetCentered(modes & 4);
    edit->SetReadOnly(modes & 8);
    edit->SetFilter(Filters[(modes >> 4) & 3]);
    edit->SetMaskCharacter((modes & 0x40) ? u'#' : char16_t(0));
    if (modes & 0x80)
        edit->SetMaxLength(in.Byte() % 64);
    int32_t width = 1 + in.Byte() % 240;
    edit->Layout();
    edit->SetSize(width, 1 + in.Byte() % 120);
    edit->UpdateGeometry();
    edit->SetFocus();
    CheckEdit(*edit);

    YSystemClipboard::Empty();
    int32_t steps = 0;
    while (in.More() && ++steps < 400)
    {
        switch (in.Byte() % 16)
        {
        case 0:
        case 1:
        case 2:
            SendKey(*edit, YControlEventType::KeyDown, in);
            break;
        case 3:
            SendKey(*edit, YControlEventType::KeyUp, in);
            break;
        case 4:
        case 5:
        {
            YControlEvent typed;
            typed.Control = &window;
            typed.Type = YControlEventType::Char;
            typed.Character = in.Unit();
            edit->ProcessEvent(typed);
            break;
        }
        case 6:
        {
            const YString offered = in.Text(in.Byte());
            YSystemClipboard::SetText(std::u16string_view(offered.Get16() ? offered.Get16() : u"",
                                                          size_t(offered.Get16() ? offered.GetLength() : 0)));
            if (in.Byte() & 1)
                YSystemClipboard::FailNextCall(YSystemClipboard::OpenFailed, EBUSY);
            edit->Paste();
            break;
        }
        case 7:
            edit->SetFlag(YControl::Flag::LeftPressed, true);
            Send(*edit, YControlEventType::LeftButtonDown, in);
            break;
        case 8:
            Send(*edit, YControlEventType::MouseMove, in);
            break;
        case 9:
            Send(*edit, in.Byte() & 1 ? YControlEventType::LeftDoubleClick : YControlEventType::MouseWheel, in);
            break;
        case 10:
            edit->ExecuteMenuCommand(int64_t(in.Byte() % 6) - 1);
            break;
        case 11:
            edit->SetText(in.Text(in.Byte()));
            break;
        case 12:
            edit->SetCaretPos(in.Signed16());
            edit->SetSelection(in.Signed16(), in.Signed16());
            break;
        case 13:
            width = 1 + in.Byte() % 240;
            edit->SetSize(width, 1 + in.Byte() % 120);
            edit->UpdateGeometry();
            break;
        case 14:
        {
            YDataNode state(YString("Edit"));
            state.SetAttribute(YHashedString::Constant("text"), YVariant(in.Text(in.Byte())));
            edit->LoadState(state);
            break;
        }
        default:
        {
            YBitmap picture(edit->GetWidth(), edit->GetHeight());
            YDrawerToYBitmap drawer(&picture, edit, &Style());
            edit->PaintContents(drawer);
            break;
        }
        }
        CheckEdit(*edit);
    }
    YSystemClipboard::Empty();
    YMessageHook::SetHandler(nullptr);
    return 0;
}
