#include "presets/YPresetManager.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YSharedRandom.h"
#include "core/YStringArray.h"
#include "core/YStringCompare.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "data/YPresetMarks.h"
#include "graphics/YControlInterface.h"
#include "params/YPresetable.h"
#include "presets/YPresetDatabase.h"

#include <utility>
#include <vector>

namespace
{
constexpr YHashedString NameKey = YHashedString::Constant("name");
constexpr YHashedString CompressedKey = YHashedString::Constant("compressed");

// Sets or clears mark on a tree's root and puts the root's flags back when it ends.
class RootMarkScope
{
public:
    RootMarkScope(YDataNode& tree, uint8_t mark, bool on) : root(*tree.GetRoot()), saved(root.GetFlags())
    {
        root.SetFlags(on ? uint8_t(saved | mark) : uint8_t(saved & ~mark));
    }
    ~RootMarkScope() { root.SetFlags(saved); }
    RootMarkScope(const RootMarkScope&) = delete;
    RootMarkScope& operator=(const RootMarkScope&) = delete;

private:
    YDataNode& root;
    uint8_t saved;
};

void MarkAsPresets(YDataNode& root) { root.SetFlags(uint8_t(root.GetFlags() | PresetMark)); }
}

YPresetManager::YPresetManager() : nameCaption(YString::Literal("Presets")) {}

YPresetManager::~YPresetManager()
{
    DeletePresetWindow();
    YControlEventArgs none;
    ForgetPresetBar(none);
    RemoveFromAllEvents();
}

namespace
{
YPresetManager::WindowOpener windowOpener = nullptr;
}

YPresetManager::WindowOpener YPresetManager::SetWindowOpener(WindowOpener opener)
{
    return std::exchange(windowOpener, opener);
}

void YPresetManager::OpenPresetWindow(YControl* editor, bool modeless)
{
    if (windowOpener)
        windowOpener(*this, editor, modeless);
}

void YPresetManager::SetPresetWindow(std::unique_ptr<YControlInterface> window)
{
    // The old window's destructor calls ForgetPresetWindow, which must not see it held.
    std::unique_ptr<YControlInterface> old = std::exchange(presetWindow, std::move(window));
    old.reset();
}

void YPresetManager::DeletePresetWindow() { SetPresetWindow(nullptr); }

void YPresetManager::ForgetPresetWindow(const YControlInterface* window)
{
    if (window && presetWindow.get() == window)
        (void)presetWindow.release();
}

void YPresetManager::SetTarget(YPresetable* newTarget, const YString& type, YControlInterface* newContext,
                               const YString& path)
{
    target = newTarget;
    context = newContext;
    if (CompareNoCase(type, presetType) == 0 && CompareNoCase(path, presetFilePath) == 0)
        return;
    // The window shows the database of the former type.
    DeletePresetWindow();
    presets.Clear();
    presets.SetName(YString());
    loadedStamp = YPresetFileStamp();
    loadedFileUnread = false;
    presetType = type;
    presetFilePath = path;
}

YString YPresetManager::GetPresetFileName() const
{
    if (presetFilePath.IsEmpty())
        return presetType + YString::Literal(".presets");
    return YFile::GetFileName(presetFilePath);
}

YString YPresetManager::GetPresetFilePath(bool global) const
{
    if (!presetFilePath.IsEmpty())
        return presetFilePath;
    return global ? YModule::GetDataPath_File_Global(GetPresetFileName())
                  : YModule::GetDataPath_File_User(GetPresetFileName(), false);
}

YString YPresetManager::GetLegacyFileName() const { return presetType + YString::Literal("presets.xml"); }

YString YPresetManager::GetLegacyFilePath() const
{
    if (!presetFilePath.IsEmpty())
        return YString();
    return YModule::GetDataPath_File_User(GetLegacyFileName(), false);
}

