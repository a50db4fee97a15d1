#include "gui/YHelpExporter.h"

#include "core/YStringCompare.h"
#include "gui/YControl.h"
#include "gui/YWindowProc.h"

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

// Every help tag replaced by its HTML, each step a replace-all from the text's start that
// goes on behind what it inserted. The tags are looked for as written, or as EscapeHtml
// wrote them.
YString ReplaceHelpTags(YString text, bool escaped)
{
    for (const HtmlReplacement& step : HtmlReplacements)
    {
        const YString tag = escaped ? YHelpExporter::EscapeHtml(YTextView(step.tag)) : YString(step.tag);
        const YTextView html(step.html);
        for (int32_t at = text.FindNoCase(tag, 0); at >= 0; at = text.FindNoCase(tag, at + html.Length))
            text.Replace(at, tag.GetLength(), html);
    }
    return text;
}

// Removes every icon tag from its opening to its closing text (to the end without one);
// "This" stands in for an icon followed by neither a capital letter nor a digit.
void RemoveIconTags(YString& text, const YString& opening, const YString& closing)
{
    for (int32_t at = text.FindNoCase(opening, 0); at >= 0; at = text.FindNoCase(opening, at))
    {
        const int32_t end = text.FindNoCase(closing, at);
        text.Delete(at, (end < 0 ? text.GetLength() : end + closing.GetLength()) - at);
        int32_t next = at;
        while (next < text.GetLength() && text[next] <= 32)
            ++next;
        const char16_t c = next < text.GetLength() ? text[next] : u'\0';
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            text.Replace(at, 0, YTextView("This"));
    }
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
