#include "styles/YStyle.h"

#include "core/YException.h"
#include "core/YStringArray.h"
#include "data/YFile.h"
#include "data/YGlobals.h"
#include "data/YResourceLibrary.h"
#include "graphics/YColorHSV.h"
#include "gui/YControl.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* StyleFileExtension = "ystyle";
} // namespace

YStyle::YStyle()
{
    std::fill(std::begin(mainColors), std::end(mainColors), DefaultMainColor);
    std::fill(std::begin(userMainColors), std::end(userMainColors), DefaultMainColor);
}

YStyle::~YStyle() = default;

// ---------------------------------------------------------------------------------------
// The resource library

YResourceLibrary& YStyle::CheckResourcesLoaded() const
{
    YResourceLibrary* const library = GetResourceLibrary();
    if (!library)
        throw YException(YString::Literal("Style resources have not been loaded."));
    return *library;
}

void YStyle::LoadResourceLibrary(YStream& stream)
{
    // A damaged stream must not cost the style the library it works with.
    auto loaded = std::make_unique<YResourceLibrary>();
    loaded->Load(stream);
    YStyleBase::AttachResourceLibrary(std::move(loaded));
    resourcesAttached = 0;
}

void YStyle::AttachResourceLibrary(std::unique_ptr<YResourceLibrary> library)
{
    YStyleBase::AttachResourceLibrary(std::move(library));
    resourcesAttached = 1;
}

void YStyle::SaveResourceLibrary(YStream& stream) const
{
    CheckResourcesLoaded().Save(stream);
}

void YStyle::LoadBuiltInResources()
{
    try
    {
        YResourceItem& item = YGlobals::Get().GetResourceLibrary().GetResource(YString::Literal("ystyle"));
        LoadResourceLibrary(*item.OpenStream());
    }
    catch (const YException&)
    {
        const YDataNode noSettings;
        ApplySettings(noSettings);
    }
}

// ---------------------------------------------------------------------------------------
// The style folder

YString YStyle::GetStyleFolder()
{
    if (!GetStyleFolderOverride().IsEmpty())
        return GetStyleFolderOverride();
    if (const YWindowsModule* owner = GetModule())
    {
        const YString folder = YFile::GetParentPath(owner->GetFilePath());
        if (!folder.IsEmpty())
            return folder;
    }
    return YStyleBase::GetStyleFolder();
}

void YStyle::GetStyleNames(YStringArray& names)
{
    YStringArray files;
    YFile::GetFileList(false, true, YString(), GetStyleFolder(), false, files, nullptr, nullptr);
    YStringArray styleFiles;
    for (int32_t i = 0; i < files.GetCount(); ++i)
        if (YFile::GetExtension(files[i]) == StyleFileExtension && YFile::IsFile(files[i]))
            styleFiles.Add(files[i]);
    styleFiles.SortNoCase();
    for (int32_t i = 0; i < styleFiles.GetCount(); ++i)
        names.Add(YFile::GetFileNameWithoutExtension(styleFiles[i]));
}

YString YStyle::FindListedStyleName(const YString& name)
{
    if (name.IsEmpty())
        return YString();
    YStringArray names;
    GetStyleNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        if (CompareNoCase(names[i], name, INT32_MAX) == 0)
            return names[i];
    return YString();
}

// ---------------------------------------------------------------------------------------
// Loading

