#include "editor/YPluginEditor.h"

#include "core/YBusyFlag.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "editor/YPluginPresetBrowser.h"
#include "editor/elements/YEditorElement.h"
#include "editor/elements/YElementAttributes.h"
#include "editors/YEditorCreators.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorize.h"
#include "graphics/YDrawer.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "graphics/YImageSet.h"
#include "gui/YControlFactory.h"
#include "guidesc/YControlStructure.h"
#include "params/YMultiParameter.h"
#include "params/YValueObject.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YPluginConfiguration.h"
#include "raster/YDrawerToYBitmap.h"
#include "raster/YSoftwareDrawing.h"
#include "styles/YTexturedStyle.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounded half to even and held to the 32-bit range: positions and sizes come from
// descriptions.
int32_t Round(double value)
{
    return ScaleLength(value, 1.0);
}

// The size of the set's last (largest) picture, which the editor's zoom refers to; (0, 0)
// for an empty set.
YPoint ReferenceSize(YImageSet* set)
{
    if (!set || set->GetCount() == 0)
        return YPoint{0, 0};
    return set->GetImage(set->GetCount() - 1)->GetSize();
}

// The plug-in's stored "GUI" index from the global configuration (0 without one).
int32_t ReadStoredGUIIndex(YAudioPlugin& plugin)
{
    if (!plugin.GetModule())
        return plugin.GetDocument()->GUIIndex;
    YDataNode configuration(YString("Configuration"));
    YPluginConfiguration::LoadGlobalConfiguration(configuration, *plugin.GetModule(), false, YString());
    return ReadIntAttribute(configuration, "GUI", 0);
}

void StoreGUIIndex(YAudioPlugin& plugin, int32_t index)
{
    if (!plugin.GetModule())
        return;
    YDataNode configuration(YString("Configuration"));
    YPluginConfiguration::LoadGlobalConfiguration(configuration, *plugin.GetModule(), false, YString());
    configuration.SetAttribute("GUI", YVariant(index));
    YPluginConfiguration::SaveGlobalConfiguration(configuration, *plugin.GetModule());
}

} // namespace

YPluginEditor::YPluginEditor(YControl* parent, const YString& identifier, YAudioPlugin& plugin, bool preview)
    : YPluginWindow(parent, identifier, plugin), preview(preview), background(std::make_unique<YImageSet>())
{
    // Whatever the editor's windows load from descriptions finds every element up to the
    // editors' layer, and the developer's click on a caption can dump the control structure.
    YControlFactory::InstallRegistration(&RegisterEditorCreators);
    YControlStructure::Install();
    SetCaptionType(0);
    if (!preview)
    {
        SwitchGUIRequested.Subscribe(this, &YPluginEditor::OnSwitchGUIRequested);
        ContextMenuRequested.Subscribe(this, &YPluginEditor::OnContextMenuRequested);
    }
}

YPluginEditor::~YPluginEditor()
{
    ClearContents();
}

void YPluginEditor::ClearContents()
{
    YAudioPlugin& owner = GetPlugin();
    for (int32_t k = 0; k < owner.GetMultiParameterCount(); ++k)
        owner.GetMultiParameter(k)->ClearGUI();
    presetBrowser.reset();
    placements.clear();
    leaderCandidate = nullptr;
}

YPoint YPluginEditor::GetReferenceSize() const
{
    return ReferenceSize(background.get());
}

double YPluginEditor::GetStyleZoom()
{
    if (auto* style = dynamic_cast<YTexturedStyle*>(GetStyle()))
        return style->GetStyleForWindow(*this)->GetScale();
    return GetScale();
}

void YPluginEditor::LoadGUI(YDataNode* node)
{
    // The plug-in's editor-loading flag, released on every way out of a load.
    YBusyFlag guard(GetPlugin().GetEditorLoadingFlag());
    if (!guard.Entered())
        return;
    LoadContents(node);
}

