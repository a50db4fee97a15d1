#pragma once

#include "core/YString.h"
#include "core/YStringArray.h"
#include "window/YControlEventArgs.h"

#include <cstdint>

class YControl;
class YHelpExporter;

// The argument of a help-export hook (a button's, a caption item's): the control the
// question is about and the exporter that asks.
struct YHelpExportArgs : YControlEventArgs
{
    YHelpExporter* Exporter = nullptr;
};

// The help export's side that the control tree sees: windows hand themselves (and their
// sub-windows, through YControl::OpenSubWindow) to the exporter under a name, and each
// name is exported once. Writing a window's help page is the tool windows' part: they
// derive from this class.
class YHelpExporter
{
public:
    virtual ~YHelpExporter() = default;

    // 0 while no export runs; 2 while the windows alone are exported, without the windows
    // their controls open; any other value while everything is. Set by the export's driver.
    static int32_t ExportMode;
    // The window whose export runs (none outside one); meanwhile the framework's other
    // windows leave their messages to the default procedure.
    static YControl* GetExportedWindow();
    static void SetExportedWindow(YControl* window);

    // True when the name was exported before; otherwise the name is taken into the list
    // (kept sorted by CompareNoCase, so names that differ only in case are one) and the
    // answer is false.
    bool MarkExported(const YString& name);
    // Exports the help of the control's window under the name: an empty name is the
    // control's identifier, a name exported before exports nothing, and "#" is never
    // looked up. Position 0 writes a top section, a positive one a nested section, a
    // negative one a nested section while another export runs. With bare sections,
    // controls without help of their own get a screenshot section.
    void ExportWindow(YControl& control, YString name, int32_t position = -1, bool bareSections = false);

    const YStringArray& GetExportedNames() const { return exported; }

    // Help mark-up to HTML: the help tags, paragraphs and headings replaced by their HTML
    // (plain text replacement; other tags, attributes and entities pass unchanged).
    static YString TranslateMarkup(YString text);
    // Removes every inline icon tag; an icon that stands for a sentence's subject (not
    // followed by a capital letter or a digit) becomes "This". An unfinished icon tag
    // removes the rest of the text.
    static void StripIconTags(YString& text);

    // The text with "&", "<", ">", '"' and "'" written as HTML entities.
    static YString EscapeHtml(const YTextView& text);
    // Mark-up taken from a control, made safe for a page: everything escaped, then the
    // help tags translated as TranslateMarkup does; every other tag stays visible text.
    static YString TranslateEscapedMarkup(const YString& text);
    // StripIconTags on a text that EscapeHtml wrote.
    static void StripEscapedIconTags(YString& text);

protected:
    // Writes the help of the control's window; its name is new (or "#").
    virtual void ExportPage(YControl& control, const YString& name, int32_t position, bool bareSections) = 0;

private:
    YStringArray exported;
};
