// Element descriptions come from outside (embedded, or any tree in preview): extreme and
// malformed values load with the element's message or not at all, and never crash a load
// or a paint.
#include "editor/elements/YCustomMenu.h"
#include "editor/elements/YCustomOrderControl.h"
#include "editor/elements/YCustomSlider.h"
#include "editor/elements/YCustomXYPad.h"

#include "core/YException.h"
#include "graphics/YFont.h"
#include "graphics/YImageLibrary.h"
#include "params/YListValue.h"
#include "params/YRangedValue.h"

#include "../graphics/FontFixture.h"
#include "ElementCanvas.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Attributes = std::vector<std::pair<const char*, const char*>>;

const char* const Items[] = {"One", "Two", "Three"};
const char* const* ItemTable = Items;

// Values that break careless arithmetic.
const char* const Extremes[] = {"2147483647", "-2147483648", "2147483647,2147483647", "-2147483648;-1", "nan",
                                "1e308", "-0", "", "12abc", ",,;;"};
const char* const Keys[] = {"size",  "border", "bgsmaller", "bgshift",   "bgcorner", "start",     "pos0",
                            "pos1",  "corner", "arrowx",    "arroww",    "arrowh",   "arrowwidth", "arrowheight",
                            "round", "count",  "resize",    "handlesize", "contentcorner", "resizebg", "fontshift"};

struct HostileDescriptions : ::testing::Test
{
    HostileDescriptions()
    {
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        YFont::ReScanSystemFonts();
        AddPicture(library, "pic", 20, 20, YColor::FromRGBA(200, 100, 50));
        list.SetItems(&ItemTable, 3);
    }
    // Loads and paints the element; a failed load must be a YException.
    void Exercise(YControl& element, YEditorElement& loader, const Attributes& attributes)
    {
        try
        {
            loader.Load(description.AddControl(attributes), &library);
        }
        catch (const YException&)
        {
            return;
        }
        for (const double zoom : {1.0, 3.0})
        {
            loader.GetZoom() = YZoomPair{zoom, zoom};
            element.SetSize(std::clamp(element.GetWidth(), -10, 200), std::clamp(element.GetHeight(), -10, 200));
            element.UpdateGeometry();
            ElementCanvas canvas(64, 64);
            if (element.Paint(canvas.drawer))
                element.PaintContents(canvas.drawer);
        }
    }
    FontFolders fonts;
    YImageLibrary library;
    DescriptionFixture description;
    YValueParameter value{YValueRef<double>(0.6), 0.0, 1.0};
    YValueParameter second{YValueRef<double>(0.2), 0.0, 1.0};
    YListValue list{YValueRef<int32_t>(1)};
};
} // namespace

TEST_F(HostileDescriptions, EveryElementSurvivesExtremeValues)
{
    int32_t loads = 0;
    for (const char* key : Keys)
        for (const char* text : Extremes)
        {
            SCOPED_TRACE(std::string(key) + "=" + text);
            Attributes attributes{{"image", "pic"},      {"imagebg", "pic"},  {"imagehighlight", "pic"},
                                  {"items", "A;B;C"},     {"size", "40,40"},   {"showarrows", "1"},
                                  {"arrowcolor", "FFFFFF"}, {"color", "FF0000FF"}, {"font", "DejaVu Sans"},
                                  {key, text}};
            YCustomSlider slider(nullptr, YString("slider"), &value, false);
            Exercise(slider, slider, attributes);
            YCustomMenu menu(nullptr, YString("menu"), &list, false);
            Exercise(menu, menu, attributes);
            YCustomXYPad pad(nullptr, YString("pad"), &value, &second);
            Exercise(pad, pad, attributes);
            YCustomOrderControl order(nullptr, YString("order"), &value);
            Exercise(order, order, attributes);
            attributes.erase(attributes.begin(), attributes.begin() + 3); // no pictures: text items
            YCustomOrderControl texts(nullptr, YString("texts"), &value);
            Exercise(texts, texts, attributes);
            ++loads;
        }
    EXPECT_EQ(loads, int32_t(std::size(Keys) * std::size(Extremes)));
}
