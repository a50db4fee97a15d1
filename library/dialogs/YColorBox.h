#pragma once

#include "controls/YButton.h"
#include "graphics/YColor.h"
#include "gui/YValueBinding.h"

// A small button that shows a colour: a swatch of the colour editor, or (opening the
// editor) the colour button of GUI descriptions ("colorselectbutton") and of the style's
// colour settings. The colour is bound: the box's own storage (opaque white at first) or
// an outside colour. The opening form previews every change of the editor in the box and
// keeps the colour on "Ok", takes the old one back on any other end.
class YColorBox : public YButton
{
public:
    static constexpr YColor OwnStart = YColor(0xFFFFFFFFu);
    static constexpr int32_t OutlineInset = 4;
    static constexpr int32_t FillInset = 5;

    YColorBox(YControl* parent, const YString& identifier, const YValueBinding<YColor>& colour, bool opensEditor);

    YColor GetColor() const { return colour.Get(); }
    // Stores the colour (the binding's flag set) and repaints when it changed.
    void SetColor(YColor newColour);
    bool OpensEditor() const { return opensEditor; }

    // The modal editor titled "Select a color" over the box's window, on the box's
    // colour, previewing into the box; "Ok" keeps the last colour, any other end restores
    // the one the box had. The box posts OnChange after every preview and at the end.
    void OpenEditor();

    // The button's click, then the editor in the opening form.
    void Click(int32_t pointX, int32_t pointY) override;
    // The button's attributes, then "color" (eight hexadecimal digits: red, green, blue,
    // alpha; fewer: opaque).
    void LoadProperties(const YDataNode& element) override;
    // 32 x 16, scaled by the style.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // An outline 4 pixels in, in the style's colour 1, filled from 5 pixels in with the
    // colour at that colour's alpha.
    void PaintContents(YDrawer& drawer) override;
    // The control's state and "color".
    bool StoreState(YDataNode& node) override;
    // The control's state, then "color" (the current colour without one).
    void LoadState(YDataNode& node) override;

private:
    // A delivered change of the open editor: its colour previews in the box.
    void OnEditorChange(YControlEventArgs& args);
    void PostChange();

    YValueBinding<YColor> colour;
    bool opensEditor;
};
