#include "data/YXMLParser.h"

#include <cstring>

#include "core/YException.h"
#include "core/YStringCompare.h"
#include "data/YTextCodec.h"
#include "data/YXMLEntities.h"

namespace
{
[[noreturn]] void FailContents(const YString& detail)
{
    throw YException(YString("Invalid file contents. ") + detail, YErrorStream);
}

[[noreturn]] void FailContents(const char* detail, char16_t found)
{
    YString character;
    character += found ? found : u' ';
    FailContents(YString(detail) + YString("'") + character + YString("'"));
}

YString ToString(const std::u16string& text)
{
    return YString(text.data(), int32_t(text.size()));
}

bool EqualsNoCase(const YString& text, const char* ascii)
{
    return CompareNoCase(text.View(), YTextView(ascii)) == 0;
}
}

// --- Tokenizer ---

YXMLTokenizer::YXMLTokenizer(const uint8_t* bytes, int64_t size)
    : bytes(bytes), size(size), codec(&GetTextCodec(YTextView("utf-8")))
{
}

YXMLTokenizer::YXMLTokenizer(const YString& text) : line(text)
{
}

bool YXMLTokenizer::NextLine()
{
    line.Clear();
    position = 0;
    lineBreakPending = false;
    if (ended || bytePosition >= size)
    {
        ended = true;
        return false;
    }
    lineStart = bytePosition;
    lineBreakPending = codec->DecodeLine(bytes, size, bytePosition, line);
    return true;
}

int32_t YXMLTokenizer::Peek()
{
    for (;;)
    {
        if (position < line.GetLength())
            return line[position];
        if (position == line.GetLength() && lineBreakPending)
            return LineBreak;
        if (!NextLine())
            return EndOfInput;
    }
}

void YXMLTokenizer::SkipWhiteSpace()
{
    while (IsWhiteSpace(Peek()))
        Advance();
}

YString YXMLTokenizer::ReadToken()
{
    SkipWhiteSpace();
    const int32_t c = Peek();
    if (c == EndOfInput)
        return YString();
    if (IsSpecial(c))
    {
        Advance();
        YString token;
        token += char16_t(c);
        return token;
    }
    std::u16string token;
    for (int32_t n = Peek(); n != EndOfInput && !IsWhiteSpace(n) && !IsSpecial(n); n = Peek())
    {
        token.push_back(char16_t(n));
        Advance();
    }
    if (IsWhiteSpace(Peek()))
        Advance();
    return ToString(token);
}

char16_t YXMLTokenizer::ReadSpecial()
{
    SkipWhiteSpace();
    const int32_t c = Peek();
    if (IsSpecial(c))
    {
        Advance();
        return char16_t(c);
    }
    return 0;
}

YString YXMLTokenizer::ReadTextUntil(char16_t delimiter, bool* found)
{
    std::u16string text;
    bool inWhiteSpace = false;
    if (found)
        *found = false;
    for (int32_t c = Peek(); c != EndOfInput; c = Peek())
    {
        Advance();
        if (c == delimiter)
        {
            if (found)
                *found = true;
            break;
        }
        if (IsWhiteSpace(c))
        {
            if (!inWhiteSpace)
                text.push_back(u' ');
            inWhiteSpace = true;
            continue;
        }
        inWhiteSpace = false;
        text.push_back(char16_t(c));
    }
    return ToString(text);
}

YString YXMLTokenizer::ReadUntil(char16_t delimiter, bool collapse)
{
    if (IsAtEnd())
        return YString();
    std::u16string text;
    bool inWhiteSpace = false;
    for (;;)
    {
        const int32_t c = Peek();
        if (c == EndOfInput)
            FailContents(YString("No ending delimiter found."));
        Advance();
        if (c == delimiter)
            return ToString(text);
        if (collapse && IsWhiteSpace(c))
        {
            if (!inWhiteSpace)
                text.push_back(u' ');
            inWhiteSpace = true;
            continue;
        }
        inWhiteSpace = false;
        if (c != LineBreak)
            text.push_back(char16_t(c));
    }
}

