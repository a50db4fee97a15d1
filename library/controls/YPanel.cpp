/*
 * Builds a container that takes no tab stop and ignores focus changes when painting, its look and
 * help handling chosen by framed.
 */
#include "controls/YPanel.h"

namespace
{
constexpr int32_t EmptyLook = 0;
constexpr int32_t PanelLook = 3;
} // namespace

YPanel::YPanel(YControl* parent, const YString& identifier, bool framed) : YControl(parent, identifier)
{
    SetFlag(Flag::TabStop, false);
    SetRepaintOnFocusChange(false);
    SetControlType(framed ? PanelLook : EmptyLook);
    if (!framed)
    {
        SetFlag(Flag::UseParentHelp, true);
        SetFlag(Flag::HelpExport, true);
    }
}
