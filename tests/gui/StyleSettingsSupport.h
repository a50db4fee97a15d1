#pragma once

#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "gui/YControl.h"
#include "gui/YWindowsModule.h"
#include "styles/YPlainStyle.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// What the settings styles of one test were asked and told, and the failures it scripts.
struct StyleScript
{
    struct Loaded
    {
        double zoom;
        std::string style;
        bool operator==(const Loaded& other) const { return zoom == other.zoom && style == other.style; }
    };

    int made = 0;
    int deleted = 0;
    int resourceLoads = 0;
    bool loadFails = false;
    bool resourcesFail = false;
    // Every successful Load: the zoom and the style name it took.
    std::vector<Loaded> loads;
};

inline void PrintTo(const StyleScript::Loaded& loaded, std::ostream* out)
{
    *out << "(" << loaded.zoom << ", \"" << loaded.style << "\")";
}

// A style that follows its settings as the built-in one does: "Resize" zooms its lengths,
// its metrics with them, so that a window's minimum size follows the zoom; "Style" and
// "SetDefaultColors" are kept with the rest of the settings. It copies itself (Clone) and
// fails when the script says so.
class SettingsStyle : public YPlainStyle
{
public:
    // The script of the running test; the factory's styles report to it.
    static inline StyleScript* script = nullptr;
    static YStyleInterface* Make() { return new SettingsStyle(); }

    SettingsStyle() { ++script->made; }
    ~SettingsStyle() override { ++script->deleted; }

    void ApplySettings(const YDataNode& settings) override
    {
        if (script->loadFails)
            throw YException(YString("The style settings are broken."));
        YPlainStyle::ApplySettings(settings);
        const YDataNode::Attribute* resize = settings.GetAttributes().Find(YHashedString("Resize"));
        const double asked = resize ? resize->Value.ToDouble() : 1.0;
        zoom = std::isfinite(asked) && asked > 0 ? std::clamp(asked, 0.01, 100.0) : 1.0;
        script->loads.push_back({asked, settings.GetAttributeText(YHashedString("Style"), YString()).ToUtf8()});
    }
    void LoadResources(YWindowsModule& module) override
    {
        if (script->resourcesFail)
            throw YException(YString("The style's fonts are missing."));
        YPlainStyle::LoadResources(module);
        ++script->resourceLoads;
    }
    YStyleInterface* Clone() override { return new SettingsStyle(); }

    int32_t GetMetric(int32_t /*index*/) override { return Zoomed(4); }
    int32_t ScaleX(int32_t value) override { return Zoomed(value); }
    int32_t ScaleY(int32_t value) override { return Zoomed(value); }
    double GetZoom() override { return zoom; }

    std::string Setting(const char* key) const
    {
        return GetSettings().GetAttributeText(YHashedString(key), YString()).ToUtf8();
    }
    bool IsSwitchedOn(const char* key) const
    {
        const YDataNode::Attribute* entry = GetSettings().GetAttributes().Find(YHashedString(key));
        return entry && entry->Value.ToBool();
    }

private:
    int32_t Zoomed(int32_t value) const
    {
        return int32_t(std::clamp(std::round(value * zoom), -2147483648.0, 2147483647.0));
    }

    double zoom = 1.0;
};

// Makes the module factory's styles SettingsStyles reporting to a fresh script, for the
// object's life.
class SettingsStyleFactory
{
public:
    SettingsStyleFactory()
    {
        SettingsStyle::script = &script;
        YWindowsModule::SetStyleFactory(&SettingsStyle::Make);
    }
    ~SettingsStyleFactory() { YWindowsModule::SetStyleFactory(nullptr); }
    SettingsStyleFactory(const SettingsStyleFactory&) = delete;
    SettingsStyleFactory& operator=(const SettingsStyleFactory&) = delete;

    StyleScript script;
};

// A window of the module whose content is a size of the style's lengths: its minimum size
// follows the style's zoom.
class ZoomedWindow : public YControl
{
public:
    ZoomedWindow(YWindowsModule& module, int32_t contentWidth, int32_t contentHeight)
        : YControl(module.GetDesktopControl(), YString("Zoomed")), contentWidth(contentWidth),
          contentHeight(contentHeight)
    {
    }
    void GetContentExtent(int32_t& width, int32_t& height) override
    {
        width = GetLook().ScaleX(contentWidth);
        height = GetLook().ScaleY(contentHeight);
    }

private:
    int32_t contentWidth;
    int32_t contentHeight;
};

// A settings node with text attributes.
inline void SetTexts(YDataNode& node, std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    for (const auto& [key, value] : attributes)
        node.SetAttribute(YHashedString(key), YVariant(YString(value)));
}

inline void WriteTextFile(const YString& path, const std::string& contents)
{
    const std::filesystem::path file(path.ToUtf8());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
}

// The settings file's tree; an empty node named "missing" when there is no file.
inline void ReadSettingsFile(const YString& path, YDataNode& settings)
{
    if (std::filesystem::exists(path.ToUtf8()))
        settings.LoadFromFile(path);
    else
        settings.SetName(YString("missing"));
}
