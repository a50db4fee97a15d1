/*
 * Moves a plug-in's settings between its parameters and modules, a data tree and one XML file per
 * preset. Saving fills a marked tree, writes it and then records the preset as current; loading
 * reads the file, marks the tree, applies it and records the names last. The preset mark on the
 * root decides which modules take part. Section, current names and active slot all come from the
 * shared YDataDocument, so each call works on the document's state at that moment. Stepping sorts
 * the files found on disk and loads the neighbour of the current one.
 */
#include "plugin/YPluginPresetFiles.h"

#include "core/YDialogHook.h"
#include "core/YException.h"
#include "core/YNameTexts.h"
#include "core/YStringCompare.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YPresetMarks.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"
#include "plugin/YPluginUnit.h"
#include "presets/YDataDocument.h"

#include <algorithm>
#include <vector>

namespace
{
const YString PresetExtension = YString::Literal(".preset");

// The ID reduced to its ASCII letters and digits (the subitem name in "Presets").
YString AlphanumericOnly(const YString& text)
{
    YString result = text;
    StringKeepAlphanumeric(result);
    return result;
}

YString WithoutControlCharacters(const YString& text)
{
    YString result;
    const YTextView view = text.View();
    // The blank is code 32 and goes as well: "My Company" becomes "MyCompany".
    for (int32_t i = 0; i < view.Length; ++i)
        if (view[i] > 32)
            result += view[i];
    return result;
}

int32_t SeparatorCount(const YString& path)
{
    int32_t count = 0;
    const YTextView view = path.View();
    for (int32_t i = 0; i < view.Length; ++i)
        count += view[i] == u'/' || view[i] == u'\\';
    return count;
}

// The mark is looked up at the root, so the test holds for any node inside a preset tree.
bool TreeIsPreset(YDataNode& node) { return (node.GetRoot()->GetFlags() & PresetMark) != 0; }

// One path for both directions: with the Saving flag the module writes its subitem, with flags 0
// it reads it. The subitem is added when missing, so loading may also add an empty one to the
// tree.
void StoreModule(const YPresetModuleRecord& module, YDataNode& node, uint8_t flags)
{
    if ((!module.InPresets && TreeIsPreset(node)) || !module.Plugin)
        return;
    YStoreContext context{flags, node.GetOrAddSubItem(module.Name)};
    module.Plugin->Store(context);
}
}

// Document and plug-in are kept as references and must outlive this object; the name is copied.
YPluginPresetFiles::YPluginPresetFiles(YDataDocument& document_, YMultiParameterOwner& plugin_, const YString& name)
    : document(document_), plugin(plugin_), pluginName(name)
{
}

YString YPluginPresetFiles::GetProductFolder(bool common) const
{
    YString base = common ? CommonDocumentsFolder : DocumentsFolder;
    if (base.IsEmpty())
        base = GetSpecialFolderPath(common ? SpecialFolderCommonDocuments : SpecialFolderDocuments);
    // The document's description wins over the defaults; only the company loses its blanks, the
    // product name is joined as it stands.
    YString company = WithoutControlCharacters(
        document.Description.GetAttributeText(YHashedString::Constant("company"), YString::Literal("Tollerwick")));
    YString product = document.Description.GetAttributeText(YHashedString::Constant("name"), pluginName);
    return YFile::JoinPathInside(YFile::JoinPathInside(base, company), product);
}

YString YPluginPresetFiles::GetPresetsFolder(const YString& id, bool common)
{
    document.FindPresetID(id);
    YString folder = GetProductFolder(common);
    if (!id.IsEmpty())
        folder = YFile::JoinPathInside(folder, YString::Literal("@") + id);
    // The common presets are copied only while the user's folder does not exist, so files added to
    // the common folder later do not arrive by themselves. The inner call passes common as true
    // and therefore cannot recurse again.
    if (!common && !YFile::IsDirectory(folder))
    {
        try
        {
            const YString commonFolder = GetPresetsFolder(id, true);
            YFile::CreatePath(YFile::GetParentPath(folder));
            CopyFileOrFolder(commonFolder, folder);
        }
        catch (const YException& e)
        {
            // Installed presets that cannot be copied are left out; the folder is made below.
            YDialogHook::ShowErrorBox(ErrorOwner, e.GetMessage(), YString());
        }
    }
    // Makes the folder when nothing was copied, and also makes the common folder during the inner
    // call.
    YFile::CreatePath(folder);
    return folder;
}

