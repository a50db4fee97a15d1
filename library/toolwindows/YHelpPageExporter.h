#pragma once

#include "core/YStringArray.h"
#include "core/YStringMap.h"
#include "gui/YHelpExporter.h"
#include "toolwindows/YHelpImages.h"

#include <cstdint>

class YBitmap;
class YCaptionButton;
class YControl;
class YDataNode;
class YStream;

// Writes the help of windows as HTML fragments into a stream, with the pictures of their
// controls in an images folder. For each window it takes a screenshot and walks the
// control tree: a control with help gets a section (containers and help roots a heading
// and a main screenshot, others a small heading with their picture) with its help text
// translated to HTML, then its caption items and its children follow; windows that
// controls open are nested into the section of the control that opens them. Every text
// taken from a control is HTML-escaped; only the help tags become HTML. One description
// per control type met in a window without owner is collected in the catalogue.
//
// Used on the GUI thread only: it lays out, paints and reads windows.
class YHelpPageExporter : public YHelpExporter
{
public:
    YHelpPageExporter(YStream& output, const YString& imagesFolder);

    // Writes the page "<folder>/<name>.html" (the name without what could leave the
    // folder) documenting the window (with the windows its
    // controls open unless windowsOnly), its pictures in "<folder>/images" and, after
    // the window's help, the catalogue of control types. Runs under the busy cursor with
    // the export mode set; YException on a failure of the files or a window that closed.
    static void WriteHelpPage(YControl& window, const YString& folder, const YString& name, bool windowsOnly);

    // The section of one control, then its caption items and its children.
    void ExportControls(YControl& control, const YString& pageName, bool bareSections);
    // A heading (when the title is given) and the main screenshot of a control without
    // help; nothing for a control below 8 pixels. Sets divOpened when it opens a
    // container.
    void WriteScreenshotSection(YControl& control, bool& divOpened, const YString& title);

    // The level of the next heading; sections use at most 5.
    int32_t GetHeadingLevel() const { return headingLevel; }
    void SetHeadingLevel(int32_t level) { headingLevel = level; }
    int32_t GetDepth() const { return depth; }
    // The screenshot of the window being exported (none outside ExportWindow).
    const YBitmap* GetScreenshot() const { return screenshot; }
    // The HTML block of each control type met, by type name, and the names in the order met.
    const YStringMap<YString>& GetControlTypes() const { return controlTypes; }
    const YStringArray& GetControlTypeNames() const { return controlTypeNames; }

protected:
    void ExportPage(YControl& control, const YString& name, int32_t position, bool bareSections) override;

private:
    // The window laid out, reset and painted afresh before its screenshot.
    void RefreshWindow(YControl& control);
    void WriteControlSection(YControl& control, YString title, const YString& help, bool& divOpened);
    // The pieces of a section: the container's opening (none inside a sub-window, whose
    // block holds the section; else divOpened is set), the heading and the main picture.
    YString OpenContainer(const YString& level, bool& divOpened) const;
    static YString Heading(const YString& level, const YString& title);
    YString MainScreenshot(const YControl& control) const;
    void ExportCaptionItems(YControl& control);
    // Each shown child with a background: in this pass with inline help, else through its
    // own ExportHelp while an export runs; the screenshot is taken again after each.
    void ExportChildren(YControl& control);
    void AddControlType(YControl& control, YDataNode& help);
    // Each icon tag of the escaped title replaced by an image of the control (or item).
    bool InsertTitleImages(YString& title, YControl& control, const YCaptionButton* item);
    // The pictures from the current screenshot; empty without one.
    YString SaveControlImage(const YControl& control, const YString& prefix) const;
    YString SaveCaptionItemImage(YControl& captioned, const YCaptionButton& item) const;
    void Write(const YString& text);
    void WriteLine(const char* text);

    YStream& output;
    YHelpImages images;
    YBitmap* screenshot = nullptr;
    YStringMap<YString> controlTypes;
    YStringArray controlTypeNames;
    int32_t depth = 0;
    int32_t headingLevel = 0;
    bool inSubWindow = false;
};