void YStyle::LoadResources(YWindowsModule& owner)
{
    YStyleBase::LoadResources(owner);
    if (!GetResourceLibrary())
        LoadBuiltInResources();
    YResourceLibrary& root = CheckResourcesLoaded();
    const auto readFlag = [&](const YHashedString& key) -> uint8_t {
        const YDataNode::Attribute* entry = root.GetAttributes().Find(key);
        return entry && entry->Value.ToInt() != 0 ? 1 : 0;
    };
    invertColors = readFlag(YStyleSettingsKeys::InvertColors);
    enableUpperCase = readFlag(YStyleSettingsKeys::EnableUpperCase);
    ReadMainColors(root, userMainColors);
    for (int32_t i = 0; i < MainColorCount; ++i)
        mainColors[i] = invertColors ? InvertColorValue(userMainColors[i]) : userMainColors[i];
    const YDataNode::Attribute* resizeEntry = root.GetAttributes().Find(YStyleSettingsKeys::Resize);
    resize = resizeEntry ? resizeEntry->Value.ToDouble() : 1.0;
    // Also NaN and infinities: a size factor the GUI could not be drawn at.
    if (!(resize >= 0.1 && std::isfinite(resize)))
        resize = 1.0;
    zoom = resize * GetSystemScale();

    YStyleResourceSettings settings;
    settings.zoom = zoom;
    std::copy(std::begin(mainColors), std::end(mainColors), settings.mainColors);
    settings.enableUpperCase = enableUpperCase != 0;
    resources.Load(root, root, settings);
}

double YStyle::GetSystemScale() const
{
    const YWindows* windows = YWindows::GetGlobal();
    YWin32WindowSystem* system = windows ? windows->GetWindowSystem() : nullptr;
    return system ? system->GetScale(nullptr) : 1.0;
}

// ---------------------------------------------------------------------------------------
// Scaling and colours

int32_t YStyle::ScaleX(int32_t value)
{
    return YStyleMetrics::Scale(value, zoom);
}

int32_t YStyle::ScaleY(int32_t value)
{
    return YStyleMetrics::Scale(value, zoom);
}

YAlphaMask* YStyle::GetStdBitmap(int32_t index, YControl* /*context*/, uint8_t /*state*/)
{
    return resources.GetStdBitmap(index);
}

YBitmap* YStyle::GetStyleBitmap(int32_t index, YControl* /*context*/, uint8_t /*state*/)
{
    return resources.GetStyleBitmap(index);
}

YFont* YStyle::GetStdFont(int32_t index, YControl* context, uint8_t /*state*/)
{
    if (index == -1)
        index = context ? context->GetFontIndex() : 0;
    return resources.GetStdFont(index, context ? context->HasUpperCaseText() : true);
}

YCursorImage* YStyle::GetCursorImage(int32_t kind, YControl* /*context*/, uint8_t /*state*/)
{
    return resources.GetCursorImage(kind);
}

YColor YStyle::GetStdColor(int32_t index, YControl* context, uint8_t state)
{
    return context ? resources.GetStdColor(index, IsContentInverted(*context, state), state)
                   : resources.GetStdColor(index);
}

YColor YStyle::AdjustColor(YColor colour, YControl* context, uint8_t state)
{
    return resources.AdjustColor(colour, context && IsContentInverted(*context, state), state);
}

namespace
{
// The amount that stands for the style's metric.
constexpr int32_t MetricAmount = -1;
} // namespace

YColor YStyle::GetValueButtonColor(YControl& control, uint8_t state)
{
    return resources.GetValueButtonColor(GetStdColor(1, &control, state), MetricAmount, control.GetColorize(),
                                         MetricAmount);
}

YColor YStyle::GetSelectionColor(YControl& control, uint8_t state)
{
    return resources.GetSelectionColor(GetStdColor(1, &control, state), MetricAmount, control.GetColorize(),
                                       MetricAmount);
}

YColor YStyle::GetBarMeterColor(YControl& control)
{
    uint8_t state = 0;
    control.GetDrawState(state);
    return resources.GetBarMeterColor(GetStdColor(1, &control, state));
}

uint8_t YStyle::GetTextShadowAlpha(YControl* control)
{
    return control ? resources.GetTextShadowAlpha(control->GetControlType()) : 0;
}

void YStyle::InitStandardMasks(YAlphaMask (&masks)[StandardIconCount])
{
    for (YAlphaMask& mask : masks)
    {
        mask.SetSize(0, 0);
        mask.SetClipRect(YRect{0, 0, -1, -1});
        for (int32_t slot = 0; slot < YAlphaMask::AttachmentSlotCount; ++slot)
            mask.ResetAttachment(slot);
    }
}
