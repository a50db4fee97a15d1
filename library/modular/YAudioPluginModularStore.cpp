// The modular settings tree: which routing buses feed the outputs, which module stands
// in which grid cell with its slot settings, then the plug-in core's own keys.
#include "core/YErrorMessages.h"
#include "core/YException.h"
#include "data/YStoreContext.h"
#include "modular/YAudioPluginModular.h"

#include <climits>

namespace
{
// NumberedName("Output", 2) gives "Output2".
YString NumberedName(const char* name, int32_t index)
{
    YString text = YString::Literal(name);
    text += YString::FromInt(index);
    return text;
}

bool SameText(const YString& a, const char* b)
{
    return CompareNoCase(a.View(), YString::Literal(b).View(), INT_MAX) == 0;
}

// The node that holds the graph: the tree's own, or its first band's where only that one
// has one.
YDataNode& GraphNode(YDataNode& tree)
{
    // The tree's own "Plugins" node wins over the one in band0. When neither exists the tree
    // itself is returned, so the caller still has to test for the node.
    const YString pluginsName = YString::Literal("Plugins");
    if (!tree.FindSubItem(pluginsName))
        if (YDataNode* band = tree.FindSubItem(YString::Literal("band0")); band && band->FindSubItem(pluginsName))
            return *band;
    return tree;
}

void ShowNamedError(const char* text, const YString& name)
{
    YString message = YString::Literal(text);
    message += name;
    ShowErrorMessage(message);
}

void RemoveEveryNoCase(YString& text, const char* part)
{
    const YString needle = YString::Literal(part);
    // The search goes on from the place of the cut, because the deletion has moved the following
    // text there.
    for (int32_t at = text.FindNoCase(needle, 0); at >= 0; at = text.FindNoCase(needle, at))
        text.Delete(at, needle.GetLength());
}
}

// Only the off state is written, so a node without the key loads as on. When loading, GetAttribute
// takes no key and relies on the HasAttribute call just before it.
void YAudioPluginModular::StoreBusOutputFlag(uint8_t& flag, YStoreContext& context)
{
    const YHashedString key("Enabled");
    if (context.IsSaving())
    {
        if (!flag)
            context.Node->SetAttribute(key, YVariant(false));
        return;
    }
    flag = context.Node->HasAttribute(key) ? (context.Node->GetAttribute().ToBool() ? 1 : 0) : 1;
}

// The graph goes first in both directions, so when loading, the modules already stand in the grid
// by the time the base class reads its keys.
void YAudioPluginModular::Store(YStoreContext& context)
{
    if (context.IsSaving())
        SaveGraph(context);
    else
        LoadGraph(context);
    YAudioPluginWithModules::Store(context);
}

void YAudioPluginModular::SaveGraph(YStoreContext& context)
{
    for (int32_t r = 0; r < routingBusCount; ++r)
        context.StoreNested(NumberedName("Output", r),
                            [&](YStoreContext& bus) { StoreBusOutputFlag(busOutputFlags[size_t(r)], bus); });
    YDataNode* plugins = context.Node->GetOrAddSubItem(YString::Literal("Plugins"));
    // The node may be left from an earlier save; without emptying it, the old modules would be
    // stored again beside the new ones.
    plugins->RemoveSubItems();
    // Cells are written row by row: a module at X 1, Y 0 comes before one at X 0, Y 1. LoadModules
    // inserts them in this same order.
    for (int32_t y = 0; y < PositionCount; ++y)
        for (int32_t x = 0; x < routingBusCount; ++x)
            if (ModuleSlot* slot = grid[size_t(x)][size_t(y)])
            {
                YDataNode* element = plugins->AddSubItem(YString::Literal("Plugin"));
                element->SetAttribute(YHashedString("X"), YVariant(x));
                element->SetAttribute(YHashedString("Y"), YVariant(y));
                YStoreContext nested = context.Nested(element);
                slot->Store(nested);
            }
}

// Replaces the whole graph between the two parameter events, then rebuilds it. Failures are
// handled inside, so ParametersChanging is followed by ParametersChanged after a YException too.
void YAudioPluginModular::LoadGraph(YStoreContext& context)
{
    YDataNode& source = GraphNode(*context.Node);
    YPluginEventArgs args;
    args.Sender = this;
    ParametersChanging.ExecuteImmediately(args);
    ClearGraph();
    // A tree with this one settings name, loaded into a plug-in of another name, takes the import
    // path even if it has a "Plugins" node.
    const bool foreign = SameText(source.GetName(), "Rosquivanesettings") && !SameText(GetName(), "Rosquivane");
    YString pendingMessage, pendingCaption;
    YDataNode* plugins = source.FindSubItem(YString::Literal("Plugins"));
    if (!plugins || foreign)
    {
        ShowErrorMessage(YString::Literal("Modular with incorrect settings."));
        // The import path reads no "Output" nodes, so every flag is set to on here rather than
        // keeping its value from the previous settings.
        std::fill(busOutputFlags.begin(), busOutputFlags.end(), 1);
        ImportSingleModule(source);
    }
    else
    {
        try
        {
            LoadBusOutputFlags(context, source);
            LoadModules(context, *plugins);
        }
        catch (const YException& error)
        {
            // One exception discards the modules loaded so far, so a half-read graph does not
            // survive. The text is kept aside and appended to the user messages only after the
            // rebuild.
            ShowErrorMessage(error.GetMessage());
            pendingMessage = error.GetMessage();
            pendingCaption = error.GetContext();
            ClearGraph();
        }
    }
    // Repeated names are settled before ParametersChanged, so its listeners find the final names.
    RenameRepeatedSlots();
    ParametersChanged.ExecuteImmediately(args);
    RebuildGraph(true);
    if (!pendingMessage.IsEmpty())
        AppendUserMessage(pendingMessage, pendingCaption);
}

