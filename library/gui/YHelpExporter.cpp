#include "gui/YHelpExporter.h"

#include "core/YStringCompare.h"
#include "gui/YControl.h"
#include "gui/YWindowProc.h"

#include <algorithm>

namespace
{
struct HtmlReplacement
{
    const char* tag;
    const char* html;
};
constexpr HtmlReplacement HtmlReplacements[] = {
    {"<name>", "<span class=\"name\">"}, {"</name>", "</span>"},
    {"<shortcut>", "<span class=\"shortcut\">"}, {"</shortcut>", "</span>"},
    {"<shortcutnop>", "<span class=\"shortcutnop\">"}, {"</shortcutnop>", "</span>"},
    {"<control>", "<span class=\"control\">"}, {"</control>", "</span>"},
    {"<value>", "<span class=\"value\">"}, {"</value>", "</span>"},
    {"<range>", "<span class=\"range\">"}, {"</range>", "</span>"},
    {"<reference>", "<span class=\"reference\">"}, {"</reference>", "</span>"},
    {"<symbol>", "<span class=\"symbol\">"}, {"</symbol>", "</span>"},
    {"<example>", "<span class=\"example\">"}, {"</example>", "</span>"},
    {"<cred>", "<span class=\"cred\">"}, {"</cred>", "</span>"},
    {"<cblue>", "<span class=\"cblue\">"}, {"</cblue>", "</span>"},
    {"<cgreen>", "<span class=\"cgreen\">"}, {"</cgreen>", "</span>"},
    {"<module>", "<span class=\"module\">"}, {"</module>", "</span>"},
    {"<p>", "<br />"}, {"</p>", ""},
    {"<l1>", "<h3>"}, {"</l1>", "</h3>"},
    {"<l2>", "<h2>"}, {"</l2>", "</h2>"},
    {"<l3>", "<h2>"}, {"</l3>", "</h2>"},
    {"<header1>", "<h3>"}, {"</header1>", "</h3>"},
    {"<header2>", "<h2>"}, {"</header2>", "</h2>"},
};
static_assert(std::size(HtmlReplacements) == 38);

// Whether the lowered pattern stands in the text at position p (which leaves room for it),
// ASCII letters matched without regard to case.
bool StandsAt(const YTextView& text, int32_t p, const YTextView& lowered)
{
    for (int32_t i = 0; i < lowered.Length; ++i)
    {
        const char16_t c = text[p + i];
        if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != lowered[i])
            return false;
    }
    return true;
}

// The first position from start at which the lowered pattern stands; -1.
int32_t FindFrom(const YTextView& text, int32_t start, const YTextView& lowered)
{
    for (int32_t p = start; p <= text.Length - lowered.Length; ++p)
        if (StandsAt(text, p, lowered))
            return p;
    return -1;
}

YString Lowered(const YString& text)
{
    YString lowered = text;
    lowered.MakeLower();
    return lowered;
}

YTextView Part(const YTextView& text, int32_t start, int32_t count)
{
    return YTextView(text.From(start).Data, count, text.Wide);
}

// Every help tag replaced by its HTML, each step a replace-all from the text's start that
// goes on behind what it inserted. The tags are looked for as written, or as EscapeHtml
// wrote them. Each step copies the text once, so the whole costs a fixed number of passes.
YString ReplaceHelpTags(YString text, bool escaped)
{
    for (const HtmlReplacement& step : HtmlReplacements)
    {
        const YString tag = Lowered(escaped ? YHelpExporter::EscapeHtml(YTextView(step.tag)) : YString(step.tag));
        const YString source = text;
        const YTextView all = source.View();
        int32_t at = FindFrom(all, 0, tag.View());
        if (at < 0)
            continue;
        YString replaced;
        replaced.Reserve(all.Length);
        int32_t read = 0;
        for (; at >= 0; at = FindFrom(all, read, tag.View()))
        {
            replaced += Part(all, read, at - read);
            replaced += YTextView(step.html);
            read = at + tag.GetLength();
        }
        replaced += all.From(read);
        text = replaced;
    }
    return text;
}

