// The modulator's target rows in the plug-in's settings: its "Enabled" switch and one
// "Parameter" child per row, each with the row's recorded value.
#include "modulation/YLFO.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "modulation/YModulatorHost.h"

#include <memory>

namespace
{
void StoreTargetRow(YParameterTarget& target, YStoreContext& row)
{
    target.Store(row);
    // Read also for a row without a parameter name.
    target.ValueBackup = YStoreDouble(row, "ValueBackup", target.ValueBackup, -1.0);
}
}

void YLFO::StoreTargetList(YStoreContext& context)
{
    EnabledSwitch.GetValueRef().Set(YStoreBool(context, "Enabled", EnabledSwitch.IsOn(), false));
    StoreTargets(context);
}

void YLFO::StoreTargets(YStoreContext& context)
{
    // Saving also holds the list lock: the editor may delete rows meanwhile. A load
    // replaces the list as a whole and is never seen half done.
    YScopedLock list(GetListLock());
    if (context.IsLoading())
        ClearTargets();
    StoreTargetRows(context);
}

void YLFO::StoreTargetRows(YStoreContext& context)
{
    const YString name = YString::Literal("Parameter");
    if (context.IsSaving())
    {
        for (int32_t i = 0; i < GetTargetCount(); ++i)
        {
            YStoreContext row = context.Nested(context.Node->AddSubItem(name));
            StoreTargetRow(GetTarget(i), row);
        }
        return;
    }
    // A row that fails to load is freed; the rows read before it stay in the list.
    YDataNode::NamedIterator items;
    for (items.Begin(context.Node, name); items.Next();)
    {
        auto target = std::make_unique<YParameterTarget>(GetOwner());
        YStoreContext row = context.Nested(items.GetCurrent());
        StoreTargetRow(*target, row);
        AppendTarget(target.release());
    }
}

bool YLFO::UpdateRangeParameters()
{
    const bool rows = YParameterTargetList::UpdateRangeParameters();
    const bool shape = ShapeGroup.CreateParameters();
    return rows || shape;
}

void YLFO::ReleaseExposedParameters()
{
    YParameterTargetList::ReleaseExposedParameters();
    if (plugin)
        ShapeGroup.ClearAssignableIfUnused(plugin->GetTopmostOwner());
}

bool YLFO::SaveAsPreset(YDataNode& presetNode, int32_t index, YControl* parent, bool quiet,
                        const YString& proposedName)
{
    return SaveStoredPreset(presetNode, index, parent, quiet, proposedName,
                            [&](YStoreContext& context) { StoreTargets(context); });
}

bool YLFO::LoadPreset(YDataNode& presetNode, YControl* /*parent*/)
{
    RunGuarded("LoadPreset", [&] {
        // The locks of the plug-in's own load, then the list lock inside.
        YScopedLock processing(plugin ? plugin->GetProcessingLock() : nullptr);
        YScopedLock audio(plugin ? plugin->GetAudioLock() : nullptr);
        if (plugin)
            plugin->GetParameterReplacementLog().Clear();
        YStoreContext context{0, &presetNode};
        StoreTargets(context);
    });
    if (plugin)
        plugin->LogParameterReplacement();
    return true;
}