void YPresetManager::LoadPresetFile(YDataNode& tree, const YString& path)
{
    YDataNode loaded;
    loaded.LoadFromFile(path, FileBounds);
    int32_t count = 0;
    std::vector<const YDataNode*> pending{&loaded};
    while (!pending.empty())
    {
        const YDataNode* node = pending.back();
        pending.pop_back();
        if (IsPresetElement(*node) && ++count > MaxPresetCount)
            throw YException(YString(),
                             YFormat("The preset file \"{0}\" holds more than {1} presets, more than a preset "
                                     "folder file may hold. It has not been loaded.")
                                 .InsertArg(YFile::GetDisplayPath(path))
                                 .ArgInt(MaxPresetCount)
                                 .GetText(),
                             YErrorStream);
        for (const YDataNode* item = node->GetFirstSubItem(); item; item = item->GetNext())
            pending.push_back(item);
    }
    tree.TakeContents(loaded);
}

void YPresetManager::LoadFile(const YString& path)
{
    LoadPresetFile(presets, path);
    if (NormalisePresetDatabase(presets) == 0)
        return;
    try
    {
        presets.SaveToFile(path, false);
    }
    catch (const YException&)
    {
        // The packed tree is still current in memory; the next save writes it.
    }
}

void YPresetManager::LoadXML()
{
    if (!IsConfigured())
        return;
    loadedPath = GetPresetFilePath(false);
    const bool cached = presets.GetAttributeCount() > 0 || presets.GetSubItemCount() > 0;
    if (cached && YPresetFileStamp::Of(loadedPath) == loadedStamp)
        return;
    presets.Clear();
    presets.SetName(presetType + YString::Literal("presets"));
    MarkAsPresets(presets);
    loadedFileUnread = false;
    try
    {
        LoadFile(loadedPath);
    }
    catch (const YException& failure)
    {
        if (YFile::Exists(loadedPath))
        {
            // Kept out of the cache; the file itself is saved aside before any save.
            ReportSwallowedException("YPresetManager::LoadXML", failure);
            loadedFileUnread = true;
        }
        else
        {
            try
            {
                const YString legacy = GetLegacyFilePath();
                if (legacy.IsEmpty())
                    throw YException(YString(), YString::Literal("No legacy preset file."), 0);
                LoadPresetFile(presets, legacy);
            }
            catch (const YException&)
            {
                const YString global = GetPresetFilePath(true);
                if (YFile::IsFile(global))
                    LoadPresetFile(presets, global);
            }
        }
    }
    MarkAsPresets(presets);
    RememberFileStamp();
}

void YPresetManager::ReloadXML()
{
    if (!IsConfigured())
        return;
    loadedPath = GetPresetFilePath(false);
    presets.Clear();
    presets.SetName(presetType + YString::Literal("presets"));
    loadedFileUnread = false;
    try
    {
        LoadFile(loadedPath);
    }
    catch (const YException& failure)
    {
        loadedFileUnread = YFile::Exists(loadedPath);
        if (loadedFileUnread)
            ReportSwallowedException("YPresetManager::ReloadXML", failure);
    }
    MarkAsPresets(presets);
    RememberFileStamp();
}

void YPresetManager::SaveXML()
{
    if (!IsConfigured())
        return;
    MarkAsPresets(presets);
    NormalisePresetDatabase(presets);
    if (loadedFileUnread && YFile::Exists(loadedPath))
    {
        YString aside = loadedPath + YString::Literal(".unreadable");
        for (int32_t n = 2; YFile::Exists(aside); ++n)
            aside = loadedPath + YString::Literal(".unreadable") + YString::FromInt(n);
        // Moved, not copied: the save replaces the file in any case, and the file may be
        // anything that reads without end (a link into the proc file system).
        YFile::RenameFile(loadedPath, aside);
    }
    presets.SaveToFile(loadedPath, false);
    loadedFileUnread = false;
    RememberFileStamp();
}

void YPresetManager::RememberFileStamp()
{
    if (IsConfigured())
        loadedStamp = YPresetFileStamp::Of(loadedPath);
}

