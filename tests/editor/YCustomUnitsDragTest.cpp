#include "editor/elements/YCustomUnits.h"

#include "params/YNumericParameter.h"

#include "../graphics/FontFixture.h"
#include "ElementTestSupport.h"
#include "controls/DragValueTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlEventType;

// The font library outlives the window and the elements' fonts.
struct FontsFirst
{
    FontFolders fonts;
};

// A units element of 100 x 24 at (10, 10) in a shown window, bound to a level of -12 to
// 12 dB at -6 dB, whose template drops the units.
struct UnitsDrag : FontsFirst, DragFixture
{
    void SetUp() override
    {
        DragFixture::SetUp();
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        YFont::ReScanSystemFonts();
        level.GetValue().SetFormat(YString(YValueParameter::DecibelFormat));
        units = &AddControl<YCustomUnits>(YRect{10, 10, 109, 33}, "1", level);
        SetAttributes(element, {{"size", "100,24"}, {"font", "DejaVu Sans"}, {"removeunits", "1"}});
        units->Load(element, nullptr);
        Show();
        units->SetFocus();
        changes.changes = 0;
    }

    YDoubleParameter<> level{-6.0, -12.0, 12.0};
    YDataNode element{YString("control")};
    YCustomUnits* units = nullptr;
};
} // namespace

TEST_F(UnitsDrag, DraggingUpRaisesTheValueThroughItsValueObjectAndTheTextKeepsFollowingIt)
{
    EXPECT_EQ(units->GetValueObject(), level.GetValueObject());
    SendAtControl(*units, Type::LeftButtonDown, 20, 12);
    SendAtControl(*units, Type::MouseMove, 20, 2);
    SendAtControl(*units, Type::LeftButtonUp, 20, 2);
    EXPECT_GT(level.GetValue().GetValue(), -6.0);
    EXPECT_GT(changes.changes, 0);
    EXPECT_FALSE(units->IsDragging());
    const YString shown = units->GetFontTemplate().FormatText(level.GetValueText());
    EXPECT_EQ(shown.ToUtf8().find("dB"), std::string::npos);
    EXPECT_NE(shown.ToUtf8(), "-6.00");
}
