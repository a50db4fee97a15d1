// The host parameter table of YAudioPluginBase: filling, numbering, names and lookups.

#include "core/YEntryGuard.h"
#include "core/YFormat.h"
#include "core/YMessageHook.h"
#include "core/YScopedLock.h"
#include "core/YStringCompare.h"
#include "core/YTextConversions.h"
#include "data/YMD5Stream.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"
#include "params/YParameter.h"
#include "params/YParameterKinds.h"
#include "plugin/YAudioPluginBase.h"
#include "plugin/YAudioPluginInterface.h"
#include "plugin/YParameterNameRules.h"

#include <algorithm>

namespace
{
YString FromNarrow(const std::string& text)
{
    return YString(text.data(), int32_t(text.size()));
}

// The name with its first "Region selection - " read as "Legato - "; empty when it holds
// none.
std::string RegionSelectionAsLegato(const std::string& name)
{
    static const std::string from = "Region selection - ";
    const size_t at = name.find(from);
    if (at == std::string::npos)
        return std::string();
    // "Band 1 - Region selection - Time" becomes "Band 1 - Legato - Time".
    return name.substr(0, at) + "Legato - " + name.substr(at + from.size());
}
} // namespace

// The order of these calls is the order of the rows, from which NumberRows derives the indexes;
// swapping them would renumber parameters.
void YAudioPluginBase::RegisterParameters()
{
    AddParameterList(GetParameters(), YString());
    AddProviderParameters(parameterProviders, YString());
    AddProviderParameters(parameterGroups, YString());
}

// Appends a row for the parameter, named with the prefix and its display name. The row gets its
// index later, in NumberRows.
YHostParameter* YAudioPluginBase::AddParameter(YParameterBase& parameter, const YString& prefix)
{
    YString fullName;
    ConcatWithDash(fullName, prefix, parameter.GetDisplayName(false));
    auto* row = new YHostParameter(&parameter, this, namePool.Store(fullName));
    rows.Add(row);
    // rowIndex is built from the rows during lookups, so a change to the rows or their names has
    // to clear it, or a search would go by the old table.
    rowIndex.Clear();
    // A parameter that already has an owner keeps it. NumberRows relies on this to tell which
    // parameters take their host index from this table.
    if (!parameter.GetOwner())
        parameter.SetOwner(this);
    return row;
}

// Adds a second row for a parameter that already has one in a sub plug-in, putting the prefix
// before that row's name. Unlike AddParameter it leaves the owner alone, so a parameter owned by
// the sub plug-in keeps its own host index.
YHostParameter* YAudioPluginBase::AddSubPluginParameter(const YHostParameter& row, const YString& prefix)
{
    YString fullName;
    ConcatWithDash(fullName, prefix, FromNarrow(row.GetName()));
    auto* copy = new YHostParameter(row.GetParameter(), this, namePool.Store(fullName), true);
    rows.Add(copy);
    rowIndex.Clear();
    return copy;
}

// Walks the list in order, with section switches acting as headings for the parameters after them.
// A top-level "Filter" followed by a nested "Envelope" puts both names before the parameter's own.
// Another nested section replaces "Envelope", because it is built on outerSection again.
void YAudioPluginBase::AddParameterList(const YPointerArray<YParameterBase>& list, const YString& basePrefix)
{
    YString outerSection;
    YString currentSection;
    YString prefix = basePrefix;
    for (YParameterBase* parameter : list)
    {
        if (const auto* section = dynamic_cast<const YPresetSwitchParameter*>(parameter))
        {
            if (section->IsSectionEnd())
            {
                if (section->IsTopLevelSection())
                {
                    outerSection.Clear();
                    currentSection.Clear();
                }
            }
            else if (section->IsTopLevelSection())
            {
                currentSection = section->GetDisplayName(false);
                outerSection = currentSection;
            }
            else
            {
                ConcatWithDash(currentSection, outerSection, section->GetDisplayName(false));
            }
            // Rebuilt from basePrefix at each switch, so that section names do not pile up.
            ConcatWithDash(prefix, basePrefix, currentSection);
        }
        // A section switch reaches this test too: if it is registered it gets a row of its own,
        // under the prefix it has just set.
        if (parameter->HasFlag(Registered) && !parameter->HasFlag(Excluded))
            AddParameter(*parameter, prefix);
    }
}

