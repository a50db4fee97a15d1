#pragma once

#include "core/YPointerArray.h"
#include "core/YString.h"
#include "core/YStringArray.h"
#include "data/YPathFilter.h"

// One named choice of a file dialog ("PNG files") with its extensions without dots,
// sorted by CompareNoCase. Without extensions it accepts every file.
class YFileFilter
{
public:
    // The extension text lists the extensions with ";" between them ("wav;aiff").
    YFileFilter(const YString& name, const YString& extensionText);

    const YString& GetName() const { return name; }
    const YStringArray& GetExtensions() const { return extensions; }
    // Whether a file with this extension passes (case and accents ignored).
    bool AcceptsExtension(const YString& extension) const;

private:
    YString name;
    YStringArray extensions;
};

// The filters of a group or a dialog, in the order they were added; owned.
class YFileFilterList : public YPointerArray<YFileFilter>
{
public:
    YFileFilterList() = default;
    YFileFilterList(const YFileFilterList&) = delete;
    YFileFilterList& operator=(const YFileFilterList&) = delete;
    ~YFileFilterList() { Clear(false, true); }

    // Deletes every filter unless detachOnly (then the pointers are only dropped);
    // frees the storage when freeArray. The count is 0 afterwards.
    void Clear(bool detachOnly, bool freeArray);
};

// A list of file filters that is itself a filter: it accepts a file name or path when
// the first filter without extensions, or any filter listing the name's extension,
// is reached. An empty group accepts nothing.
class YFileTypeGroup : public YPathFilter
{
public:
    YFileTypeGroup() = default;
    // A group of the one filter.
    YFileTypeGroup(const YString& name, const YString& extensionText) { AddFilter(name, extensionText); }
    YFileTypeGroup(const YFileTypeGroup&) = delete;
    YFileTypeGroup& operator=(const YFileTypeGroup&) = delete;

    void AddFilter(const YString& name, const YString& extensionText);
    bool Accept(const YString& nameOrPath) const override;
    const YFileFilterList& GetFilters() const { return filters; }

    // The process-wide groups, made on first use and never changed afterwards.
    static const YFileTypeGroup& AudioFiles();
    static const YFileTypeGroup& ImageFiles();
    static const YFileTypeGroup& TextFiles();
    static const YFileTypeGroup& NeuralAmpFiles();

private:
    YFileFilterList filters;
};