void YPluginEditor::LoadContents(YDataNode* node)
{
    YAudioPlugin& owner = GetPlugin();
    if (!owner.GetDocument())
        throw YException(YString(), YString("The plug-in has no description."), 0);
    YDataDocument& document = *owner.GetDocument();
    document.GUIIndex = ReadStoredGUIIndex(owner);

    YDataNode& root = node ? *node : document.Description;
    document.GUIIndex = ChooseGUIIndex(document.GUIIndex, ReadGUICount(root));
    YDataNode* found = FindGUIVariant(root, document.GUIIndex);
    YDataNode& variant = found ? *found : root;

    attributes.Load(variant);
    backgroundLayer.Clear();
    background = std::make_unique<YImageSet>();
    YImageLibrary* library = &YImageLibrary::GetGlobal();
    background->Load(attributes.background, library, YColorizeSettings(), YString());
    // Decodes the picture when its header gives no size: a broken one throws here.
    const YPoint reference = ReferenceSize(background.get());
    if (reference.x <= 0 || reference.y <= 0)
        throw YGUIMessages::MainImageMissing();
    ReadResizingBorderSize(root, resizeBorder);

    SetNoBackground(true);
    SetFlag(Flag::AutoSaveState, false);
    const bool firstLoad = zoom.x == 0.0;
    if (firstLoad)
        zoom.x = zoom.y = GetScaleFactor() * 0.5;

    for (YDataNode* control = variant.GetFirstSubItem(); control; control = control->GetNext())
        if (control->GetName().CompareNoCase(0, YString("control").View(), 0, 8) == 0)
            LoadElement(*control, library);
    leaderCandidate = nullptr;
    SortChildren();
    SetFirstSize(firstLoad);
}

void YPluginEditor::SetFirstSize(bool firstLoad)
{
    YAudioPlugin& owner = GetPlugin();
    if (!firstLoad || preview || !owner.IsEditorResizable())
        return;
    const YPoint reference = GetReferenceSize();
    const int32_t scaledWidth = Round(reference.x * zoom.x);
    const int32_t scaledHeight = Round(reference.y * zoom.y);
    int32_t newWidth = scaledWidth;
    int32_t newHeight = scaledHeight;
    if (owner.GetStoredEditorWidth() > 0)
    {
        int32_t screenWidth = 0, screenHeight = 0;
        GetScreenSize(screenWidth, screenHeight);
        newWidth = std::min(owner.GetStoredEditorWidth(), screenWidth);
        newHeight = std::min(owner.GetStoredEditorHeight(), screenHeight);
        ConstrainSize(newWidth, newHeight);
        owner.SetStoredEditorSize(newWidth, newHeight);
        const double styleZoom = GetStyleZoom();
        newWidth = Round(newWidth * styleZoom);
        newHeight = Round(newHeight * styleZoom);
    }
    SetFixedSize(newWidth, newHeight);
    SetFlag(Flag::ResizableX, true);
    SetFlag(Flag::ResizableY, true);
    SetMinimumSize(scaledWidth / 2, scaledHeight / 2);
}

void YPluginEditor::SwitchGUI()
{
    YAudioPlugin& owner = GetPlugin();
    YDataDocument& document = *owner.GetDocument();
    const int32_t previous = document.GUIIndex;
    const auto load = [&](int32_t index) {
        document.GUIIndex = index;
        StoreGUIIndex(owner, index);
        ClearContents();
        RemoveChildren(0);
        ownedValues.clear();
        aValue = bValue = nullptr;
        oversamplingValue = nullptr;
        LoadGUI(nullptr);
        UpdateLayout();
    };
    try
    {
        load(previous + 1);
    }
    catch (const YException&)
    {
        // A variant that cannot be shown leaves the one that could.
        load(previous);
        throw;
    }
}

YValueObject* YPluginEditor::Own(std::unique_ptr<YValueObject> value)
{
    ownedValues.push_back(std::move(value));
    return ownedValues.back().get();
}

// ---------------------------------------------------------------------------------------
// Geometry

void YPluginEditor::ConstrainSize(int32_t& newWidth, int32_t& newHeight)
{
    const YPoint reference = GetReferenceSize();
    if (reference.x <= 0 || reference.y <= 0)
        return;
    if (reference.x < reference.y)
        newWidth = int32_t(int64_t(reference.x) * newHeight / reference.y);
    else
        newHeight = int32_t(int64_t(newWidth) * reference.y / reference.x);
}

int32_t YPluginEditor::GetResizingBorderSize()
{
    return Round(resizeBorder * contentScale);
}