// The providers append their rows through this object. With a prefix, the rows from first onwards,
// which are the ones this provider added, are then renamed.
void YAudioPluginBase::AddProviderParameters(const std::vector<YHostParameterProvider*>& providers,
                                             const YString& prefix)
{
    for (YHostParameterProvider* provider : providers)
    {
        const int32_t first = rows.GetCount();
        provider->AddHostParameters(*this);
        if (prefix.IsEmpty())
            continue;
        for (int32_t i = first; i < rows.GetCount(); ++i)
        {
            YString name;
            ConcatWithDash(name, prefix, FromNarrow(rows[i]->GetName()));
            rows[i]->SetName(namePool.Store(name));
        }
        rowIndex.Clear();
    }
}

YParameterBase* YAudioPluginBase::GetHostParameter(int32_t index) const
{
    return index >= 0 && index < rows.GetCount() ? rows[index]->GetParameter() : nullptr;
}

// Builds the table when it is empty; otherwise renumbers it if a row has been added since the last
// numbering. Does nothing unless the plug-in's flags allow reindexing.
void YAudioPluginBase::ReindexParameters(bool resolve)
{
    if (!(GetParameterFlags() & ParametersReindexable))
        return;
    if (rows.GetCount() == 0)
    {
        GetParameterReplacementLog().Clear();
        YScopedLock lock(parameterLock);
        RegisterParameters();
        // Has to come before NumberRows, which sorts and counts the rows by their Public flag.
        AdjustHostVisibility();
        NumberRows(resolve);
        return;
    }
    // A negative index marks a row not yet numbered. A single one is enough to renumber the whole
    // table, since a new Public row moves ahead of others.
    const bool numbered =
        std::none_of(rows.begin(), rows.end(), [](const YHostParameter* row) { return row->GetIndex() < 0; });
    if (numbered)
        return;
    YScopedLock lock(parameterLock);
    NumberRows(resolve);
}

// Orders the rows, sizes the interpolation, gives out the indexes and applies the values. Both
// calls in ReindexParameters hold parameterLock, and a new caller must do the same.
void YAudioPluginBase::NumberRows(bool resolve)
{
    rowIndex.Clear();
    // A sub plug-in's rows keep the order in which they were registered.
    if (!IsSubPlugin())
    {
        // The automatable rows move to the front in their order.
        int32_t front = 0;
        for (int32_t i = 0; i < rows.GetCount(); ++i)
        {
            if (!rows[i]->GetParameter()->HasFlag(Public))
                continue;
            // Swapping keeps the order of the Public rows but not that of the others: x, y, P
            // becomes P, y, x.
            if (front < i)
                std::swap(rows[front], rows[i]);
            ++front;
        }
    }
    {
        // A course per row, so that no edit loses its ramp (a randomizer edits many rows at
        // once): a long one per row the host automates, a short one per other row.
        const int32_t automated = int32_t(std::count_if(rows.begin(), rows.end(), [](const YHostParameter* row) {
            return row->GetParameter()->HasFlag(Public);
        }));
        // Taken while parameterLock is held, so code that needs both locks must take them in that
        // order. The block ends here to release it before the longer loops below.
        YScopedLock audio(GetAudioLock());
        interpolation.Reset();
        interpolation.Reserve(automated, rows.GetCount() - automated);
    }
    hostVisibleCount = 0;
    const YParameterOwner* self = this;
    for (int32_t i = 0; i < rows.GetCount(); ++i)
    {
        YHostParameter* row = rows[i];
        YParameterBase* parameter = row->GetParameter();
        // Dropping the old subscriptions first keeps a renumbered row from being subscribed twice.
        row->RemoveFromAllEvents();
        row->SetIndex(i);
        // A parameter owned elsewhere, such as one from a sub plug-in, keeps the index its owner
        // gave it.
        if (parameter->GetOwner() == self)
            parameter->SetHostIndex(i);
        parameter->SetFlag(Hosted, true);
        row->Subscribe(pluginInterface != nullptr);
        // Outside sub plug-ins the Public rows come first, so with three of them the host-visible
        // indexes are 0 to 2.
        if (parameter->HasFlag(Public))
            ++hostVisibleCount;
    }
    // Recorded for the whole table before any ApplyValue below runs, so that it is the value held
    // at the time of numbering.
    for (YHostParameter* row : rows)
        row->SetLastSentValue(row->GetParameter()->GetNormalized());
    // References are resolved once the rows have their final places and before values are applied.
    if (resolve)
        ResolveParameterReferences();
    for (YHostParameter* row : rows)
        row->GetParameter()->ApplyValue();
}