bool YPresetManager::ApplyPreset(YDataNode& preset, YControl* parent)
{
    if (!IsConfigured() || !target)
        return false;
    YDataNode unpacked;
    YDataNode* tree = &preset;
    if (preset.HasAttribute(CompressedKey))
    {
        UnpackPreset(preset, unpacked);
        CopySharedAttributes(preset, unpacked);
        tree = &unpacked;
    }
    bool ok = false;
    {
        RootMarkScope mark(*tree, PresetMark, true);
        try
        {
            ok = target->LoadPreset(*tree, parent);
        }
        catch (const YException&)
        {
            ok = false;
        }
    }
    if (ok)
        AnnouncePresetLoaded();
    return ok;
}

template <class Chooser>
bool YPresetManager::LoadListedPreset(YControl* parent, Chooser&& choose)
{
    if (!IsConfigured())
        return false;
    LoadXML();
    std::vector<YDataNode*> list;
    CollectPresets(presets, true, list);
    if (list.empty())
        return false;
    YDataNode& chosen = *list[choose(list)];
    ApplyPreset(chosen, parent);
    SetCurrent(chosen, list);
    UpdatePresetNameButton();
    return true;
}

bool YPresetManager::LoadRelativePreset(YControl* parent, int32_t delta)
{
    return LoadListedPreset(parent, [&](const std::vector<YDataNode*>& list) {
        const int64_t count = int64_t(list.size());
        int64_t i = int64_t(delta) + FindPresetIndex(presets, list, GetCurrentPreset().Identifier);
        if (i < 0)
        {
            i += 100 * count;
            if (i <= 0)
                i = 0;
        }
        return size_t(i % count);
    });
}

bool YPresetManager::LoadRandomPreset(YControl* parent)
{
    const bool loaded = LoadListedPreset(parent, [&](const std::vector<YDataNode*>& list) {
        size_t index = 0;
        for (int32_t attempt = 0; attempt < 10; ++attempt)
        {
            index = YSharedRandom::Draw() % list.size();
            if (CompareNoCase(GetPresetKey(*list[index], list), GetCurrentPreset().Identifier) != 0)
                break;
        }
        return index;
    });
    if (loaded)
        AnnounceManagerEvent(OnRandomPresetLoaded);
    return loaded;
}

YDataNode& YPresetManager::FindPresetByIndex(int32_t n)
{
    int32_t position = 0;
    for (YDataNode* child = presets.GetFirstSubItem(); child; child = child->GetNext())
        if (IsPresetElement(*child) && position++ == n)
            return *child;
    throw YException(YString(), YString::Literal("Preset hasn't been found."), 0);
}

void YPresetManager::LoadPresetByIndex(int32_t n, YDataNode& out)
{
    YDataNode& preset = FindPresetByIndex(n);
    UnpackPreset(preset, out);
    if (preset.HasAttribute(CompressedKey))
        CopySharedAttributes(preset, out);
}

void YPresetManager::CreatePreset(YControl* parent, const YString& name, bool nameHasFolders, bool save)
{
    if (!IsConfigured() || !target)
        return;
    LoadXML();
    YDataNode* folder = &presets;
    YString presetName = name;
    if (nameHasFolders)
    {
        YStringArray parts;
        name.Split(u'/', parts, YString());
        if (parts.GetCount() == 0)
            throw YException(YString(), YString::Literal("Cannot create a preset without any name."), 0);
        for (int32_t i = 0; i + 1 < parts.GetCount(); ++i)
            folder = folder->GetOrAddSubItemWithAttribute(YString::Literal("Directory"), YString::Literal("Name"),
                                                          YVariant(parts[i]));
        presetName = parts[parts.GetCount() - 1];
    }
    YDataNode* preset = folder->AddSubItem(YString::Literal("preset"));
    if (!target->SaveAsPreset(*preset, 0, parent, true, presetName))
        return;
    preset->SetAttribute(NameKey, YVariant(presetName));
    if (save)
        SaveXML();
}

