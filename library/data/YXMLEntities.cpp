/*
 * Escapes text for use in XML and turns references back into characters. The three public escape
 * methods differ only in the Context they pass through EscapeIn to Escape, which decides for each
 * unit between a named entity, a numeric reference and the plain unit. Decode reads both forms,
 * using the same entity table and ParseReference. In both directions a text that needs no change
 * is returned as it came, without building a new one.
 */
#include "data/YXMLEntities.h"

#include <string>

namespace
{
// Name is the part between '&' and ';'. It has to be lower case, because MatchesName lowers only
// the text it is compared with.
struct Entity
{
    char16_t Character;
    const char* Name;
};

// In table order: the ampersand first, so that entities made later are not escaped again.
constexpr Entity Entities[] = {
    {u'&', "amp"}, {u'<', "lt"}, {u'>', "gt"}, {u'\'', "apos"}, {u'"', "quot"}, {u'\n', "#10"},
};

// Decides how blanks are treated: an attribute keeps tabs and spaces, a text keeps single inner
// spaces but not tabs, and a name keeps neither.
enum class Context
{
    Attribute,
    Text,
    Name
};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendAscii(std::u16string& out, const char* text)
{
    // The cast to unsigned char keeps a byte above 127 from being sign-extended into a wrong unit.
    while (*text)
        out.push_back(char16_t(static_cast<unsigned char>(*text++)));
}

void AppendReference(std::u16string& out, uint32_t code)
{
    out += u"&#";
    AppendAscii(out, std::to_string(code).c_str());
    out.push_back(u';');
}

// Characters the UTF-8 encoder writes as raw bytes (U+10FE01 to U+10FEFF) are the
// surrogate pair DBFF DE01..DEFF; such a pair is escaped as one reference.
bool IsRawBytePair(char16_t high, char16_t low)
{
    return high == 0xDBFF && low >= 0xDE01 && low <= 0xDEFF;
}

// Writes the escaped form of view into out; returns false (and leaves out untouched)
// when nothing needs escaping.
bool Escape(const YTextView& view, Context context, std::u16string& out)
{
    const int32_t length = view.Length;
    // Takes the index as well as the unit because spaces and surrogates are judged by their
    // neighbours. It is asked only about units without a named entity.
    auto needsReference = [&](int32_t i, char16_t c) -> bool {
        // The newline is left out because the entity table already turns it into &#10;.
        if (c < 32)
            return !(c == u'\t' && context == Context::Attribute) && c != u'\n';
        if (c == u' ')
        {
            if (context == Context::Name)
                return true;
            // A space is escaped at either end and after another blank, so "a  b" becomes "a
            // &#32;b". Testing i == 0 first keeps view[i - 1] in range.
            if (context == Context::Text)
                return i == 0 || i == length - 1 || view[i - 1] == u' ' || view[i - 1] == u'\t';
            return false;
        }
        if (context == Context::Name && (c == u'!' || c == u'/' || c == u'=' || (c == u'?' && i == 0)))
            return true;
        // YUtf8Codec drops this character when it decodes, so it is written as &#65279; to
        // survive.
        if (c == 0xFEFF)
            return true;
        // YUtf8Codec drops unpaired surrogates when it encodes, so each is written as a reference
        // of its own: D800 alone becomes &#55296;. A normal pair passes through unchanged.
        if (IsHighSurrogate(c))
            return i + 1 >= length || !IsLowSurrogate(view[i + 1]) || IsRawBytePair(c, view[i + 1]);
        if (IsLowSurrogate(c))
            return i == 0 || !IsHighSurrogate(view[i - 1]);
        return false;
    };
    auto entityOf = [](char16_t c) -> const char* {
        for (const Entity& entity : Entities)
            if (entity.Character == c)
                return entity.Name;
        return nullptr;
    };

    int32_t first = 0;
    for (; first < length; ++first)
    {
        const char16_t c = view[first];
        if (entityOf(c) || needsReference(first, c))
            break;
    }
    // Also the way out for an empty text.
    if (first == length)
        return false;

    out.clear();
    out.reserve(size_t(length) + 16);
    for (int32_t i = 0; i < first; ++i)
        out.push_back(view[i]);
    for (int32_t i = first; i < length; ++i)
    {
        const char16_t c = view[i];
        if (const char* name = entityOf(c))
        {
            out.push_back(u'&');
            AppendAscii(out, name);
            out.push_back(u';');
        }
        else if (IsHighSurrogate(c) && i + 1 < length && IsRawBytePair(c, view[i + 1]))
        {
            // DBFF DE80 gives 0x10FE80, written as &#1113728;. This branch must come before
            // needsReference, which would write the high surrogate alone, and the extra ++i steps
            // over the low one.
            AppendReference(out, 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (uint32_t(view[i + 1]) - 0xDC00));
            ++i;
        }
        else if (needsReference(i, c))
        {
            AppendReference(out, c);
        }
        else
        {
            out.push_back(c);
        }
    }
    return true;
}

YString EscapeIn(const YString& text, Context context)
{
    std::u16string out;
    if (!Escape(text.View(), context, out))
        return text;
    return YString(out.data(), int32_t(out.size()));
}

// Parses a numeric reference at view[start] (just after "&#"); returns the code point
// and sets end to the index after the ';', or returns -1.
int64_t ParseReference(const YTextView& view, int32_t start, int32_t& end)
{
    int32_t i = start;
    int radix = 10;
    if (i < view.Length && (view[i] == u'x' || view[i] == u'X'))
    {
        radix = 16;
        ++i;
    }
    int64_t code = 0;
    int32_t digits = 0;
    // Stops after a ninth digit, which is enough to refuse the number below, leading zeros
    // included. Nine hexadecimal digits stay under 2^36, so code cannot overflow.
    for (; i < view.Length && digits <= 8; ++i, ++digits)
    {
        const char16_t c = view[i];
        int value;
        if (c >= u'0' && c <= u'9')
            value = c - u'0';
        else if (radix == 16 && c >= u'a' && c <= u'f')
            value = c - u'a' + 10;
        else if (radix == 16 && c >= u'A' && c <= u'F')
            value = c - u'A' + 10;
        else
            break;
        code = code * radix + value;
    }
    // end is set only on success. Surrogate values pass this test, which lets Decode restore the
    // unpaired ones that Escape wrote.
    if (digits == 0 || digits > 8 || i >= view.Length || view[i] != u';' || code > 0x10FFFF)
        return -1;
    end = i + 1;
    return code;
}

// Ignores ASCII case in view and compares just the length of name; what follows the name is not
// looked at.
bool MatchesName(const YTextView& view, int32_t start, const char* name)
{
    for (int32_t k = 0; name[k]; ++k)
    {
        if (start + k >= view.Length)
            return false;
        char16_t c = view[start + k];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (c != char16_t(name[k]))
            return false;
    }
    return true;
}
}