void YPluginEditor::UpdateStyle()
{
    YPluginWindow::UpdateStyle();
    if (preview)
    {
        zoom.x = zoom.y = GetScaleFactor() * 0.5;
        SetFixedSize(0, 0);
    }
}

void YPluginEditor::UpdateGeometry()
{
    YAudioPlugin& owner = GetPlugin();
    const double styleZoom = GetStyleZoom();
    if (styleZoom > 0)
        owner.SetStoredEditorSize(Round(GetWidth() * (1.0 / styleZoom)), Round(GetHeight() * (1.0 / styleZoom)));
    const YPoint reference = GetReferenceSize();
    int32_t contentWidth = GetWidth();
    int32_t contentHeight = GetHeight();
    if (preview)
    {
        if (reference.x <= 0 || reference.y <= 0)
            zoom.x = zoom.y = 1.0;
        else
        {
            if (GetWidth() > 0)
            {
                double s = double(GetWidth()) / reference.x;
                if (!attributes.allowEnlarging)
                    s = std::min(s, double(GetHeight()) / reference.y);
                zoom.x = zoom.y = s;
            }
            contentWidth = int32_t(reference.x * zoom.x);
            contentHeight = int32_t(reference.y * zoom.y);
            const int32_t windowHeight = attributes.height > 0 ? Round(attributes.height * zoom.y) : contentHeight;
            if (attributes.bottomStretch <= 0 && attributes.bottomColor.GetAlpha() == 0)
                SetFixedSize(contentWidth, windowHeight);
            SetMinimumSize(reference.x / 8, reference.y / 8);
        }
    }
    else if (!owner.IsEditorResizable())
    {
        contentWidth = Round(reference.x * zoom.x);
        contentHeight = Round(reference.y * zoom.y);
        SetFixedSize(contentWidth, contentHeight);
    }
    YPluginWindow::UpdateGeometry();

    int32_t dx = 0, dy = 0;
    if (preview)
    {
        const bool centring =
            attributes.bottomStretch == 0 &&
            (GetHeight() > contentHeight || (GetWidth() > contentWidth && !attributes.allowEnlarging));
        if (centring && attributes.allowCentering)
        {
            dx = std::max(0, (GetWidth() - contentWidth) / 2);
            dy = std::max(0, (GetHeight() - contentHeight) / 2);
        }
    }
    content = YRect{dx, dy, dx + contentWidth - 1, dy + contentHeight - 1};
    contentScale = reference.x > 0 ? double(contentWidth) / reference.x : 1.0;

    for (YElementPlacement& placement : placements)
    {
        if (!placement.element)
            continue;
        placement.element->SetPosition(ClampToInt32(int64_t(Round(placement.left * contentScale)) + content.left),
                                       ClampToInt32(int64_t(Round(placement.top * contentScale)) + content.top));
        placement.element->SetFixedSize(Round((double(placement.right) - placement.left + 1) * contentScale),
                                        Round((double(placement.bottom) - placement.top + 1) * contentScale));
        if (placement.zoom)
            placement.zoom->x = placement.zoom->y = contentScale;
    }
}

bool YPluginEditor::Paint(YDrawer& drawer)
{
    if (!CopiesBackgroundOverAll(drawer))
        return YPluginWindow::Paint(drawer);
    // The look's background would lie under the copied picture and never show.
    GetLook().UpdateColorInversion(*this);
    return true;
}

bool YPluginEditor::CopiesBackgroundOverAll(YDrawer& drawer)
{
    const YPoint reference = GetReferenceSize();
    if (reference.x <= 0 || reference.y <= 0 || !DrawsInSoftware(drawer) || content.left > 0 || content.top > 0 ||
        content.right < GetWidth() - 1 || content.bottom < GetHeight() - 1)
        return false;
    const YBitmap* picture = background->GetBitmapForSize(content.GetWidth(), false);
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return false;
    const PictureBands bands = GetPictureBands(*picture, content.GetWidth());
    return bands.upperHeight >= content.GetHeight() || bands.stretchRows > 0 || attributes.bottomColor.GetAlpha() != 0;
}

void YPluginEditor::ReleasePictures()
{
    backgroundLayer.Free();
    background->ReleasePictures();
    ReleaseElementPictures(*this);
}