void YAudioPluginBase::ClearHostParameters()
{
    RunGuarded("YAudioPluginBase::ClearParameters", [&] {
        YScopedLock lock(parameterLock);
        hostVisibleCount = 0;
        ResetInterpolation();
        rowIndex.Clear();
        // The rows go before the pool that their names were stored in.
        rows.Truncate(0, false);
        namePool.Clear();
    });
}

// A host name set on the parameter wins over the row's name. Without one, full selects between the
// whole row name and its short form. An index out of range gives an empty text.
YString YAudioPluginBase::GetHostParameterName(int32_t index, bool full) const
{
    if (index < 0 || index >= rows.GetCount())
        return YString();
    const YHostParameter& row = *rows[index];
    const std::string name = row.GetName();
    const YParameterBase& parameter = *row.GetParameter();
    if (parameter.HasHostName())
    {
        const YString hostName = parameter.GetHostName(full);
        // The short name of a sub plug-in's row is the exception: the host name is worked into the
        // row's name instead of replacing it.
        if (!row.IsFromSubPlugin() || full)
            return hostName;
        return FromNarrow(YParameterNameRules::WithHostName(name, YParameterNameRules::ToNarrow(hostName)));
    }
    return FromNarrow(full ? name : YParameterNameRules::ShortForm(name));
}

YString YAudioPluginBase::GetParameterRowText(int32_t index) const
{
    return index >= 0 && index < rows.GetCount() ? FromNarrow(rows[index]->GetName()) : YString();
}

// Tries the name as given, then its translation, and last the name with "Band 1 " in front. A
// negative result means not found; an empty name answers 0 without a search.
int32_t YAudioPluginBase::FindParameter(const YString& name)
{
    if (name.IsEmpty())
        return 0;
    const std::string narrow = YParameterNameRules::ToNarrow(name);
    int32_t found = rowIndex.FindName(rows, narrow);
    if (found >= 0)
        return found;
    YString translated = name;
    if (TranslateParameterName(translated))
    {
        found = rowIndex.FindName(rows, YParameterNameRules::ToNarrow(translated));
        if (found >= 0)
            return found;
    }
    YUserMessage warning;
    warning.text =
        YFormat("Parameter doesn't exist! Module '{0}', parameter '{1}'").InsertArg(GetPluginPath()).InsertArg(name).GetText();
    warning.style = YUserMessage::IconWarning;
    YMessageHook::Show(warning);
    return rowIndex.FindName(rows, "Band 1 " + narrow);
}

