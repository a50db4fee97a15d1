#include "toolwindows/YHelpPageExporter.h"

#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YStringCompare.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YFileStream.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "gui/YCaptionButton.h"
#include "gui/YControl.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "styles/YCaptionItems.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t WindowLook = 2;
constexpr int32_t MaxSectionLevel = 5;
constexpr int32_t MinSectionExtent = 8;

constexpr const char* PageStyle =
    "body { font-family: sans-serif; }\n"
    ".name { font-weight: bold; color: #a03020; }\n"
    ".shortcut, .shortcutnop, .control, .value, .range, .symbol, .cgreen { color: #207020; }\n"
    ".reference, .cred, .module { color: #a03020; }\n"
    ".reference, .example { font-style: italic; }\n"
    ".module { font-weight: bold; }\n"
    ".cblue { color: #2040a0; }\n"
    ".container0, .container1, .container2, .container3, .container4, .container5 "
    "{ margin: 1em 0; padding: 0.5em; border-top: 1px solid #ccc; }\n"
    ".mainscreenshot { margin: 0.5em; }\n"
    ".controltypeinfo { margin: 0.5em 0; }\n"
    ".subwindow { margin-left: 2em; }\n";

// Runs the action when the scope ends, also through an exception.
template <typename Action>
class ScopeExit
{
public:
    explicit ScopeExit(Action action_) : action(std::move(action_)) {}
    ~ScopeExit() { action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action;
};

// The looks whose controls hold others: window, panel, control and menu.
bool IsContainerLook(int32_t look)
{
    return look == WindowLook || look == 3 || look == 4 || look == 23;
}

bool StartsWithCapital(const YString& text)
{
    return !text.IsEmpty() && text[0] >= u'A' && text[0] <= u'Z';
}

// The text between the first "<name>" and the first "</name>" (any case); empty when
// either is missing or the closing tag stands first.
YString NameText(const YString& help)
{
    const YString opening("<name>");
    const int32_t start = help.FindNoCase(opening, 0);
    const int32_t end = help.FindNoCase(YString("</name>"), 0);
    if (start < 0 || end < start + opening.GetLength())
        return YString();
    return help.Mid(start + opening.GetLength(), end - start - opening.GetLength());
}

// A section's title: a page name that begins with a capital letter; else the product's
// name for the plug-in's window; else the help's name, the caption or the identifier.
YString SectionTitle(const YControl& control, const YString& pageName, const YString& help)
{
    if (StartsWithCapital(pageName))
        return pageName;
    if (control.HasFlag(YControl::Flag::PluginWindow) && control.GetModule())
        return control.GetModule()->GetName();
    YString title = NameText(help);
    if (title.IsEmpty())
        title = control.GetCaption();
    if (title.IsEmpty())
        title = control.GetIdentifier();
    return title;
}

int32_t LargerShownExtent(const YControl& control)
{
    int32_t width = 0;
    int32_t height = 0;
    control.GetCollapseAwareSize(width, height);
    return std::max(width, height);
}

YString Number(int32_t value)
{
    return YString::FromInt(value);
}

// The busy cursor of the window manager for the guard's life (nothing without one).
class BusyCursor
{
public:
    BusyCursor() : windows(YWindows::GetGlobal())
    {
        if (windows)
            windows->BeginWaitCursor();
    }
    ~BusyCursor()
    {
        if (windows)
            windows->EndWaitCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    YWindows* const windows;
};
} // namespace

YHelpPageExporter::YHelpPageExporter(YStream& output_, const YString& imagesFolder)
    : output(output_), images(imagesFolder)
{
}

void YHelpPageExporter::WriteHelpPage(YControl& window, const YString& folder, const YString& name, bool windowsOnly)
{
    const BusyCursor busy;
    const YString imagesFolder = YFile::JoinPath(folder, YString("images"));
    YFile::CreatePath(imagesFolder);
    YString fileName = YHelpImages::MakeSafeName(name.IsEmpty() ? window.GetIdentifier() : name);
    if (fileName.IsEmpty())
        fileName = YString("help");
    YFileStream file(YFile::JoinPath(folder, fileName + YString(".html")), YFileStream::WriteNew);
    YHelpPageExporter exporter(file, imagesFolder);
    exporter.SetHeadingLevel(1);

    const YString title = EscapeHtml(name.IsEmpty() ? window.GetIdentifier() : name);
    YString head("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>");
    head += title.View();
    head += YTextView("</title>\n<style>\n");
    head += YTextView(PageStyle);
    head += YTextView("</style>\n</head>\n<body>");
    file.WriteText(head);
    {
        ExportMode = windowsOnly ? 2 : 1;
        const ScopeExit modeBack([] { ExportMode = 0; });
        exporter.ExportWindow(window, name, 0);
    }
    if (!exporter.controlTypeNames.IsEmpty())
    {
        file.WriteText(YString("\n\n<h2>Controls</h2>\n"));
        for (const YString& type : exporter.controlTypeNames)
            file.WriteText(*exporter.controlTypes.Find(type) + YString("\n\n"));
    }
    file.WriteText(YString("\n</body>\n</html>\n"));
    file.Close();
}

void YHelpPageExporter::ExportPage(YControl& control, const YString& name, int32_t position, bool bareSections)
{
    YControl& window = control.GetWindowControl() ? *control.GetWindowControl() : control;
    YControl* const previousWindow = GetExportedWindow();
    YBitmap* const previousScreenshot = screenshot;
    const ScopeExit restore([&] {
        SetExportedWindow(previousWindow);
        screenshot = previousScreenshot;
    });
    SetExportedWindow(&window);
    if (ExportMode != 0)
        RefreshWindow(control);
    YBitmap picture;
    screenshot = &picture;
    if (!control.IsShownWithSize())
        throw YException(YString("Window has been unexpectedly closed."), 0);
    window.TakeScreenshot(picture);

    if (position == 0 || (position < 0 && depth <= 0))
    {
        ExportControls(control, name, bareSections);
        return;
    }
    const int32_t level = headingLevel;
    if (&control == &window)
    {
        if (control.GetControlType() != WindowLook)
            ++headingLevel;
        WriteLine("<div class=\"subwindow\">");
        inSubWindow = true;
        ExportControls(control, YString(), bareSections);
        inSubWindow = false;
        WriteLine("</div>");
    }
    else
    {
        ++headingLevel;
        ExportControls(control, YString(), bareSections);
    }
    headingLevel = level;
}

void YHelpPageExporter::RefreshWindow(YControl& control)
{
    YControl& window = control.GetWindowControl() ? *control.GetWindowControl() : control;
    control.ResetState();
    window.RelayoutKeepSize(false);
    if (window.HasFlag(YControl::Flag::LaidOut))
    {
        if (!window.GetOwnerWindow())
        {
            window.RelayoutWindow();
        }
        else if (window.IsVisible())
        {
            window.Invalidate();
            window.UpdateGeometryTree();
        }
    }
    if (YWindows* windows = YWindows::GetGlobal())
    {
        YWindowArgs exported;
        exported.Window = &control;
        windows->OnHelpExport.ExecuteImmediately(exported);
    }
    control.ResetState();
    if (window.HasFlag(YControl::Flag::LaidOut))
        window.RepaintNow();
}

void YHelpPageExporter::ExportControls(YControl& control, const YString& pageName, bool bareSections)
{
    ++depth;
    const int32_t level = headingLevel;
    bool restored = false;
    auto restoreLevels = [&] {
        if (!std::exchange(restored, true))
        {
            headingLevel = level;
            --depth;
        }
    };
    const ScopeExit onThrow(restoreLevels);
    bool divOpened = false;

    YDataNode help;
    control.StoreHelpInfo(help);
    const YString info = help.GetAttributeText(YHashedString::Constant("info"), YString());
    const bool hasText =
        !info.IsEmpty() || (IsContainerLook(control.GetControlType()) && control.HasHelpInSubtree());
    YString title;
    bool bare = !hasText;
    if (hasText)
    {
        title = SectionTitle(control, pageName, info);
        YString onlyName("<name>");
        onlyName += title.View();
        onlyName += YTextView("</name>");
        if (info.IsEmpty() && title.IsEmpty())
            bare = false;
        else if (CompareNoCase(info.View(), onlyName.View()) == 0)
            bare = true;
        else
            WriteControlSection(control, title, info, divOpened);
    }
    if (bare && bareSections)
        WriteScreenshotSection(control, divOpened, EscapeHtml(title));
    inSubWindow = false;

    if (control.GetCaptionType() != 0 && control.HasFlag(YControl::Flag::HelpChildren))
        ExportCaptionItems(control);
    AddControlType(control, help);
    if (control.HasFlag(YControl::Flag::HelpChildren))
        ExportChildren(control);
    if (divOpened)
        Write(YString("</div>"));
    restoreLevels();
    if (ExportMode != 0)
        control.ExportHelp(*this);
}

void YHelpPageExporter::ExportChildren(YControl& control)
{
    for (int32_t index = 0; index < control.GetChildCount(); ++index)
    {
        YControl& child = *control.GetChild(index);
        if (child.HasNoBackground() || !child.IsShownWithSize())
            continue;
        if (child.HasFlag(YControl::Flag::InlineHelp))
            ExportControls(child, YString(), false);
        else if (ExportMode != 0)
            child.ExportHelp(*this);
        int32_t width = 0;
        int32_t height = 0;
        child.GetCollapseAwareSize(width, height);
        if (screenshot && (screenshot->GetWidth() != width || screenshot->GetHeight() != height))
            control.TakeScreenshot(*screenshot);
    }
}

void YHelpPageExporter::WriteControlSection(YControl& control, YString title, const YString& help, bool& divOpened)
{
    YString text = TranslateEscapedMarkup(help);
    title = EscapeHtml(title);
    const bool titleHasIcon = InsertTitleImages(title, control, nullptr);
    StripEscapedIconTags(text);

    YString section;
    const bool sectionForm = control.HasFlag(YControl::Flag::HelpRoot) || IsContainerLook(control.GetControlType());
    if (sectionForm && LargerShownExtent(control) >= MinSectionExtent)
    {
        const YString level = Number(std::min(headingLevel, MaxSectionLevel));
        ++headingLevel;
        section += OpenContainer(level, divOpened) + Heading(level, title) + MainScreenshot(control);
    }
    else if (!titleHasIcon)
    {
        section += YString("\n\n<h6><img") + SaveControlImage(control, YString()) + YString("/>\n") + title +
                   YString("</h6>");
    }
    else
    {
        section += YString("\n\n<h6>") + title + YString("</h6>");
    }
    if (!text.IsEmpty())
        section += YString("\n<p>\n") + text + YString("\n</p>");
    Write(section);
}

void YHelpPageExporter::WriteScreenshotSection(YControl& control, bool& divOpened, const YString& title)
{
    if (LargerShownExtent(control) < MinSectionExtent)
        return;
    const YString level = Number(std::min(headingLevel, MaxSectionLevel));
    YString section = YString("<p></p>") + OpenContainer(level, divOpened);
    if (!title.IsEmpty())
        section += Heading(level, title);
    Write(section + MainScreenshot(control));
}

YString YHelpPageExporter::OpenContainer(const YString& level, bool& divOpened) const
{
    if (inSubWindow)
        return YString();
    divOpened = true;
    return YString("\n\n\n<div class=\"container") + level + YString("\">");
}

YString YHelpPageExporter::Heading(const YString& level, const YString& title)
{
    return YString("\n<h") + level + YString(">") + title + YString("</h") + level + YString(">\n");
}

YString YHelpPageExporter::MainScreenshot(const YControl& control) const
{
    return YString("<div align=\"center\"><img class=\"mainscreenshot\" ") + SaveControlImage(control, YString()) +
           YString("/></div>\n");
}

void YHelpPageExporter::ExportCaptionItems(YControl& control)
{
    const YCaptionItems* items = YCaptionItems::Find(control);
    if (!items)
        return;
    // A help-export subscriber may change the caption; the items met first are exported.
    const std::vector<YCaptionButton*> listed = items->GetItems();
    for (YCaptionButton* item : listed)
    {
        if (!(item->Flags1 & YCaptionButton::Visible) || !(item->Flags1 & YCaptionButton::NestedHelp))
            continue;
        if (!item->HelpText.IsEmpty())
        {
            YString title = NameText(item->HelpText);
            if (title.IsEmpty())
                continue;
            YString text = TranslateEscapedMarkup(item->HelpText);
            title = EscapeHtml(title);
            const bool titleHasIcon = InsertTitleImages(title, control, item);
            StripEscapedIconTags(text);
            YString section;
            if (titleHasIcon)
                section = YString("\n<h6>") + title + YString("</h6>\n");
            else
                section = YString("\n\n<h6><img") +
                          SaveCaptionItemImage(control, *item) +
                          YString("/>\n") + title + YString("</h6>");
            section += YString("\n<p>\n") + text + YString("\n</p>");
            Write(section);
        }
        if (ExportMode != 0)
        {
            YHelpExportArgs asked;
            asked.Control = &control;
            asked.Exporter = this;
            item->OnHelpExport.ExecuteImmediately(asked);
        }
    }
}

void YHelpPageExporter::AddControlType(YControl& control, YDataNode& help)
{
    const YControl* window = control.GetWindowControl();
    if (!window || window->GetOwnerWindow())
        return;
    const YString type = help.GetAttributeText(YHashedString::Constant("controlname"), YString());
    if (type.IsEmpty() || controlTypes.Find(type))
        return;
    YString block = YString("<h3>") + TranslateEscapedMarkup(type) + YString("</h3>\n\n");
    block += YString("<div align=\"center\"><img") + SaveControlImage(control, YString("CONTROLS_")) +
             YString("/></div>\n\n");
    block += YString("<div class=\"controltypeinfo\">") +
             TranslateEscapedMarkup(help.GetAttributeText(YHashedString::Constant("control"), YString())) +
             YString("</div>\n\n");
    block += YString("<ul>");
    for (const YDataNode* item = help.GetFirstSubItem(); item; item = item->GetNext())
        if (item->GetName() == "controlitem")
            block += YString("<li>") + TranslateEscapedMarkup(item->GetValue().ToText()) + YString("</li>\n");
    block += YString("</ul>");
    controlTypes.Add(type, block);
    controlTypeNames.Add(type);
}

bool YHelpPageExporter::InsertTitleImages(YString& title, YControl& control, const YCaptionButton* item)
{
    const YString opening = EscapeHtml(YTextView("<img icon"));
    const YString closing = EscapeHtml(YTextView(">"));
    bool found = false;
    for (int32_t at = title.FindNoCase(opening, 0); at >= 0; at = title.FindNoCase(opening, at))
    {
        found = true;
        const int32_t end = title.FindNoCase(closing, at);
        title.Delete(at, (end < 0 ? title.GetLength() : end + closing.GetLength()) - at);
        const YString source =
            item ? SaveCaptionItemImage(control, *item) : SaveControlImage(control, YString());
        const YString image = YString("<img") + source + YString("/>");
        title.Replace(at, 0, image);
        at += image.GetLength();
    }
    return found;
}

YString YHelpPageExporter::SaveControlImage(const YControl& control, const YString& prefix) const
{
    return screenshot ? images.SaveControlImage(control, *screenshot, prefix) : YString();
}

YString YHelpPageExporter::SaveCaptionItemImage(YControl& captioned, const YCaptionButton& item) const
{
    return screenshot ? images.SaveCaptionItemImage(captioned, item, *screenshot, YString()) : YString();
}

void YHelpPageExporter::Write(const YString& text)
{
    output.WriteText(text);
}

void YHelpPageExporter::WriteLine(const char* text)
{
    output.WriteLine(YString(text));
}
