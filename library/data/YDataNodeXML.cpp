// The XML form of a data tree: a node is an element, an attribute an XML attribute, the
// node's own value the element's text. Everything comes back as text. Names and values
// are escaped so that every name and text written reads back unchanged, and numbers are
// written with enough digits to read back to the same value.

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YStringCompare.h"
#include "data/YDataNode.h"
#include "data/YDataNodeBudget.h"
#include "data/YMemoryStream.h"
#include "data/YXMLEntities.h"
#include "data/YXMLParser.h"
#include "data/YZlibStream.h"

namespace
{
constexpr int32_t MaxIndent = 32;
// A line of element text is broken at the first blank this many characters on.
constexpr int32_t WrapWidth = 60;

// The text form of a value: floats and doubles with the fewest digits that read back to
// the same number, everything else as its own text form.
YString ValueText(const YVariant& value)
{
    char digits[64];
    std::to_chars_result result{};
    if (value.GetType() == YVariant::Float)
    {
        const float number = value.ToFloat();
        result = std::to_chars(digits, digits + sizeof(digits), number);
        double parsed = 0;
        std::from_chars(digits, result.ptr, parsed);
        if (static_cast<float>(parsed) != number)
            result = std::to_chars(digits, digits + sizeof(digits), number, std::chars_format::general, 9);
    }
    else if (value.GetType() == YVariant::Double)
    {
        result = std::to_chars(digits, digits + sizeof(digits), value.ToDouble());
    }
    else
    {
        return value.ToText();
    }
    return YString(digits, int32_t(result.ptr - digits));
}

// Output gathered as UTF-8 and written to the stream in large pieces.
class XMLOutput
{
public:
    explicit XMLOutput(YStream& stream) : stream(stream) { buffer.reserve(PieceSize + 4096); }

    void Append(const char* text) { buffer += text; }
    void Append(char c) { buffer.push_back(c); }
    void Append(const YString& text)
    {
        if (text.Is8Bit())
            buffer.append(text.Get8(), size_t(text.GetLength()));
        else
            buffer += text.ToUtf8();
        if (buffer.size() >= PieceSize)
            Flush();
    }
    void Indent(int32_t depth) { buffer.append(size_t(depth < MaxIndent ? depth : MaxIndent), '\t'); }
    void Flush()
    {
        if (!buffer.empty())
            stream.Write(buffer.data(), int64_t(buffer.size()));
        buffer.clear();
    }

private:
    static constexpr size_t PieceSize = 65536;
    YStream& stream;
    std::string buffer;
};

void CheckName(const YString& name)
{
    if (name.IsEmpty())
        throw YException(YString("XML entity cannot have empty name."));
}

// "<name attributes" of an element.
void WriteStartTag(XMLOutput& out, const YDataNode& node)
{
    CheckName(node.GetName());
    out.Append('<');
    out.Append(YXMLEntities::EscapeName(node.GetName()));
    for (auto* entry = node.GetAttributes().GetFirst(); entry; entry = entry->Next)
    {
        const YString key(entry->Key.GetText());
        CheckName(key);
        out.Append(' ');
        out.Append(YXMLEntities::EscapeName(key));
        out.Append("=\"");
        out.Append(YXMLEntities::EscapeAttribute(ValueText(entry->Value)));
        out.Append('"');
    }
}

void WriteEndTag(XMLOutput& out, const YDataNode& node)
{
    out.Append("</");
    out.Append(YXMLEntities::EscapeName(node.GetName()));
    out.Append('>');
}

// Element text in lines of at least WrapWidth characters, broken at blanks.
void WriteWrapped(XMLOutput& out, const YString& text, int32_t depth)
{
    const int32_t length = text.GetLength();
    int32_t start = 0;
    while (start < length)
    {
        int32_t end = start + WrapWidth;
        while (end < length && text[end] != u' ')
            ++end;
        out.Indent(depth);
        out.Append(end >= length && start == 0 ? text : text.Mid(start, (end < length ? end : length) - start));
        out.Append('\n');
        start = end + 1;
    }
}

// Builds a tree from the parser's reports, within the reader's bounds.
class YXMLTreeBuilder : public YXMLHandler
{
public:
    YXMLTreeBuilder(YDataNode& root, const YDataNodeBounds& bounds) : root(root), budget(bounds) {}

    void OnAttribute() override { budget.TakeAttribute(); }

