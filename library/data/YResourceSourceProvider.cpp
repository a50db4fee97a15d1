/*
 * Opens the file behind a "file" element, its name compared without regard to case; the root,
 * having no parent, and other elements give null.
 */
#include "data/YResourceSourceProvider.h"

#include "core/YHashedString.h"
#include "core/YStringCompare.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YFileStream.h"

std::unique_ptr<YStream> YFileSourceProvider::OpenSource(const YString& baseFolder, YDataNode& node)
{
    if (!node.GetParent() || CompareNoCase(node.GetName().View(), YTextView("file")) != 0)
        return nullptr;
    constexpr YHashedString kSourcePath = YHashedString::Constant("srcpath");
    constexpr YHashedString kPath = YHashedString::Constant("path");
    // GetAttribute reads the attribute HasAttribute has just found, so the two must stay adjacent.
    const YString name = node.HasAttribute(kSourcePath) ? node.GetAttribute().ToText()
                                                        : node.GetRequiredAttribute(kPath).ToText();
    return std::make_unique<YFileStream>(YFile::JoinPath(baseFolder, name), YFileStream::ReadExisting);
}
