#pragma once

#include "core/YString.h"
#include "core/YStringArray.h"

class YControl;

// The help export's side that the control tree sees: windows hand themselves (and their
// sub-windows, through YControl::OpenSubWindow) to the exporter under a name, and each
// name is exported once. Writing a window's help page is the GUI descriptions' part: they
// derive from this class.
class YHelpExporter
{
public:
    virtual ~YHelpExporter() = default;

    // True when the name was exported before; otherwise the name is taken into the list
    // (kept sorted by CompareNoCase, so names that differ only in case are one) and the
    // answer is false.
    bool MarkExported(const YString& name);
    // Exports the window's help page under the name, unless that name was exported already.
    void ExportWindow(YControl& window, const YString& name);

    const YStringArray& GetExportedNames() const { return exported; }

    // Help mark-up to HTML: the help tags, paragraphs and headings replaced by their HTML
    // (plain text replacement; other tags, attributes and entities pass unchanged).
    static YString TranslateMarkup(YString text);
    // Removes every inline icon tag; an icon that stands for a sentence's subject (not
    // followed by a capital letter or a digit) becomes "This". An unfinished icon tag
    // removes the rest of the text.
    static void StripIconTags(YString& text);

protected:
    // Writes the help page of a window whose name is new.
    virtual void ExportPage(YControl& window, const YString& name) = 0;

private:
    YStringArray exported;
};