void YPresetManager::CreatePresetWithDialog(YControl* parent, const YString& proposedName)
{
    if (!IsConfigured() || !target)
        return;
    LoadXML();
    YDataNode* preset = presets.AddSubItem(YString::Literal("preset"));
    if (!target->SaveAsPreset(*preset, 0, parent, false, proposedName))
        return;
    SaveXML();
}

bool YPresetManager::ReplaceCurrentPreset(YControl* parent)
{
    if (!IsConfigured() || !target)
        return false;
    LoadXML();
    std::vector<YDataNode*> list;
    CollectPresets(presets, false, list);
    if (list.empty())
        return false;
    const int32_t index = FindPresetIndex(presets, list, GetCurrentPreset().Identifier);
    if (index < 0)
        throw YException(YString(), YString::Literal("No preset is selected."), 0);
    YDataNode& preset = *list[size_t(index)];
    preset.ReleaseSubItems();
    preset.SetValue(YVariant(YString()));
    preset.RemoveAttribute(CompressedKey);
    target->SaveAsPreset(preset, int32_t(list.size()), parent, true, YString());
    SaveXML();
    return true;
}

void YPresetManager::CollectPresetNames(YControl* parent, std::vector<YItemContentRef>& contents, int32_t limit)
{
    if (!target)
        return;
    for (YDataNode* child = presets.GetFirstSubItem(); child && int32_t(contents.size()) < limit;
         child = child->GetNext())
    {
        if (!IsPresetElement(*child))
            continue;
        YItemContentRef content = YItemContentRef::MakeNew();
        if (target->NeedsPresetSettings() && child->HasAttribute(CompressedKey))
        {
            YDataNode settings;
            RunGuarded("YPresetManager::CollectPresetNames", [&] { UnpackPreset(*child, settings); });
            target->GetPresetName(settings, content, parent);
        }
        else
        {
            target->GetPresetName(*child, content, parent);
        }
        contents.push_back(std::move(content));
    }
}

void YPresetManager::UpdatePresetNameButton()
{
    const YString& name = GetCurrentPreset().Name;
    nameCaption = ShowPresetName && !name.IsEmpty() ? name : YString::Literal("Presets");
    if (!nameButton || !ShowPresetName)
        return;
    nameButton->ShowPresetName(nameCaption, !name.IsEmpty());
    const bool enabled = IsConfigured();
    for (YPresetBarButton* button : barButtons)
        button->SetBarButtonEnabled(enabled);
}

void YPresetManager::RemoveBarButton(const YPresetBarButton* button) { std::erase(barButtons, button); }

void YPresetManager::ForgetPresetBar(YControlEventArgs& /*argument*/)
{
    nameButton = nullptr;
    std::vector<YPresetBarButton*> forgotten;
    forgotten.swap(barButtons);
    for (YPresetBarButton* button : forgotten)
        button->ForgetManager();
}

void YPresetManager::SetCurrent(YDataNode& preset, const std::vector<YDataNode*>& list)
{
    YCurrentPreset& current = GetCurrentPreset();
    current.Identifier = GetPresetKey(preset, list);
    current.Name = preset.GetAttributeText(NameKey, YString());
}

void YPresetManager::AnnouncePresetLoaded()
{
    YControlEventArgs argument;
    argument.Control = GetContextControl();
    OnPresetLoaded.ExecuteImmediately(argument);
    if (context)
    {
        context->Layout();
        context->UpdateLayout();
    }
}

YControl* YPresetManager::GetContextControl() const
{
    return context ? context->GetControl() : nullptr;
}

void YPresetManager::AnnounceManagerEvent(YEvent<YPresetManagerEventArgs>& event)
{
    YPresetManagerEventArgs argument;
    argument.Manager = this;
    event.ExecuteImmediately(argument);
}