YString YPluginPresetFiles::GetPresetFilePath(const YString& folder, const YString& name, const YString& id)
{
    const YString relative = folder.IsEmpty() ? name : folder + YString::Literal("/") + name;
    return YFile::JoinPathInside(GetPresetsFolder(id, false), relative + PresetExtension);
}

void YPluginPresetFiles::StorePresetNode(YDataNode& node, const YString& id)
{
    const int32_t index = document.FindPresetID(id);
    // Section n uses entry n - 1 of the lists, as section 0 has none. A section beyond the end of
    // the lists is handled like section 0, with the full set of parameters and modules.
    const bool section = index != 0 && size_t(index - 1) < document.SectionMultiParameters.size();
    if (section)
    {
        for (int32_t number : document.SectionMultiParameters[size_t(index - 1)])
            if (YMultiParameter* parameter = plugin.GetMultiParameter(number))
                parameter->StorePresetValue(node, true);
        for (const YPresetModuleRecord& module : document.SectionModules[size_t(index - 1)])
            StoreModule(module, node, YStoreContext::Saving);
    }
    else
    {
        // The smaller count bounds the loop, since the document and the plug-in may disagree and
        // the result of GetMultiParameter is used without a null test here.
        const int32_t count = std::min(document.GetPublicMultiParameterCount(), plugin.GetMultiParameterCount());
        for (int32_t i = 0; i < count; ++i)
            plugin.GetMultiParameter(i)->StorePresetValue(node, true);
        for (const YPresetModuleRecord& module : document.StoredModules)
            StoreModule(module, node, YStoreContext::Saving);
    }
    if (!id.IsEmpty())
        return;
    // Written for the empty ID only. Entries start at 1 because entry 0 is the main section
    // itself, whose name is the file's own.
    YDataNode* sections = node.GetOrAddSubItem(YString::Literal("Presets"));
    const int32_t slot = document.ABIndex;
    for (int32_t i = 1; i < document.PresetNames[slot].GetCount(); ++i)
    {
        YDataNode* entry = sections->GetOrAddSubItem(AlphanumericOnly(document.PresetIDs[i]));
        entry->SetValue(YVariant(document.PresetFolders[slot][i]));
        entry->SetAttribute(YHashedString::Constant("name"), YVariant(document.PresetNames[slot][i]));
    }
}

void YPluginPresetFiles::ApplyPresetNode(YDataNode& node, const YString& id)
{
    const int32_t index = document.FindPresetID(id);
    const bool section = index != 0 && size_t(index - 1) < document.SectionMultiParameters.size();
    std::vector<double>& slot = document.ABValues[document.ABIndex];
    const int32_t publicCount = document.GetPublicMultiParameterCount();
    // A slot shorter than the public parameter count is not passed on at all, so LoadPresetValue
    // gets null instead of an array it could index past the end.
    double* values = int32_t(slot.size()) >= publicCount ? slot.data() : nullptr;
    auto load = [&](int32_t number)
    {
        YMultiParameter* parameter = plugin.GetMultiParameter(number);
        // Section lists may name numbers that have no parameter or lie beyond the public ones;
        // those are skipped.
        if (parameter && number < publicCount)
            parameter->LoadPresetValue(node, values, true);
    };
    if (section)
    {
        for (const YPresetModuleRecord& module : document.SectionModules[size_t(index - 1)])
            StoreModule(module, node, 0);
        for (int32_t number : document.SectionMultiParameters[size_t(index - 1)])
            load(number);
    }
    else
    {
        for (const YPresetModuleRecord& module : document.StoredModules)
            StoreModule(module, node, 0);
        for (int32_t i = 0; i < std::min(publicCount, plugin.GetMultiParameterCount()); ++i)
            load(i);
    }
}

void YPluginPresetFiles::SavePresetFile(const YString& folder, const YString& name, const YString& id)
{
    const YString path = GetPresetFilePath(folder, name, id);
    YDataNode tree(YString::Literal("preset"));
    tree.SetFlags(PresetMark);
    StorePresetNode(tree, id);
    YFile::CreatePath(YFile::GetParentPath(path));
    // A failed save throws here, before the two assignments below, so the section keeps its former
    // current preset.
    tree.SaveXMLToFile(path, false);
    document.GetCurrentPresetFolder(id) = folder;
    document.GetCurrentPresetName(id) = name;
}

void YPluginPresetFiles::LoadPresetFile(const YString& id)
{
    // Copies, not references: the overload may run ApplyLoadedTree, which can change the
    // document's current folder and name before they are assigned.
    const YString folder = document.GetCurrentPresetFolder(id);
    const YString name = document.GetCurrentPresetName(id);
    LoadPresetFile(folder, name, id);
}