bool YXMLTokenizer::MatchesHere(const char* text)
{
    const int32_t length = int32_t(std::strlen(text));
    if (position + length > line.GetLength())
        return false;
    for (int32_t i = 0; i < length; ++i)
    {
        char16_t c = line[position + i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        char16_t t = char16_t(text[i]);
        if (t >= u'A' && t <= u'Z')
            t = char16_t(t + 32);
        if (c != t)
            return false;
    }
    return true;
}

YString YXMLTokenizer::ReadUntilSequence(const char* terminator)
{
    std::u16string text;
    bool blankPending = false;
    for (;;)
    {
        const int32_t c = Peek();
        if (c == EndOfInput)
            FailContents(YString("No ending delimiter found."));
        if (IsWhiteSpace(c))
        {
            blankPending = !text.empty();
            Advance();
            continue;
        }
        if (MatchesHere(terminator))
        {
            position += int32_t(std::strlen(terminator));
            return ToString(text);
        }
        if (blankPending)
            text.push_back(u' ');
        blankPending = false;
        text.push_back(char16_t(c));
        Advance();
    }
}

void YXMLTokenizer::SetEncoding(const YString& name)
{
    const YTextCodec* const next = &GetTextCodec(name.View());
    if (bytes && next != codec && position < line.GetLength())
    {
        // The rest of the current line was decoded with the previous codec: decode it anew.
        bytePosition = codec->SkipLineCharacters(bytes, size, lineStart, int32_t(position));
        codec = next;
        NextLine();
        return;
    }
    codec = next;
}

// --- Parser ---

namespace
{
// Reads the attributes of a tag into the list; returns the character that ended them
// ('>' or '/'), or 0 for a declaration that ended with "?>".
// A declaration's attributes are read for its encoding alone and never reach the handler:
// no more than a few of them are kept.
constexpr int32_t MaxDeclarationAttributes = 8;

char16_t ReadAttributes(YXMLHandler& handler, YXMLTokenizer& tokenizer, bool declaration,
                        YDataNode::AttributeList& attributes)
{
    for (;;)
    {
        tokenizer.SkipWhiteSpace();
        const int32_t next = tokenizer.Peek();
        if (YXMLTokenizer::IsSpecial(next))
        {
            tokenizer.Advance();
            return char16_t(next);
        }
        const YString name = tokenizer.ReadToken();
        if (name == "?")
        {
            const char16_t end = tokenizer.ReadSpecial();
            if (end != u'>')
                FailContents("Invalid special element sequence. ", end);
            return 0;
        }
        const char16_t equals = tokenizer.ReadSpecial();
        if (equals != u'=')
        {
            const int32_t found = equals ? equals : tokenizer.Peek();
            FailContents("Invalid character found where attribute was expected. ",
                         found > 0 && found < YXMLTokenizer::LineBreak ? char16_t(found) : 0);
        }
        const bool kept = !declaration || attributes.GetCount() < MaxDeclarationAttributes;
        if (!declaration)
            handler.OnAttribute();
        tokenizer.SkipWhiteSpace();
        YString value;
        if (tokenizer.Peek() == u'"')
        {
            tokenizer.Advance();
            value = tokenizer.ReadUntil(u'"', false);
        }
        else
        {
            value = tokenizer.ReadToken();
        }
        if (kept)
            attributes.Append(YHashedString(YXMLEntities::Decode(name)), YVariant(YXMLEntities::Decode(value)));
    }
}

// Handles "<!": CDATA sections (reported as text), comments and other declarations.
bool ReadDeclaration(YXMLHandler& handler, YXMLTokenizer& tokenizer)
{
    tokenizer.SkipWhiteSpace();
    const int32_t c = tokenizer.Peek();
    if (c == u'[')
    {
        tokenizer.Advance();
        const YString keyword = tokenizer.ReadTextUntil(u'[');
        const YString content = tokenizer.ReadUntilSequence("]]>");
        YString trimmed = keyword;
        trimmed.TrimLeft();
        trimmed.TrimRight();
        if (EqualsNoCase(trimmed, "CDATA") && !content.IsEmpty())
            return handler.OnText(content, false, false);
        return false;
    }
    if (c == u'-')
        tokenizer.ReadUntilSequence("-->");
    else
        tokenizer.ReadUntil(u'>', true);
    return false;
}

// Text read up to the next '<': raw white space at its ends belongs to the layout.
// Returns true when the handler stops the parser.
bool ReportText(YXMLHandler& handler, const YString& raw)
{
    const bool spaceBefore = raw[0] == u' ';
    const bool spaceAfter = raw[raw.GetLength() - 1] == u' ';
    const int32_t start = spaceBefore ? 1 : 0;
    const int32_t length = raw.GetLength() - start - (spaceAfter && raw.GetLength() > start ? 1 : 0);
    const YString text = length > 0 ? YXMLEntities::Decode(raw.Mid(start, length)) : YString();
    return handler.OnText(text, spaceBefore, spaceAfter);
}

bool ReportEndTag(YXMLHandler& handler, const YString& name)
{
    YDataNode::AttributeList none;
    return handler.OnElement(name, none, true);
}

// "</name>" after its "</"; returns true when the document is complete.
bool ReadEndTag(YXMLHandler& handler, YXMLTokenizer& tokenizer)
{
    const YString name = YXMLEntities::Decode(tokenizer.ReadToken());
    if (tokenizer.ReadSpecial() != u'>')
        FailContents(YString("Invalid closing element syntax. '") + name + YString("'"));
    return ReportEndTag(handler, name);
}

// Checks how a tag's attributes ended (ReadAttributes); true for an empty element ("/>").
bool ReadTagEnd(YXMLTokenizer& tokenizer, char16_t end)
{
    if (end == u'/')
    {
        const char16_t close = tokenizer.ReadSpecial();
        if (close != u'>')
            FailContents("Invalid element finishing sequence. ", close);
        return true;
    }
    if (end != u'>' && end != 0)
        FailContents("Special character found where attribute was expected. ", end);
    return false;
}

// A declaration ("<?...?>"): only its encoding matters.
void ApplyDeclaration(YXMLTokenizer& tokenizer, YDataNode::AttributeList& attributes)
{
    for (auto* entry = attributes.GetFirst(); entry; entry = entry->Next)
        if (EqualsNoCase(YString(entry->Key.GetText()), "encoding"))
            tokenizer.SetEncoding(entry->Value.ToText());
}

// A start tag (or a declaration) after its '<', and the end of an empty element;
// returns true when the document is complete.
bool ReadStartTag(YXMLHandler& handler, YXMLTokenizer& tokenizer)
{
    const YString rawName = tokenizer.ReadToken();
    if (rawName.IsEmpty())
        FailContents(YString("No element name found. ' '"));
    const bool declaration = rawName[0] == u'?';
    YDataNode::AttributeList attributes;
    const bool empty = ReadTagEnd(tokenizer, ReadAttributes(handler, tokenizer, declaration, attributes));
    if (declaration)
    {
        ApplyDeclaration(tokenizer, attributes);
        return false;
    }
    const YString name = YXMLEntities::Decode(rawName);
    if (handler.OnElement(name, attributes, false))
        return true;
    return empty && ReportEndTag(handler, name);
}
}

bool ParseXML(YXMLHandler& handler, YXMLTokenizer& tokenizer)
{
    bool sawMarkup = false;
    for (;;)
    {
        bool tagFollows = false;
        const YString raw = tokenizer.ReadTextUntil(u'<', &tagFollows);
        if (!raw.IsEmpty() && ReportText(handler, raw))
            return sawMarkup;
        if (!tagFollows)
            return sawMarkup;

        const char16_t special = tokenizer.ReadSpecial();
        if (special != 0 && special != u'/' && special != u'!')
            continue; // a stray special character after '<' is dropped
        sawMarkup = true;
        const bool complete = special == u'/'   ? ReadEndTag(handler, tokenizer)
                              : special == u'!' ? ReadDeclaration(handler, tokenizer)
                                                : ReadStartTag(handler, tokenizer);
        if (complete)
            return true;
    }
}