// A missing bus node means on, just as a missing key does inside an existing node.
void YAudioPluginModular::LoadBusOutputFlags(YStoreContext& context, YDataNode& source)
{
    for (int32_t r = 0; r < routingBusCount; ++r)
    {
        YDataNode* bus = source.FindSubItem(NumberedName("Output", r));
        uint8_t& flag = busOutputFlags[size_t(r)];
        if (!bus)
            flag = 1;
        else
        {
            YStoreContext nested = context.Nested(bus);
            StoreBusOutputFlag(flag, nested);
        }
    }
}

void YAudioPluginModular::LoadModules(YStoreContext& context, YDataNode& plugins)
{
    const YString pluginName = YString::Literal("Plugin");
    for (YDataNode* element = plugins.GetFirstSubItem(); element; element = element->GetNext())
        if (element->GetName() == pluginName)
            LoadModule(context, *element);
}

// An unknown type or a cell outside the grid costs only this module: the user sees a message and
// loading goes on with the next element.
void YAudioPluginModular::LoadModule(YStoreContext& context, YDataNode& element)
{
    const int32_t x = element.GetRequiredAttribute(YHashedString("X")).ToInt();
    const int32_t y = element.GetRequiredAttribute(YHashedString("Y")).ToInt();
    const YString name = element.GetRequiredAttribute(YHashedString("Name")).ToText();
    const YModuleType* type = FindModuleTypeByAlias(name.View());
    if (!type)
    {
        ShowNamedError("Module not found: ", name);
        return;
    }
    // The position comes from stored data, so it is checked before it is used as a cell: X from 0
    // to routingBusCount - 1, Y from 0 to PositionCount - 1.
    if (x < 0 || x >= routingBusCount || y < 0 || y >= PositionCount)
    {
        ShowNamedError("Module outside the grid: ", name);
        return;
    }
    if (ModuleSlot* slot = InsertModule({x, y}, *type, false))
    {
        YStoreContext nested = context.Nested(&element);
        slot->Store(nested);
    }
}

// The earlier slot keeps its name and the later one is renamed from its type. Two slots called
// "Delay 1" of a type called "Delay" end as "Delay 1" and "Delay 2". The new name matches no slot,
// so the inner loop can stop.
void YAudioPluginModular::RenameRepeatedSlots()
{
    for (int32_t j = 1; j < GetSlotCount(); ++j)
        for (int32_t i = 0; i < j; ++i)
            if (CompareNoCase(GetSlot(i)->GetFullName().View(), GetSlot(j)->GetFullName().View(), INT_MAX) == 0)
            {
                GetSlot(j)->SetFullName(YString());
                GetSlot(j)->SetFullName(MakeUniqueName(GetModuleSlot(j)->GetType().GetFullName()));
                break;
            }
}

// Works out a module type from the name of the tree's root and loads the tree into one such
// module. "YDelayMBsettings" becomes "DelayMBsettings", then "DelayMB", then "Delay". If no type
// fits, the graph stays empty, as LoadGraph has already cleared it.
void YAudioPluginModular::ImportSingleModule(YDataNode& source)
{
    YString name = source.GetRoot()->GetName();
    if (name.GetLength() > 0 && name[0] == u'Y')
        name.Delete(0, 1);
    // The identifier is compared without its first character, as the root name has lost its
    // leading Y. A match means the plug-in's own settings, which are not imported as a module.
    const YString& identifier = GetIdentifier();
    const YString ownName = identifier.GetLength() > 0 ? identifier.Mid(1, identifier.GetLength() - 1) : YString();
    if (CompareNoCase(name.View(), ownName.View(), INT_MAX) == 0)
        return;
    RemoveEveryNoCase(name, "MultiBand");
    RemoveEveryNoCase(name, "settings");
    // "MB" is removed only at the very end of the name, so "settings" has to be gone by now. A
    // name that is just "MB" is left alone.
    if (name.GetLength() > 2 && name[name.GetLength() - 2] == u'M' && name[name.GetLength() - 1] == u'B')
        name.Delete(name.GetLength() - 2, 2);
    if (const YString* target = FindImportAlias(name.View()))
        name = *target;
    const YModuleType* type = FindModuleType(name.View());
    if (!type)
        return;
    ModuleSlot* slot = InsertModule({0, 1}, *type, false);
    if (!slot)
        return;
    // The module reads the source tree itself, not a "Plugin" element, so the slot's own settings
    // are not loaded here.
    YStoreContext load{0, &source};
    YAudioPlugin::StoreNested(*slot->GetModule(), load);
    // The second input of a two-input type is wired to the last routing bus: with 8 buses, that is
    // index 7.
    if (type->GetInputCount() == 2)
        slot->InputIndex[1] = routingBusCount - 1;
}
