/*
 * Scans and edits text unit by unit. Letter case is handled for ASCII alone, and the mark-up path
 * is a fixed sequence of replace, delete and decode steps on one string.
 */
#include "data/YPlainText.h"

#include "data/YXMLEntities.h"

namespace
{
bool IsLowerAscii(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

bool IsUpperAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// Replaces every occurrence of a text, found without regard to ASCII case.
void ReplaceNoCase(YString& text, const YString& from, const YTextView& to)
{
    // The search resumes behind the inserted text, so a replacement is never searched again.
    for (int32_t found = text.FindNoCase(from, 0); found >= 0; found = text.FindNoCase(from, found + to.Length))
        text.Replace(found, from.GetLength(), to);
}

int32_t FindCharacter(const YString& text, char16_t c, int32_t start)
{
    for (int32_t i = start; i < text.GetLength(); ++i)
        if (text[i] == c)
            return i;
    return -1;
}
}

YString CapitalizeName(const YString& text)
{
    YString result = text;
    result.TrimLeft();
    result.TrimRight();
    const int32_t length = result.GetLength();
    if (length == 0)
        return result;
    // The units are written through the raw buffer, so the string needs its own copy first.
    result.MakePrivate();
    char16_t* units = result.GetBuffer();
    if (IsLowerAscii(units[0]))
        units[0] = char16_t(units[0] - 32);
    // "WARM PAD" stops at 'A' and becomes "Warm pad"; "myPad" returns at 'y' as "MyPad".
    for (int32_t i = 1; i < length; ++i)
    {
        const char16_t c = units[i];
        if (IsLowerAscii(c))
            return result;
        if (IsUpperAscii(c) || (c >= u'0' && c <= u'9'))
            break;
    }
    for (int32_t i = 1; i < length; ++i)
        if (IsUpperAscii(units[i]))
            units[i] = char16_t(units[i] + 32);
    return result;
}

void MarkupToPlainText(YString& text)
{
    for (const char* tag : {"<br />", "<br/>", "<br>"})
        ReplaceNoCase(text, YString(tag), YTextView("\n"));
    for (int32_t open = FindCharacter(text, u'<', 0); open >= 0; open = FindCharacter(text, u'<', open))
    {
        const int32_t close = FindCharacter(text, u'>', open + 1);
        // A '<' with no later '>' stays, with the text after it.
        if (close < 0)
            break;
        text.Delete(open, close - open + 1);
    }
    for (int32_t close = FindCharacter(text, u'>', 0); close >= 0; close = FindCharacter(text, u'>', close))
        text.Delete(close, 1);
    // Decoding follows the tag removal, so an escaped "&lt;" ends as a literal '<' instead of
    // opening a tag.
    text = YXMLEntities::Decode(text);
    ReplaceNoCase(text, YString("&nbsp;"), YTextView(" "));
}
