#include "gui/YHelpExporter.h"

#include "core/YStringCompare.h"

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
} // namespace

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

void YHelpExporter::ExportWindow(YControl& window, const YString& name)
{
    if (!MarkExported(name))
        ExportPage(window, name);
}

YString YHelpExporter::TranslateMarkup(YString text)
{
    for (const HtmlReplacement& step : HtmlReplacements)
    {
        const YString tag(step.tag);
        const YTextView html(step.html);
        for (int32_t at = text.FindNoCase(tag, 0); at >= 0; at = text.FindNoCase(tag, at + html.Length))
            text.Replace(at, tag.GetLength(), html);
    }
    return text;
}

void YHelpExporter::StripIconTags(YString& text)
{
    const YString iconTag("<img icon");
    for (int32_t at = text.FindNoCase(iconTag, 0); at >= 0; at = text.FindNoCase(iconTag, at))
    {
        const int32_t end = text.FindNoCase(YString(">"), at);
        text.Delete(at, (end < 0 ? text.GetLength() : end + 1) - at);
        int32_t next = at;
        while (next < text.GetLength() && text[next] <= 32)
            ++next;
        const char16_t c = next < text.GetLength() ? text[next] : u'\0';
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            text.Replace(at, 0, YTextView("This"));
    }
}