void YPluginPresetFiles::LoadPresetFile(const YString& folder, const YString& name, const YString& id)
{
    const YString path = GetPresetFilePath(folder, name, id);
    YDataNode tree;
    // Throws for a file that cannot be read and for one that holds no tree: nothing of a
    // damaged preset reaches the plug-in.
    tree.LoadFromFile(path, FileBounds);
    // Has to precede the applying step, since StoreModule reads this mark to leave out modules
    // that presets do not carry. The other flags of the tree are kept.
    tree.SetFlags(uint8_t(tree.GetFlags() | PresetMark));
    if (ApplyLoadedTree)
        ApplyLoadedTree(tree, id);
    else
        ApplyPresetNode(tree, id);
    // Named once loaded: the load's undo step keeps the name that the older values had.
    document.GetCurrentPresetFolder(id) = folder;
    document.GetCurrentPresetName(id) = name;
    if (!id.IsEmpty())
        return;
    // Restores only the folders and names of the other sections; their preset files are not
    // loaded. A preset without an entry for a section resets it to an empty folder and the name
    // "INIT".
    YDataNode* sections = tree.FindSubItem(YString::Literal("Presets"));
    const int32_t slot = document.ABIndex;
    for (int32_t i = 1; i < document.PresetNames[slot].GetCount(); ++i)
    {
        YDataNode* entry = sections ? sections->FindSubItem(AlphanumericOnly(document.PresetIDs[i])) : nullptr;
        const YString name = entry ? entry->GetAttributeText(YHashedString::Constant("name"), YString()) : YString();
        document.PresetFolders[slot][i] = entry ? entry->GetValue().ToText() : YString();
        document.PresetNames[slot][i] = name.IsEmpty() ? YString::Literal("INIT") : name;
    }
}

void YPluginPresetFiles::StoreModules(YStoreContext& context)
{
    // Unlike the preset functions this keeps the caller's Option flag, so modules see the
    // compact-names choice; other context flags are masked off.
    for (const YPresetModuleRecord& module : document.StoredModules)
        StoreModule(module, *context.Node, uint8_t(context.Flags & (YStoreContext::Saving | YStoreContext::Option)));
}

int32_t YPluginPresetFiles::ComparePresetPaths(const YString& a, const YString& b)
{
    const bool aNested = SeparatorCount(a) > 0;
    const bool bNested = SeparatorCount(b) > 0;
    // Differing depth decides before any name does: "Zoo.preset" comes before "Bass/Amp.preset".
    if (aNested != bNested)
        return aNested ? 1 : -1;
    return CompareNatural(a, b);
}

void YPluginPresetFiles::StepPreset(int32_t step, const YString& id)
{
    const YString folder = GetPresetsFolder(id, false);
    YStringArray found;
    YFile::GetFileList(false, true, folder, folder, true, found, nullptr, nullptr);
    std::vector<YString> list;
    for (int32_t i = 0; i < found.GetCount(); ++i)
    {
        if (CompareNoCase(YFile::GetExtension(found[i]), YTextView("preset")) != 0)
            continue;
        // Sections with an ID live in "@<ID>" folders below the main section's folder, so the main
        // section passes over every path that holds an "@".
        if (id.IsEmpty() && found[i].View().Length > 0 && found[i].FindNoCase(YString::Literal("@"), 0) >= 0)
            continue;
        list.push_back(found[i]);
    }
    if (list.empty())
        return;
    std::stable_sort(list.begin(), list.end(),
                     [](const YString& a, const YString& b) { return ComparePresetPaths(a, b) < 0; });
    const YString& currentFolder = document.GetCurrentPresetFolder(id);
    // Rebuilt in the form of the listed paths, for instance "Bass/Deep.preset", and compared
    // without regard to case.
    const YString current = (currentFolder.IsEmpty() ? YString() : currentFolder + YString::Literal("/")) +
                            document.GetCurrentPresetName(id) + PresetExtension;
    const int32_t count = int32_t(list.size());
    // Stays 0 when the current preset is not in the list, so either direction then loads the first
    // file.
    int32_t position = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (CompareNoCase(list[size_t(i)], current) == 0)
        {
            // The second remainder keeps the index in range for negative steps: with 5 files, i =
            // 0 and step = -1, -1 % 5 is -1, plus 5 is 4, the last file.
            position = ((i + step) % count + count) % count;
            break;
        }
    }
    const YString& chosen = list[size_t(position)];
    LoadPresetFile(YFile::GetParentPath(chosen), YFile::GetFileNameWithoutExtension(chosen), id);
}