void YPluginEditor::ReleaseElementPictures(YControl& control)
{
    for (YControl* child : control.GetChildren())
    {
        if (auto* element = dynamic_cast<YEditorElement*>(child))
            element->ReleasePictures();
        ReleaseElementPictures(*child);
    }
}

void YPluginEditor::PaintContents(YDrawer& drawer)
{
    const YRect whole{0, 0, GetWidth() - 1, GetHeight() - 1};
    const YPoint reference = GetReferenceSize();
    if (reference.x <= 0 || reference.y <= 0)
    {
        drawer.FillRectangle(whole, YColor::FromRGBA(0, 0, 0), YBlendMode::AlphaBlend);
        return;
    }
    bool filled = false;
    if (attributes.bottomColor.GetAlpha() != 0 && attributes.bottomStretch == 0 &&
        (content.GetWidth() < GetWidth() || content.GetHeight() < GetHeight()))
    {
        drawer.FillRectangle(whole, attributes.bottomColor, YBlendMode::AlphaBlend);
        filled = true;
    }
    YBitmap* picture = background->GetBitmapForSize(content.GetWidth(), false);
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    if (!DrawsInSoftware(drawer))
    {
        PaintPicture(drawer, *picture, content, filled);
        return;
    }
    if (picture->GetWidth() == content.GetWidth() && picture->GetHeight() == content.GetHeight())
    {
        // At the picture's own size every band is copied one to one: no layer is needed.
        backgroundLayer.Free();
        drawer.BitBlt(content, *picture, YPoint{0, 0}, 255, YBlendMode::Copy);
        return;
    }
    // The software drawer copies the picture resampled once for this size.
    const YBitmap& layer = backgroundLayer.Get(
        picture, content.GetWidth(), content.GetHeight(), filled ? 1 : 0, [&](YDrawer& layerDrawer) {
            return PaintPicture(layerDrawer, *picture, YRect{0, 0, content.GetWidth() - 1, content.GetHeight() - 1},
                                filled);
        });
    const YRect& painted = backgroundLayer.GetPainted();
    drawer.BitBlt(YRect{content.left + painted.left, content.top + painted.top, content.left + painted.right,
                        content.top + painted.bottom},
                  layer, YPoint{painted.left, painted.top}, 255, YBlendMode::Copy);
}

YPluginEditor::PictureBands YPluginEditor::GetPictureBands(const YBitmap& picture, int32_t width) const
{
    const YPoint reference = GetReferenceSize();
    // The description's rows of the reference picture, in this picture's rows: at least one,
    // at most all of them, whatever number the description gives.
    const int32_t stretchRows =
        attributes.bottomStretch == 0 || reference.y <= 0
            ? 0
            : int32_t(std::clamp<int64_t>(int64_t(attributes.bottomStretch) * picture.GetHeight() / reference.y, 1,
                                          picture.GetHeight()));
    const int32_t rows = picture.GetHeight() - stretchRows;
    return PictureBands{rows, stretchRows, int32_t(int64_t(rows) * width / picture.GetWidth())};
}

YRect YPluginEditor::PaintPicture(YDrawer& drawer, const YBitmap& picture, const YRect& area, bool filled)
{
    const YRect source{0, 0, picture.GetWidth() - 1, picture.GetHeight() - 1};
    if (filled)
    {
        drawer.StretchBlt(area, picture, source, 255, YBlendMode::Copy);
        return area;
    }
    const PictureBands bands = GetPictureBands(picture, area.GetWidth());
    drawer.StretchBlt(YRect{area.left, area.top, area.right, area.top + bands.upperHeight - 1}, picture,
                      YRect{0, 0, source.right, bands.rows - 1}, 255, YBlendMode::Copy);
    const int32_t restTop = area.top + bands.upperHeight;
    const YRect upper{area.left, area.top, area.right, std::min(area.bottom, restTop - 1)};
    if (restTop > area.bottom)
        return upper;
    const YRect rest{area.left, restTop, area.right, area.bottom};
    if (bands.stretchRows > 0)
        drawer.StretchBlt(rest, picture, YRect{0, bands.rows, source.right, source.bottom}, 255, YBlendMode::Copy);
    else if (attributes.bottomColor.GetAlpha() != 0)
        drawer.FillRectangle(rest, attributes.bottomColor, YBlendMode::Copy);
    else
        return upper;
    return area;
}
