#include "guidesc/YMarkupText.h"

#include "data/YFileStream.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"

#include "../graphics/FontFixture.h"
#include "../graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{
// A drawer that records the texts of a paint, over DejaVu Sans at 14 px.
class MarkupClone : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
        StartFontLibrary();
        YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 14, 0);
        drawer.font = &font;
    }
    void TearDown() override
    {
        font.Clear();
        StopFontLibrary();
    }

    // The texts that painting the element writes, one line per call.
    std::vector<std::string> PaintedTexts(const YMarkupElement& element)
    {
        drawer.Take();
        element.Paint(drawer, YRect{0, 0, 399, 99}, 0, YColor(0xFF000000));
        std::vector<std::string> texts;
        for (const std::string& call : drawer.Take())
            if (call.rfind("AlignedTextOut", 0) == 0)
                texts.push_back(call.substr(call.find(' ', call.find(' ') + 1) + 1));
        return texts;
    }

    YFont font;
    RecordingDrawer drawer{400, 100};
};

const char* const Paragraph = "Sets the gain of the input stage";
} // namespace

TEST_F(MarkupClone, AnElementCloneIsANewElementOfTheSameClassWithTheSameFields)
{
    for (bool singleLine : {false, true})
    {
        SCOPED_TRACE(singleLine);
        const YMarkupElement source(YString(Paragraph), singleLine);
        const std::unique_ptr<YMarkupElement> clone = source.Clone();
        ASSERT_TRUE(clone);
        EXPECT_NE(clone.get(), &source);
        const YMarkupElement& copied = *clone;
        EXPECT_EQ(typeid(copied), typeid(YMarkupElement));
        EXPECT_EQ(clone->CanWrap(), !singleLine);
        EXPECT_EQ(PaintedTexts(*clone), PaintedTexts(source));
        EXPECT_EQ(PaintedTexts(*clone).at(0).rfind(Paragraph, 0), 0u);
    }
}

TEST_F(MarkupClone, ChangingOrDeletingTheSourceLeavesTheCloneIntact)
{
    auto source = std::make_unique<YMarkupElement>(YString(Paragraph), false);
    source->Layout(drawer, 0, 400);
    const int32_t oneLine = source->GetHeight();
    ASSERT_GT(oneLine, 0);
    const std::unique_ptr<YMarkupElement> clone = source->Clone();
    EXPECT_EQ(clone->GetHeight(), oneLine); // the laid-out height is a field too

    // Laid out narrowly, the clone wraps; the source keeps its own height.
    clone->Layout(drawer, 0, 60);
    EXPECT_GT(clone->GetHeight(), oneLine);
    EXPECT_EQ(source->GetHeight(), oneLine);
    source->Layout(drawer, 0, 30);
    EXPECT_NE(source->GetHeight(), clone->GetHeight());

    const std::vector<std::string> before = PaintedTexts(*clone);
    source.reset();
    EXPECT_EQ(PaintedTexts(*clone), before);
}

TEST_F(MarkupClone, AMarkupTextCopiesEachElementThroughItsClone)
{
    YMarkupText source;
    source.SetText(YString("one\ntwo"));
    const std::unique_ptr<YItemMarkup> copy = source.Clone();
    auto* clone = dynamic_cast<YMarkupText*>(copy.get());
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->GetElementCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NE(&clone->GetElement(i), &source.GetElement(i));

    clone->GetElement(0).Layout(drawer, 0, 400);
    EXPECT_EQ(source.GetElement(0).GetHeight(), 0);
    source.SetText(YString("three"));
    ASSERT_EQ(clone->GetElementCount(), 2);
    EXPECT_EQ(PaintedTexts(clone->GetElement(1)).at(0).rfind("two", 0), 0u);
}