// Goes from exact to ever looser matches and stops at the first hit. The exact, translated and
// legato hits return early; only the looser ones below fill stored and write a line to the
// replacement log.
int32_t YAudioPluginBase::ResolveParameterName(YString name, YString* stored)
{
    int32_t found = FindParameter(name);
    if (found >= 0)
        return found;
    YString translated = name;
    if (TranslateParameterName(translated) && (found = FindParameter(translated)) >= 0)
        return found;
    std::string narrow = YParameterNameRules::ToNarrow(name);
    const std::string legato = RegionSelectionAsLegato(narrow);
    if (!legato.empty() && (found = FindParameter(FromNarrow(legato))) >= 0)
        return found;

    // Kept for the log, because the rules below rewrite narrow in place and each one works on the
    // result of the one before.
    const std::string asStored = narrow;
    bool bySimilarity = false;
    YParameterNameRules::ReplaceEqualizerBand(narrow);
    YParameterNameRules::ReplaceVelocityMax(narrow);
    YParameterNameRules::MoveBracketedText(narrow);
    YParameterNameRules::ShortenControllerPrefixes(narrow);
    found = FindParameter(FromNarrow(narrow));
    if (found < 0)
    {
        YParameterNameRules::RenameMultiParameter(narrow);
        YParameterNameRules::RenameModulator(narrow);
        // From here on the index is asked directly, which leaves out the translation and the
        // warning of FindParameter.
        found = rowIndex.FindName(rows, narrow);
    }
    if (found < 0 && YParameterNameRules::RenameMultiParameterValue(narrow))
        found = rowIndex.FindName(rows, narrow);
    if (found < 0)
    {
        static const std::string band = "Band 1 - ";
        // Tries the band prefix both ways: "Gain" is looked up as "Band 1 - Gain", and "Band 1 -
        // Gain" as "Gain".
        found = rowIndex.FindName(rows, band + narrow);
        const size_t compared = std::min(narrow.size(), band.size());
        if (found < 0 && narrow.compare(0, compared, band, 0, compared) == 0)
            found = rowIndex.FindName(rows, narrow.substr(compared));
    }
    // The first row whose name contains the text wins, so the row order decides between several.
    // An empty text is left out, as it is contained in any name.
    for (int32_t i = 0; found < 0 && !narrow.empty() && i < rows.GetCount(); ++i)
        if (YParameterNameRules::ContainsNoCase(rows[i]->GetName(), narrow))
            found = i;
    if (found < 0)
    {
        // A stored name that shares no word with any row stays unresolved rather than
        // driving an unrelated parameter.
        found = rowIndex.FindMostSimilar(rows, narrow);
        if (found < 0)
            return -1;
        // Marks the log line, so that a guess can be told from a match by rule.
        bySimilarity = true;
    }
    if (stored)
        *stored = GetParameterRowText(found);
    YString& log = GetParameterReplacementLog();
    log += FromNarrow(asStored);
    log += YTextView("   >>>>   ");
    log += FromNarrow(rows[found]->GetName());
    if (bySimilarity)
        log += YTextView("   (similarity!)");
    log += u'\n';
    return found;
}

int32_t YAudioPluginBase::FindParameterIndex(const YString& name, YString* rename) const
{
    // The lookups build their indexes and write the replacement log.
    return const_cast<YAudioPluginBase*>(this)->ResolveParameterName(name, rename);
}

int32_t YAudioPluginBase::GetHostParameterIndex(const YParameterBase* parameter)
{
    return rows.GetCount() == 0 ? -1 : rowIndex.FindParameter(rows, parameter);
}

// Recurses to the outermost plug-in, whose name comes first: "Outer - Inner". The cast yields null
// when there is no parent, which ends the recursion.
YString YAudioPluginBase::GetPluginPath() const
{
    const auto* parent = dynamic_cast<const YAudioPluginBase*>(GetParentPlugin());
    if (!parent)
        return GetName();
    YString path = parent->GetPluginPath();
    path += YTextView(" - ");
    path += GetName().View();
    return path;
}

// Hashes the full names in index order, so the digest covers renamed, added and reordered
// parameters. Without a host interface, and for sub plug-ins, it is empty.
YString YAudioPluginBase::ComputeParameterNamesDigest() const
{
    if (!pluginInterface || IsSubPlugin())
        return YString();
    YMD5Stream md5;
    md5.Reset();
    for (int32_t i = 0; i < GetHostParameterCount(); ++i)
    {
        const std::string name = YParameterNameRules::ToNarrow(GetHostParameterName(i, true));
        md5.Write(name.data(), int64_t(name.size()));
    }
    md5.Finish();
    YMemoryStream digest;
    md5.Digest(digest);
    return StreamToHexText(digest, true);
}

// The host is told about names only when the digest differs from the one last announced, or when
// forced. The digest is stored in both cases, so the next call compares with what the host was
// told.
void YAudioPluginBase::UpdateHostParameterNames(bool force)
{
    if (!pluginInterface)
        return;
    const YString digest = ComputeParameterNamesDigest();
    if (!force && CompareNoCase(digest, namesDigest) == 0)
        return;
    pluginInterface->UpdateParameterNames();
    namesDigest = digest;
}
