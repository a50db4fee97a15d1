#include "core/YNameIndex.h"

namespace
{
const char* const StandardIconNames[] = {
    "left",
    "right",
    "up",
    "down",
    "leftthin",
    "rightthin",
    "upthin",
    "downthin",
    "righttriangle",
    "lefttriangle",
    "uptriangle",
    "downtriangle",
    "add",
    "delete",
    "duplicate",
    "report",
    "list",
    "eye",
    "rotate-left",
    "rotate-right",
    "reorder",
    "sort",
    "sortdown",
    "minus",
    "mul",
    "div",
    "close",
    "maximize",
    "unmaximize",
    "minimize",
    "help",
    "collapse",
    "collapseh",
    "fullscreen",
    "showpopup",
    "load",
    "save",
    "saveas",
    "download",
    "upload",
    "export",
    "import",
    "directory",
    "directoryup",
    "drive",
    "ok",
    "cancel",
    "enable",
    "pencil",
    "selector",
    "eraser",
    "hand",
    "aim",
    "arrow",
    "undo",
    "redo",
    "snaphorizontal",
    "snapvertical",
    "grid",
    "fadeout",
    "fadein",
    "lock",
    "unlock",
    "clipboardcopy",
    "clipboardpaste",
    "play",
    "mute",
    "pause",
    "record",
    "start",
    "stop",
    "repeat",
    "rewindleft",
    "rewindright",
    "nextsong",
    "prevsong",
    "input",
    "sidechain",
    "output",
    "invertphase",
    "panic",
    "sound",
    "zoomin",
    "zoomout",
    "zoomdefault",
    "parallel",
    "serial",
    "swap",
    "feedback",
    "bullet1",
    "bullet2",
    "bullet3",
    "checkboxoff",
    "checkboxon",
    "checkboxgrayed",
    "www",
    "mail",
    "message",
    "phone",
    "video",
    "audio",
    "midi",
    "facebook",
    "twitter",
    "youtube",
    "thumbup",
    "thumbdown",
    "starfull",
    "starempty",
    "heartfull",
    "heartempty",
    "presets",
    "randomize",
    "process",
    "settings",
    "menu",
    "reset",
    "meters",
    "metervu",
    "analyse",
    "normalize",
    "search",
    "dragndrop",
    "keyboard",
    "tap",
    "eq",
    "graph",
    "clock",
    "layout",
    "morphing",
    "network",
    "link",
    "bypass",
    "user",
    "signal",
    "pin",
    "bell",
    "stepsequencer"};
} // namespace

YNameIndex::YNameIndex(const char* const* names_, int32_t count_) : names(names_), count(count_ > 0 ? count_ : 0)
{
}

void YNameIndex::EnsureBuilt() const
{
    std::call_once(built, [this] {
        slots = std::make_unique<int32_t[]>(size_t(count) + 1);
        links = std::make_unique<int32_t[]>(size_t(count) + 1);
        const std::unique_ptr<int32_t[]> scratch = std::make_unique<int32_t[]>(size_t(count) + 1);
        if (count > 0)
            prefixLength = Build(names, count, slots.get(), links.get(), scratch.get());
    });
}

int32_t YNameIndex::Find(const YString& name) const
{
    EnsureBuilt();
    return count > 0 ? IndexOf(name, names, count, prefixLength, slots.get(), links.get()) : -1;
}

int32_t YNameIndex::GetPrefixLength() const
{
    EnsureBuilt();
    return prefixLength;
}

int32_t YNameIndex::GetSlot(int32_t slot) const
{
    EnsureBuilt();
    return slots[slot];
}

int32_t YNameIndex::GetNext(int32_t slot) const
{
    EnsureBuilt();
    return links[slot];
}

int32_t YNameIndex::GetHomeSlot(const YString& name) const
{
    EnsureBuilt();
    const YTextView view = name.View();
    const uint32_t hash = Hash(view.Length, prefixLength, [&view](int32_t i) { return uint32_t(view[i]); });
    return count > 0 ? int32_t(hash % uint32_t(count)) : -1;
}

const YNameIndex& YNameIndex::StandardIcons()
{
    static const YNameIndex index(StandardIconNames, int32_t(sizeof StandardIconNames / sizeof StandardIconNames[0]));
    return index;
}
