#pragma once

#include "data/YFileStream.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"
#include "guidesc/YMarkupParagraph.h"
#include "guidesc/YMarkupSizedElement.h"
#include "guidesc/YMarkupTable.h"
#include "guidesc/YMarkupText.h"

#include "../graphics/FontFixture.h"
#include "../graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <string>

// A mark-up text parsed from a test's text, and a recording drawer over DejaVu Sans 14 px
// whose colours and metrics the test sets.
class MarkupFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
        StartFontLibrary();
        YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 14, 0);
        drawer.font = &font;
        drawer.colours[0] = YColor(0xFF101010);
        drawer.colours[1] = YColor(0xFF808080);
        drawer.colours[2] = YColor(0xFFC00000);
        drawer.colours[3] = YColor(0xFF00C000);
    }
    void TearDown() override
    {
        font.Clear();
        StopFontLibrary();
    }

    YMarkupText& Parse(const char* text)
    {
        markup = std::make_unique<YMarkupText>();
        markup->SetText(YString::FromUtf8(text));
        return *markup;
    }
    YMarkupContext Context() { return markup->MakeContext(drawer, 0, YColor(0)); }

    template <typename T>
    T& As(YMarkupElement& element)
    {
        T* typed = dynamic_cast<T*>(&element);
        EXPECT_TRUE(typed);
        return *typed;
    }
    YMarkupParagraph& ParagraphAt(int32_t index) { return As<YMarkupParagraph>(markup->GetElement(index)); }
    // The text, a table row, laid out 300 pixels wide.
    YMarkupTableRow& LaidOutRow(const char* text)
    {
        Parse(text);
        YMarkupContext context = Context();
        auto& row = As<YMarkupTableRow>(markup->GetElement(0));
        row.Layout(context, 300, 100);
        return row;
    }
    // The runs' texts joined with '|'.
    static std::string Runs(const YMarkupParagraph& paragraph)
    {
        std::string joined;
        for (const YMarkupRun& run : paragraph.runs)
            joined += (joined.empty() ? "" : "|") + run.text.ToUtf8();
        return joined;
    }

    YFont font;
    RecordingDrawer drawer{400, 300};
    std::unique_ptr<YMarkupText> markup;
};
