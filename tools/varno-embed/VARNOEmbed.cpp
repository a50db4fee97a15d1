// Makes VARNO's embedded documents from their readable sources: the module chain (an XML
// source typed and written as zlib-compressed YBX by the library's own writer) and the
// product description (its XML text as is, through the library's zlib stream). Writes a
// C++ source with both blocks; it prints nothing unless it fails.
//
//   varno-embed <chain.xml> <description.xml> <output.cpp>

#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "data/YMemoryStream.h"
#include "data/YZlibStream.h"
#include "core/YException.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
YString Text(const std::string& text)
{
    return YString::FromUtf8(text.c_str(), int32_t(text.size()));
}

// The value a source text stands for: an integer, a double (a decimal point or an
// exponent), or the text itself.
YVariant TypedValue(const std::string& key, const std::string& text)
{
    static const std::regex integer("-?[0-9]+");
    static const std::regex real("-?[0-9]*\\.[0-9]+(e-?[0-9]+)?|-?[0-9]+e-?[0-9]+");
    YVariant value;
    if (key == "FlagsB")
        value.SetBoolByte(int8_t(std::stoi(text)));
    else if (std::regex_match(text, integer))
        value.SetInt(std::stoi(text));
    else if (std::regex_match(text, real))
        value.SetDouble(std::stod(text));
    else
        value.SetText(Text(text));
    return value;
}

// "doubles: a, b, ..." as a block of doubles.
void SetDoublesValue(YDataNode& node, const std::string& text)
{
    std::vector<double> values;
    std::stringstream list(text.substr(text.find(':') + 1));
    for (std::string piece; std::getline(list, piece, ',');)
        values.push_back(std::stod(piece));
    node.SetValueBuffer(values.data(), int64_t(values.size() * sizeof(double)), false);
}

double RoundTo11Decimals(double x)
{
    return std::round(x * 1e11) / 1e11;
}

// Replaces a "PointRun" element by its points, in its place.
void ExpandPointRun(YDataNode& run)
{
    YDataNode& parent = *run.GetParent();
    const double from = run.GetRequiredAttribute(YHashedString("from")).ToDouble();
    const double to = run.GetRequiredAttribute(YHashedString("to")).ToDouble();
    const int32_t count = run.GetRequiredAttribute(YHashedString("count")).ToInt();
    const YString y = run.GetAttributeText(YHashedString("y"), YString());
    const YString flags = run.GetAttributeText(YHashedString("FlagsB"), YString());
    // Points go to the end of the parent; the elements after the run are moved behind them.
    std::vector<YDataNode*> after;
    for (YDataNode* next = run.GetNext(); next; next = next->GetNext())
        after.push_back(next);
    for (YDataNode* node : after)
        parent.RemoveSubItem(node, true);
    for (int32_t i = 0; i < count; ++i)
    {
        YDataNode* point = parent.AddSubItem(YString::Literal("Point"));
        const double x = RoundTo11Decimals(from + (to - from) * i / (count - 1));
        char text[40];
        std::snprintf(text, sizeof text, "%.11f", x);
        point->SetAttribute(YHashedString("x"), YVariant(Text(text)));
        point->SetAttribute(YHashedString("y"), YVariant(y));
        point->SetAttribute(YHashedString("FlagsB"), YVariant(flags));
    }
    parent.RemoveSubItem(&run);
    for (YDataNode* node : after)
    {
        YDataNode* copy = parent.AddSubItem(node->GetName());
        copy->Assign(*node);
        delete node;
    }
}

// Expands the rule elements, then types every attribute and value of the tree.
void TypeTree(YDataNode& root)
{
    for (bool expanded = true; expanded;)
    {
        expanded = false;
        YDataNode::TreeIterator walk;
        for (walk.Begin(&root); walk.Next();)
            if (walk.GetCurrent()->GetName() == YString::Literal("PointRun"))
            {
                ExpandPointRun(*walk.GetCurrent());
                expanded = true;
                break;
            }
    }
    YDataNode::TreeIterator walk;
    for (walk.Begin(&root); walk.Next();)
    {
        YDataNode& node = *walk.GetCurrent();
        YDataNode::AttributeList typed;
        for (auto* entry = node.GetAttributes().GetFirst(); entry; entry = entry->Next)
        {
            std::string key = entry->Key.GetText().ToUtf8();
            if (!key.empty() && key[0] == '_')
                key[0] = '#';
            typed.Append(YHashedString(Text(key)), TypedValue(key, entry->Value.ToText().ToUtf8()));
        }
        node.GetAttributes().Clear();
        typed.MoveTo(node.GetAttributes());
        const std::string value = node.GetValue().ToText().ToUtf8();
        if (value.rfind("doubles:", 0) == 0)
            SetDoublesValue(node, value);
    }
}

std::vector<uint8_t> Bytes(YMemoryStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
}

void WriteArray(std::ostream& out, const char* name, const std::vector<uint8_t>& bytes)
{
    out << "extern const unsigned char " << name << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i % 20 == 0 ? "\n    " : " ") << int(bytes[i]) << ",";
    out << "\n};\nextern const int " << name << "Size = " << bytes.size() << ";\n\n";
}

std::string ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(std::string("cannot read ") + path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: varno-embed <chain.xml> <description.xml> <output.cpp>\n");
        return 2;
    }
    try
    {
        YDataNode chain;
        chain.LoadFromFile(YString::FromUtf8(argv[1]));
        TypeTree(chain);
        YMemoryStream packedChain;
        chain.WriteYBX(packedChain, true);

        const std::string description = ReadFile(argv[2]);
        YMemoryStream packedDescription;
        {
            YZlibStream zlib;
            zlib.Open(&packedDescription, true, 100);
            zlib.Write(description.data(), int64_t(description.size()));
            zlib.Finish();
            zlib.Close();
        }

        std::ofstream out(argv[3], std::ios::binary);
        out << "// Generated at build time by tools/varno-embed from product/data/VARNOChain.xml\n"
               "// and product/data/VARNODescription.xml; do not edit.\n\n";
        WriteArray(out, "VARNODescriptionData", Bytes(packedDescription));
        WriteArray(out, "VARNOChainData", Bytes(packedChain));
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        return 0;
    }
    catch (const YException& error)
    {
        std::fprintf(stderr, "varno-embed: %s\n", error.GetMessage().ToUtf8().c_str());
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "varno-embed: %s\n", error.what());
    }
    return 1;
}
