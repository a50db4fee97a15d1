// Whole data-tree documents: saving to files and texts, and loading from any stream
// without being told the form.

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"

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

void YDataNode::LoadFromStream(YStream& stream)
{
    int64_t start = 0;
    try
    {
        start = stream.GetPosition();
    }
    catch (const YException&)
    {
    }
    // Every attempt reads into a scratch tree: the node changes only when one succeeds.
    YDataNode loaded;
    try
    {
        loaded.LoadYBX(stream);
        TakeContents(loaded);
        return;
    }
    catch (const YException&)
    {
    }
    stream.Seek(start, YStream::FromStart);
    try
    {
        loaded.LoadXML(stream);
        TakeContents(loaded);
        return;
    }
    catch (const YException&)
    {
    }
    stream.Seek(start, YStream::FromStart);
    uint8_t first = 0;
    if (stream.Read(&first, 1) != 1)
        ThrowStreamReadError();
    if (first != '$')
        throw YException(YString("Invalid file contents. The data is not a data tree in any known form."), YErrorStream);
    const YString line = LoadTextLine(stream);
    YMemoryStream decoded;
    DecodeTextToStream(decoded, line, false);
    decoded.Seek(0, YStream::FromStart);
    loaded.LoadFromStream(decoded);
    TakeContents(loaded);
}

void YDataNode::LoadFromFile(const YString& path)
{
    YFileStream file(path, YFileStream::ReadExisting);
    LoadFromStream(file);
}

YString YDataNode::SaveToText() const
{
    YMemoryStream memory;
    WriteYBX(memory, true);
    YString text;
    EncodeStreamToText(memory, text, true, true);
    return text;
}
