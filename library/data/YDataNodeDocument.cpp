// Whole data-tree documents: saving to files and texts, and loading from any stream
// without being told the form.

#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YFile.h"
#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"
#include "data/YBXWriter.h"
#include "data/YZlibStream.h"

#include <algorithm>
#include <cstring>

namespace
{
enum class StoredForm
{
    YBX,             // the YBX magic, plain or inside a zlib stream
    CompressedOther, // a zlib stream of something else (compressed XML)
    XML,             // markup from the first byte that is no white space
    Plain            // anything else: "$" text or no tree at all
};

// Whether the bytes begin as an XML document: '<' after white space and a byte-order mark
// (UTF-8 or UTF-16 in either order).
bool StartsAsMarkup(const uint8_t* bytes, int64_t count)
{
    int64_t i = 0;
    if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        i = 3;
    else if (count >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        i = 2;
    while (i < count && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == 0))
        ++i;
    return i < count && bytes[i] == '<';
}

// The form the data at the stream's position claims to be; the stream is left there.
StoredForm PeekStoredForm(YStream& stream)
{
    const int64_t start = stream.GetPosition();
    uint8_t head[64] = {};
    int64_t got = 0;
    const bool compressed = YZlibStream::StartsWithHeader(stream);
    try
    {
        if (compressed)
        {
            YZlibStream zlib;
            zlib.Open(&stream, false, 100);
            got = zlib.Read(head, 4);
        }
        else
        {
            got = stream.Read(head, sizeof(head));
        }
    }
    catch (const YException&)
    {
        // Damaged from its first bytes: the decompressor will say so on the real read.
    }
    stream.Seek(start, YStream::FromStart);
    if (got >= 4 && std::memcmp(head, YBXWriter::Magic, 4) == 0)
        return StoredForm::YBX;
    if (compressed)
        return StoredForm::CompressedOther;
    return StartsAsMarkup(head, got) ? StoredForm::XML : StoredForm::Plain;
}
}

void YDataNode::SaveToFile(const YString& path, bool compress) const
{
    if (DisableYBX)
    {
        SaveXMLToFile(path, compress);
        return;
    }
    // The whole document is built first, so that a failure while serialising leaves an
    // existing file untouched.
    YMemoryStream memory;
    WriteYBX(memory, compress);
    YFileStream file(path, YFileStream::WriteNew);
    file.Write(memory.GetData(), memory.GetSize());
    file.Close();
}

void YDataNode::SaveXMLToFile(const YString& path, bool compress) const
{
    YFileStream file(path, YFileStream::WriteNew);
    WriteXML(file, compress, false);
    file.Close();
}

int64_t YDataNode::GetByteLimit(const YDataNodeBounds& bounds)
{
    return std::min(bounds.bytes, MaxDataSize);
}

void YDataNode::ReadWithinBounds(YStream& stream, YMemoryStream& memory, const YDataNodeBounds& bounds)
{
    if (!CopyStreamWithin(stream, memory, GetByteLimit(bounds)))
        throw YException(YString("Invalid file contents. The data exceeds the size limit of the reader."), YErrorStream);
}

void YDataNode::LoadFromStream(YStream& stream, const YDataNodeBounds& bounds)
{
    // Every attempt reads into a scratch tree: the node changes only when one succeeds.
    YDataNode loaded;
    // Data that shows itself as YBX or as XML is read as that form alone, so a failure
    // names its own cause (a bound, a damaged record) rather than "no form".
    switch (PeekStoredForm(stream))
    {
    case StoredForm::YBX:
        loaded.LoadYBX(stream, bounds);
        TakeContents(loaded);
        return;
    case StoredForm::CompressedOther:
    case StoredForm::XML:
        loaded.LoadXML(stream, bounds);
        TakeContents(loaded);
        return;
    case StoredForm::Plain:
        break;
    }
    uint8_t first = 0;
    if (stream.Read(&first, 1) != 1)
        ThrowStreamReadError();
    if (first != '$')
        throw YException(YString("Invalid file contents. The data is not a data tree in any known form."), YErrorStream);
    // Base64 takes four characters for three bytes.
    const YString line = LoadTextLine(stream, GetByteLimit(bounds) / 3 * 4 + 4);
    YMemoryStream decoded;
    DecodeTextToStream(decoded, line, false);
    decoded.Seek(0, YStream::FromStart);
    loaded.LoadFromStream(decoded, bounds);
    TakeContents(loaded);
}

void YDataNode::LoadFromFile(const YString& path, const YDataNodeBounds& bounds)
{
    YFileStream file(path, YFileStream::ReadExisting);
    const int64_t size = file.GetSize();
    const int64_t limit = GetByteLimit(bounds);
    if (size > limit)
        throw YException(YString(),
                         YFormat("The file \"{0}\" is too large ({1} bytes; this reader takes at most {2}). It has "
                                 "not been read.")
                             .InsertArg(YFile::GetDisplayPath(path))
                             .ArgInt(size)
                             .ArgInt(limit)
                             .GetText(),
                         YErrorStream);
    try
    {
        LoadFromStream(file, bounds);
    }
    catch (const YException& error)
    {
        // Damaged contents name the file they were found in; other failures already do.
        if (error.GetCode() != YErrorStream)
            throw;
        throw YException(error.GetContext(),
                         error.GetMessage() + YString(" (file \"") + YFile::GetDisplayPath(path) + YString("\")"),
                         error.GetCode());
    }
}

YString YDataNode::SaveToText() const
{
    YMemoryStream memory;
    WriteYBX(memory, true);
    YString text;
    EncodeStreamToText(memory, text, true, true);
    return text;
}
