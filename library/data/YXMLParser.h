#pragma once

#include <cstdint>
#include <string>

#include "core/YString.h"
#include "data/YDataNode.h"

class YTextCodec;

// What the XML parser reports to: start tags, end tags and text.
class YXMLHandler
{
public:
    virtual ~YXMLHandler() = default;
    // A start tag (end false) or an end tag (end true). The handler may take the entries
    // of the attribute list over. Returns true when the document is complete.
    virtual bool OnElement(const YString& name, YDataNode::AttributeList& attributes, bool end) = 0;
    // Text between tags with its entities decoded. White space of the markup around it
    // (before the first and after the last character that is not raw white space) is
    // not part of the text; spaceBefore and spaceAfter tell whether there was any (text
    // made only of such white space comes as an empty text with both flags set).
    // Returns true to stop the parser.
    virtual bool OnText(const YString& text, bool spaceBefore, bool spaceAfter) = 0;
    // Called before each attribute of a tag is read, so that a handler can bound how many
    // it takes (it throws to stop the parser).
    virtual void OnAttribute() {}
};

// The parser's input: decoded text, one line at a time. The end of a line counts as
// white space everywhere except inside a quoted value, where the two lines join.
// Input comes from bytes (UTF-8 at first; a declaration may switch the encoding for the
// following lines, to any text codec) or from a text in memory.
class YXMLTokenizer
{
public:
    // Code returned at the end of a line and at the end of the input.
    static constexpr int32_t LineBreak = 0x10000;
    static constexpr int32_t EndOfInput = -1;

    YXMLTokenizer(const uint8_t* bytes, int64_t size);
    explicit YXMLTokenizer(const YString& text);

    int32_t Peek();
    void Advance() { ++position; }
    bool IsAtEnd() { return Peek() == EndOfInput; }

    static bool IsWhiteSpace(int32_t c) { return c == LineBreak || (c >= 0 && c <= 32); }
    static bool IsSpecial(int32_t c)
    {
        return c == '!' || c == '"' || c == '/' || c == '<' || c == '=' || c == '>';
    }

    void SkipWhiteSpace();
    // A special character alone, or a run of name characters (one white space character
    // right after it is consumed); empty at the end of the input.
    YString ReadToken();
    // A special character (consumed) or 0 when a name character or the end follows.
    char16_t ReadSpecial();
    // Up to the delimiter (consumed); each run of white space becomes one blank.
    // found (when given) tells whether the delimiter came before the end of the input.
    YString ReadTextUntil(char16_t delimiter, bool* found = nullptr);
    // Up to the delimiter (consumed), unchanged, or with runs of white space collapsed.
    YString ReadUntil(char16_t delimiter, bool collapse);
    // Words joined by one blank up to the terminator (found without regard to case).
    YString ReadUntilSequence(const char* terminator);
    // Decodes the following lines with the text codec of that name (GetTextCodec); an
    // unknown name throws.
    void SetEncoding(const YString& encoding);

private:
    bool NextLine();
    bool MatchesHere(const char* text);

    const uint8_t* bytes = nullptr;
    int64_t size = 0;
    int64_t bytePosition = 0;
    int64_t lineStart = 0; // where the bytes of the current line begin
    const YTextCodec* codec = nullptr;
    YString line; // decoded once, read in place
    int32_t position = 0;
    bool lineBreakPending = false;
    bool ended = false;
};

// Parses decoded text, reporting to the handler. Returns false when the input held no
// markup at all. Malformed input throws YException with code 256.
bool ParseXML(YXMLHandler& handler, YXMLTokenizer& tokenizer);