    bool OnElement(const YString& name, YDataNode::AttributeList& attributes, bool end) override
    {
        if (end)
        {
            if (!current)
                throw YException(YString("Invalid file contents. Closing element without an open element."),
                                 YErrorStream);
            if (CompareNoCase(name.View(), current->GetName().View()) != 0)
                throw YException(YString("Invalid file contents. Invalid closing element name."), YErrorStream);
            if (current == &root)
            {
                current = nullptr;
                return true;
            }
            current = current->GetParent();
            --depth;
            return false;
        }
        budget.TakeElement();
        if (!current)
        {
            root.SetName(name);
            current = &root;
        }
        else
        {
            if (++depth > budget.GetDepthLimit())
                throw YException(YString("Invalid file contents. Data tree is nested too deeply."), YErrorStream);
            current = current->AddSubItem(name);
        }
        attributes.MoveTo(current->GetAttributes());
        return false;
    }

    bool OnText(const YString& text, bool, bool) override
    {
        if (text.IsEmpty())
            return false;
        if (!current)
            throw YException(YString("Text outside of any element. '") + text.Mid(0, 32) + YString("'"));
        YVariant& value = current->GetValue();
        if (!value.IsEmpty())
            value.AppendText(YString(" "));
        value.AppendText(text);
        return false;
    }

    // The innermost element whose end tag has not come; null once the root has ended.
    const YDataNode* GetOpenElement() const { return current; }

private:
    YDataNode& root;
    YDataNodeBudget budget;
    YDataNode* current = nullptr;
    int32_t depth = 0;
};
} // namespace

void YDataNode::WriteXML(YStream& stream, bool compress, bool compact) const
{
    if (compress)
    {
        YZlibStream zlib;
        zlib.Open(&stream, true, 100);
        WriteXML(zlib, false, true);
        zlib.Finish();
        zlib.Close();
        return;
    }
    if (GetDepth() > MaxDepth)
        throw YException(YString("Data tree is nested too deeply."));

    XMLOutput out(stream);
    out.Append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    // Pre-order without recursion; depth counts from the root (0).
    const YDataNode* node = this;
    int32_t depth = 0;
    for (;;)
    {
        const bool open = node->first || !node->value.IsEmpty();
        if (!compact)
            out.Indent(depth);
        WriteStartTag(out, *node);
        if (open)
        {
            out.Append('>');
            const YString text = YXMLEntities::EscapeText(ValueText(node->value));
            if (compact)
            {
                out.Append(text);
            }
            else
            {
                out.Append('\n');
                WriteWrapped(out, text, depth + 1);
            }
            if (node->first)
            {
                node = node->first;
                ++depth;
                continue;
            }
            if (!compact)
                out.Indent(depth);
            WriteEndTag(out, *node);
        }
        else
        {
            out.Append("/>");
        }
        // The element is complete; close the ancestors it was the last subitem of.
        for (;;)
        {
            if (!compact || depth <= 1)
                out.Append('\n');
            if (node == this)
            {
                out.Flush();
                return;
            }
            if (node->next)
            {
                node = node->next;
                break;
            }
            node = node->parent;
            --depth;
            if (!compact)
                out.Indent(depth);
            WriteEndTag(out, *node);
        }
    }
}

void YDataNode::ReadXML(YStream& stream, const YDataNodeBounds& bounds)
{
    Clear();
    YMemoryStream memory;
    ReadWithinBounds(stream, memory, bounds);
    YXMLTokenizer tokenizer(memory.GetData(), memory.GetSize());
    YXMLTreeBuilder builder(*this, bounds);
    if (!ParseXML(builder, tokenizer))
        throw YException(YString("Error parsing a XML file."));
    // A document cut off before its root ends is refused, as a truncated YBX form is:
    // loading what it holds would pass part of the settings off as all of them.
    if (const YDataNode* open = builder.GetOpenElement())
        throw YException(YString(),
                         YFormat("Invalid file contents. The element \"{0}\" is not closed.").InsertArg(open->GetName()),
                         YErrorStream);
    if (name.IsEmpty())
        throw YException(YString("The XML does not contain any elements."));
    RemoveDuplicateKeys();
}

void YDataNode::LoadXML(YStream& stream, const YDataNodeBounds& bounds)
{
    if (!YZlibStream::StartsWithHeader(stream))
        return ReadXML(stream, bounds);
    YZlibStream zlib;
    zlib.SetOutputLimit(GetByteLimit(bounds));
    zlib.Open(&stream, false, 100);
    ReadXML(zlib, bounds);
    zlib.Close();
}