// The length of the longest tail of the kept text that, with the rest of the source from
// read, spells the opening: a removed tag may join two halves of another one. 0 for none.
int32_t JoinedOpening(const YString& kept, const YTextView& source, int32_t read, const YTextView& opening)
{
    const YTextView tail = kept.View();
    for (int32_t k = std::min(opening.Length - 1, tail.Length); k > 0; --k)
    {
        const int32_t rest = opening.Length - k;
        if (read + rest <= source.Length && StandsAt(tail, tail.Length - k, Part(opening, 0, k)) &&
            StandsAt(source, read, opening.From(k)))
            return k;
    }
    return 0;
}

// Removes every icon tag from its opening to its closing text (to the end without one);
// "This" stands in for an icon followed by neither a capital letter nor a digit. Each
// removal looks for the next opening from the start of what is left, as if the text were
// searched anew, but in one pass: the kept text is copied out as the source is read.
void RemoveIconTags(YString& text, const YString& openingText, const YString& closingText)
{
    const YString open = Lowered(openingText), close = Lowered(closingText);
    const YTextView opening = open.View(), closing = close.View();
    const YString copy = text;
    const YTextView source = copy.View();
    YString kept;
    kept.Reserve(source.Length);
    int32_t read = 0; // the first character of the source not yet taken
    for (;;)
    {
        // The tag starts in the kept text's tail, or at the next opening of the source.
        int32_t tagInSource = read;
        if (const int32_t joined = JoinedOpening(kept, source, read, opening))
            kept.SetLength(kept.GetLength() - joined);
        else
        {
            tagInSource = FindFrom(source, read, opening);
            if (tagInSource < 0)
                break;
            kept += Part(source, read, tagInSource - read);
        }
        const int32_t end = FindFrom(source, tagInSource, closing);
        read = end < 0 ? source.Length : end + closing.Length;
        int32_t next = read;
        while (next < source.Length && source[next] <= 32)
            ++next;
        const char16_t c = next < source.Length ? source[next] : u'\0';
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            kept += YTextView("This");
    }
    kept += source.From(read);
    text = kept;
}
} // namespace

int32_t YHelpExporter::ExportMode = 0;

YControl* YHelpExporter::GetExportedWindow()
{
    return GetExclusiveWindow();
}

void YHelpExporter::SetExportedWindow(YControl* window)
{
    SetExclusiveWindow(window);
}

bool YHelpExporter::MarkExported(const YString& name)
{
    // The first index whose name does not sort before the new one.
    int32_t low = 0;
    int32_t high = exported.GetCount();
    while (low < high)
    {
        const int32_t middle = low + (high - low) / 2;
        if (CompareNoCase(exported[middle].View(), name.View()) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < exported.GetCount() && CompareNoCase(exported[low].View(), name.View()) == 0)
        return true;
    exported.InsertAt(low, name);
    return false;
}

void YHelpExporter::ExportWindow(YControl& control, YString name, int32_t position, bool bareSections)
{
    if (CompareNoCase(name.View(), YTextView("#")) != 0)
    {
        if (name.IsEmpty())
            name = control.GetIdentifier();
        if (MarkExported(name))
            return;
    }
    ExportPage(control, name, position, bareSections);
}

YString YHelpExporter::TranslateMarkup(YString text)
{
    return ReplaceHelpTags(std::move(text), false);
}

void YHelpExporter::StripIconTags(YString& text)
{
    RemoveIconTags(text, YString("<img icon"), YString(">"));
}

YString YHelpExporter::EscapeHtml(const YTextView& text)
{
    YString escaped;
    for (int32_t i = 0; i < text.Length; ++i)
    {
        switch (const char16_t c = text[i])
        {
        case u'&': escaped += YTextView("&amp;"); break;
        case u'<': escaped += YTextView("&lt;"); break;
        case u'>': escaped += YTextView("&gt;"); break;
        case u'"': escaped += YTextView("&quot;"); break;
        case u'\'': escaped += YTextView("&#39;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

YString YHelpExporter::TranslateEscapedMarkup(const YString& text)
{
    return ReplaceHelpTags(EscapeHtml(text), true);
}

void YHelpExporter::StripEscapedIconTags(YString& text)
{
    RemoveIconTags(text, EscapeHtml(YTextView("<img icon")), EscapeHtml(YTextView(">")));
}
