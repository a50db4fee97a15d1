#pragma once

#include "editor/elements/YEditorElement.h"
#include "graphics/YFont.h"
#include "graphics/YImageLibrary.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"

#include "../graphics/FontFixture.h"
#include "ElementTestSupport.h"
#include "gui/ControlPaintSupport.h"

#include <memory>

// An editor control on the in-memory window layer with DejaVu Sans as the only system
// font, an image library and a description root for the elements under test, which
// paint into bitmaps through the software drawer.
struct ElementFixture : ControlPaintFixture
{
    static constexpr const char* Face = "DejaVu Sans";

    ElementFixture()
    {
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        YFont::ReScanSystemFonts();
        editor.SetSize(300, 200);
    }

    // Makes an element under the editor and loads it from a new "<control>".
    template <typename E, typename... Args>
    E& Make(const std::vector<std::pair<const char*, const char*>>& attributes, Args&&... args)
    {
        auto* element = new E(&editor, YString("element"), std::forward<Args>(args)...);
        element->Load(description.AddControl(attributes), &library);
        return *element;
    }
    // The element painted on black (the size of the element unless given).
    static YBitmap Painted(YControl& element, int32_t width = 0, int32_t height = 0)
    {
        YBitmap target;
        target.SetSize(width > 0 ? width : element.GetWidth(), height > 0 ? height : element.GetHeight());
        target.Fill(YColor::FromRGBA(0, 0, 0));
        YDrawerToYBitmap drawer(&target, &element, nullptr);
        element.Paint(drawer);
        return target;
    }
    // A black bitmap of the size and a drawer on it for reference paintings.
    struct Reference
    {
        Reference(int32_t width, int32_t height)
        {
            target.SetSize(width, height);
            target.Fill(YColor::FromRGBA(0, 0, 0));
        }
        YBitmap target;
        YDrawerToYBitmap drawer{&target, nullptr, nullptr};
    };
    // A font of the test face at a pixel height.
    static std::unique_ptr<YFont> MakeFont(double height)
    {
        auto font = std::make_unique<YFont>();
        YFontDescription description;
        description.faceName = YString(Face);
        description.height = height;
        font->SetFont(description);
        return font;
    }

    FontFolders fonts;
    YImageLibrary library;
    DescriptionFixture description;
    YControl editor{nullptr, YString("Editor")};
};

// The rows of a bitmap that hold any pixel other than black, as separate bands.
inline int32_t CountInkBands(const YBitmap& bitmap)
{
    int32_t bands = 0;
    bool inBand = false;
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
    {
        bool ink = false;
        for (int32_t x = 0; x < bitmap.GetWidth() && !ink; ++x)
            ink = bitmap.GetPixel(x, y) != YColor::FromRGBA(0, 0, 0);
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    return bands;
}
