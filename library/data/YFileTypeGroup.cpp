/*
 * Turns extension lists into sorted arrays and matches file names against them. A group extracts
 * the extension of a name once, then asks its filters in the order they were added and stops at
 * the first that accepts. The four fixed groups hold one filter each.
 */
#include "data/YFileTypeGroup.h"

#include "data/YFile.h"

YFileFilter::YFileFilter(const YString& name_, const YString& extensionText) : name(name_)
{
    extensionText.Split(u';', extensions, YString());
    // An empty field would make the filter accept names without an extension.
    for (int32_t i = extensions.GetCount() - 1; i >= 0; --i)
        if (extensions[i].GetLength() == 0)
            extensions.RemoveAt(i);
    // AcceptsExtension relies on this case-blind order for its binary search: "wav;aif;mp3"
    // becomes aif, mp3, wav.
    extensions.SortNoCase();
}

bool YFileFilter::AcceptsExtension(const YString& extension) const
{
    // The empty list is answered first; otherwise the search gets the last index, 2 for three
    // extensions.
    return extensions.IsEmpty() || extensions.BinarySearchNoCase(0, extensions.GetCount() - 1, extension.View()) >= 0;
}

void YFileFilterList::Clear(bool detachOnly, bool freeArray)
{
    Truncate(0, detachOnly);
    if (freeArray)
        Free();
}

void YFileTypeGroup::AddFilter(const YString& name, const YString& extensionText)
{
    filters.Add(new YFileFilter(name, extensionText));
}

bool YFileTypeGroup::Accept(const YString& nameOrPath) const
{
    const YString extension = YFile::GetExtension(nameOrPath);
    for (const YFileFilter* filter : filters)
        if (filter->AcceptsExtension(extension))
            return true;
    return false;
}

const YFileTypeGroup& YFileTypeGroup::AudioFiles()
{
    // The language constructs a local static once, even when several threads make the first call
    // together.
    static const YFileTypeGroup group(YString("Audio files"), YString("wav;rf64;yaf;aif;aiff;mp3;flac"));
    return group;
}

const YFileTypeGroup& YFileTypeGroup::ImageFiles()
{
    static const YFileTypeGroup group(YString("Image files"), YString("png;jpg;jpeg;tga;yimg"));
    return group;
}

const YFileTypeGroup& YFileTypeGroup::TextFiles()
{
    static const YFileTypeGroup group(YString("Text files"), YString("txt;rtf;doc;pdf"));
    return group;
}

const YFileTypeGroup& YFileTypeGroup::NeuralAmpFiles()
{
    static const YFileTypeGroup group(YString("NeuralAmp files"), YString("nam"));
    return group;
}