YString YXMLEntities::EscapeAttribute(const YString& text)
{
    return EscapeIn(text, Context::Attribute);
}

YString YXMLEntities::EscapeText(const YString& text)
{
    return EscapeIn(text, Context::Text);
}

YString YXMLEntities::EscapeName(const YString& text)
{
    return EscapeIn(text, Context::Name);
}

YString EscapeXMLText(const YString& text)
{
    return YXMLEntities::EscapeAttribute(text);
}

// Makes a single pass and does not scan its own output again, so "&amp;lt;" becomes "&lt;" and not
// "<".
YString YXMLEntities::Decode(const YString& text)
{
    const YTextView view = text.View();
    int32_t i = 0;
    while (i < view.Length && view[i] != u'&')
        ++i;
    if (i == view.Length)
        return text;

    std::u16string out;
    out.reserve(size_t(view.Length));
    for (int32_t k = 0; k < i; ++k)
        out.push_back(view[k]);
    while (i < view.Length)
    {
        const char16_t c = view[i];
        if (c != u'&')
        {
            out.push_back(c);
            ++i;
            continue;
        }
        int32_t end = 0;
        if (i + 1 < view.Length && view[i + 1] == u'#')
        {
            const int64_t code = ParseReference(view, i + 2, end);
            if (code >= 0)
            {
                // Splits the code into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
                // gives D83D and DE00.
                if (code >= 0x10000)
                {
                    out.push_back(char16_t(0xD800 + ((code - 0x10000) >> 10)));
                    out.push_back(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
                }
                else
                {
                    out.push_back(char16_t(code));
                }
                i = end;
                continue;
            }
        }
        // Reached for named entities and for numeric references that ParseReference refused.
        bool matched = false;
        for (const Entity& entity : Entities)
        {
            if (MatchesName(view, i + 1, entity.Name))
            {
                out.push_back(entity.Character);
                // The ampersand, the name and the one character after it.
                i += 1 + int32_t(std::char_traits<char>::length(entity.Name)) + 1;
                matched = true;
                break;
            }
        }
        if (!matched)
        {
            // An ampersand that starts nothing known stays in the text; only that one unit is
            // passed, so what follows is read normally.
            out.push_back(u'&');
            ++i;
        }
    }
    return YString(out.data(), int32_t(out.size()));
}
