#pragma once

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YResourceLibrary.h"
#include "gui/YWindowsModule.h"
#include "styles/YStyle.h"

#include "graphics/FontFixture.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

// A style with fixed looks: every captioned look has the same caption (its height, plus the
// top border without the window frame), every look the same outer and inner borders; its
// metrics and the display scale are what the test sets.
class BaseTestStyle : public YStyle
{
public:
    void GetInfo(YStyleInfo& info) override
    {
        info.ClassName = YString("BaseTestStyle");
        info.Description = YString("fixed looks for tests");
    }
    int32_t GetCaptionHeight(int32_t /*look*/, int32_t captionType, bool windowFrame) override
    {
        return captionType == 0 ? 0 : captionHeight + (windowFrame ? 0 : topBorder);
    }
    YPoint GetElementBorders(int32_t /*look*/, bool inner) override { return inner ? innerBorder : outerBorder; }
    int32_t GetMetric(int32_t index) override
    {
        const auto found = metrics.find(index);
        return found == metrics.end() ? 0 : found->second;
    }

    int32_t captionHeight = 20;
    int32_t topBorder = 4;
    YPoint outerBorder{2, 3};
    YPoint innerBorder{5, 6};
    std::map<int32_t, int32_t> metrics;
    double systemScale = 1.0;

protected:
    double GetSystemScale() const override { return systemScale; }
};

// DejaVu Sans as the only font of the system, for styles that load their resources.
class StyleFonts
{
public:
    StyleFonts() { folders.Copy(DejaVuFiles::Get().sans, "system"); }

private:
    FontFolders folders;
};

// A style document: a resource library whose root carries the text attributes, with
// fonts that all name DejaVu Sans.
inline std::unique_ptr<YResourceLibrary> MakeStyleLibrary(
    std::initializer_list<std::pair<const char*, const char*>> rootAttributes = {})
{
    auto library = std::make_unique<YResourceLibrary>();
    library->SetName(YString("ystyle"));
    for (const auto& [key, value] : rootAttributes)
        library->SetAttribute(YHashedString(key), YVariant(YString(value)));
    YDataNode& fonts = *library->AddSubItem(YString("fonts"));
    for (const char* name : {"normal", "bold", "italic", "small", "large1", "large2", "large3"})
        fonts.AddSubItem(YString(name))->AddSubItem(YString("face"))->SetAttribute(YHashedString("name"),
                                                                                 YVariant(YString("DejaVu Sans")));
    return library;
}

// A node with text attributes.
inline void SetTexts(YDataNode& node, std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    for (const auto& [key, value] : attributes)
        node.SetAttribute(YHashedString(key), YVariant(YString(value)));
}
