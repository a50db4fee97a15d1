/*
 * Checks the plug-in's table of parameters shown to the host: how rows get their order, names and
 * indices, how a name is looked up, and how stored names from older presets are matched to rows. A
 * test adds rows through AddParameter, a list, a sub-plug-in or a provider, calls
 * ReindexParameters, and then reads the table back by row index or by name. Rows point at
 * parameters that the test itself holds, so those must stay at a fixed address. Rebuilding a table
 * means ClearHostParameters, adding again, then reindexing, because reindexing leaves a filled
 * table as it is.
 */
#include "PluginTestDoubles.h"

#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "plugin/YParameterNameRules.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace
{
// A plug-in whose table is made of parameters with the given names (each a numeric
// parameter 0..1), registered in order; names of non-automatable rows start with '!'.
class TablePlugin : public TestPlugin
{
public:
    explicit TablePlugin(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            // Rows keep a pointer to the parameter, and emplace_back on a deque never moves the
            // elements already in it. A vector could reallocate and leave the earlier rows
            // dangling.
            YDoubleParameter<>& p = parameters.emplace_back(0.25, 0.0, 1.0);
            const bool hidden = name[0] == '!';
            // The '!' is only a marker for this helper, so the name handed to the parameter starts
            // one character later: "!A" gives "A".
            SetupNumericParameter(p, nullptr, hidden ? name + 1 : name, "", "");
            p.SetFlag(Public, !hidden);
            AddParameter(p, YString());
        }
        // Runs once after the loop, so that row order and host indices are settled for the
        // complete table.
        ReindexParameters();
    }

    // Counts in order of registration, which differs from the row order as soon as a '!' name
    // precedes an automatable one.
    YDoubleParameter<>& Parameter(int32_t i) { return parameters[size_t(i)]; }
    std::string Row(int32_t i) const { return GetParameterRowText(i).ToUtf8(); }
    int32_t Resolve(const char* name, YString* stored = nullptr) { return ResolveParameterName(YString(name), stored); }

private:
    std::deque<YDoubleParameter<>> parameters;
};
} // namespace

TEST(YHostParameterTable, AutomatableRowsComeFirstAndOnlyTheyCount)
{
    // C moves to the front and the hidden rows come out as B, A: the grouping does not keep the
    // registration order of the others. Parameter(0), which is A, therefore ends up in row 2.
    TablePlugin plugin({"!A", "!B", "C"});
    EXPECT_EQ(plugin.Row(0), "C");
    EXPECT_EQ(plugin.Row(1), "B");
    EXPECT_EQ(plugin.Row(2), "A");
    EXPECT_EQ(plugin.GetHostParameterCount(), 1);
    EXPECT_EQ(plugin.FindParameter("B"), 1);
    EXPECT_EQ(plugin.Parameter(2).GetHostIndex(), 0); // C
    EXPECT_EQ(plugin.GetHostRow(2)->GetIndex(), 2);
    // A non-automatable parameter still counts as hosted and has a row index; it is merely left
    // out of GetHostParameterCount.
    EXPECT_TRUE(plugin.Parameter(0).HasFlag(Hosted));
    EXPECT_EQ(plugin.GetHostParameterIndex(&plugin.Parameter(0)), 2);
    YDoubleParameter<> other;
    // A parameter without a row in this table gives -1, not a valid-looking index.
    EXPECT_EQ(plugin.GetHostParameterIndex(&other), -1);
}

TEST(YHostParameterTable, HostNamesInFullAndShortForm)
{
    TablePlugin plugin({"Drive", "A - B - C", "Saturator - Drive", "Band 2 - Saturator - Drive"});
    // The short form puts the last " - " segment first and the rest in brackets, so "A - B - C"
    // becomes "C (A - B)". A name with one segment stays the same. The last two cases lie just
    // outside the four rows, on either side, and give an empty text.
    const struct
    {
        int32_t Index;
        const char* Full;
        const char* Short;
    } cases[] = {{0, "Drive", "Drive"},
                 {1, "A - B - C", "C (A - B)"},
                 {2, "Saturator - Drive", "Drive (Saturator)"},
                 {3, "Band 2 - Saturator - Drive", "Drive (Band 2 - Saturator)"},
                 {4, "", ""},
                 {-1, "", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(plugin.GetHostParameterName(c.Index, true).ToUtf8(), c.Full);
        EXPECT_EQ(plugin.GetHostParameterName(c.Index, false).ToUtf8(), c.Short);
    }
    // The host name takes the place of the last segment, "Macro 1", and the remaining separators
    // turn into single spaces.
    EXPECT_EQ(YParameterNameRules::WithHostName("Band 2 - Mix - Macro 1", "Tone"), "Band 2 Mix Tone");
}

TEST(YHostParameterTable, FindParameterWarnsOnceAndTriesTheFirstBand)
{
    MessageRecorder messages;
    TablePlugin plugin({"Gain", "Band 1 Drive"});
    // An empty name yields row 0 without a message; the count of one below belongs to the failed
    // "gain" lookup alone.
    EXPECT_EQ(plugin.FindParameter(""), 0);
    EXPECT_EQ(plugin.FindParameter("gain"), -1); // the hash ignores case, the match does not
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_EQ(messages.GetTexts()[0], "Parameter doesn't exist! Module 'Test Plug-in 2', parameter 'gain'");
    // "Drive" has no exact row, so it is tried again as "Band 1 Drive". The warning is issued even
    // though this second try succeeds, which brings the count to two.
    EXPECT_EQ(plugin.FindParameter("Drive"), 1);
    EXPECT_EQ(messages.GetTexts().size(), 2u);
}

TEST(YHostParameterTable, ClearingEmptiesTheTableAndTheNextLookupSeesNewRows)
{
    TablePlugin plugin({"Gain", "Mix"});
    // This lookup comes before the clearing on purpose: anything the search remembers about the
    // old rows would make "Tone" fail or "Mix" still be found further down.
    EXPECT_EQ(plugin.FindParameter("Mix"), 1);
    plugin.ClearHostParameters();
    EXPECT_EQ(plugin.GetHostRowCount(), 0);
    EXPECT_EQ(plugin.GetHostParameterCount(), 0);
    YDoubleParameter<> tone;
    SetupNumericParameter(tone, nullptr, "Tone", "", "");
    plugin.AddParameter(tone, YString());
    plugin.ReindexParameters();
    MessageRecorder messages;
    EXPECT_EQ(plugin.FindParameter("Tone"), 0);
    EXPECT_EQ(plugin.FindParameter("Mix"), -1);
}

TEST(YHostParameterTable, ResolvesNamesOfEarlierVersions)
{
    MessageRecorder messages;
    // No name is marked '!', so the rows keep this order and the Row numbers below are positions
    // in this list.
    TablePlugin plugin({"Gain", "Modulators - Mod 2 - Parameter 1 Value", "MultiParameters - Param 3 - Parameter 1 Value",
                        "Param 3", "Legato - Attack", "Band 1 Threshold", "EQ 1 - Gain", "Notes - Enable",
                        "MIDI controllers - 1 Enabled", "MIDI note controllers - 2 Shift", "Band 1 - Mix",
                        "Output level"});
    // The cases run from fixed renamings to looser matches. "output" is found inside "Output
    // level" regardless of case, whereas the shared-word match compares case: "level Output" is
    // not contained in any row, but both its words occur in "Output level".
    const struct
    {
        const char* Stored;
        int32_t Row;
    } cases[] = {
        {"LFO 2 - Value", 1},
        {"Modulators - LFO 2 - Value", 1},
        {"MultiParameter 3 - Value", 2},
        {"MultiParameter 3", 3},
        {"Region selection - Attack", 4},
        {"Threshold (Band 1)", 5},
        {"equalizer BAND 1 - Gain", 6},
        {"Notes - VELOCITY MAX", 7},
        {"MIDI controllers - Controller 1 Enabled", 8},
        {"MIDI note controllers - Note controller 2 Shift", 9},
        {"Mix", 10},      // "Band 1 - " in front
        {"output", 11},   // a row containing the name
        {"level Output", 11} // most shared words (case counts)
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Stored);
        YString stored(c.Stored);
        // Besides returning the row, resolving overwrites the stored text with the current row
        // name, so the caller ends up holding the new name.
        EXPECT_EQ(plugin.Resolve(c.Stored, &stored), c.Row);
        // The quick tries (the region-selection one here) leave the stored text alone.
        const bool quick = std::string(c.Stored).starts_with("Region");
        EXPECT_EQ(stored.ToUtf8(), quick ? std::string(c.Stored) : plugin.Row(c.Row));
    }
    // A log entry holds the old name, the arrow and the new name on one line; a match made by
    // shared words is marked as such, since it is a guess.
    const std::string log = plugin.GetParameterReplacementLog().ToUtf8();
    EXPECT_NE(log.find("LFO 2 - Value   >>>>   Modulators - Mod 2 - Parameter 1 Value\n"), std::string::npos);
    EXPECT_NE(log.find("level Output   >>>>   Output level   (similarity!)\n"), std::string::npos);
    EXPECT_EQ(log.find("Region selection"), std::string::npos); // quick tries are not logged
}

TEST(YHostParameterTable, ANameSharingNoWordStaysUnresolved)
{
    MessageRecorder messages;
    TablePlugin plugin({"Gain", "Mix"});
    // On failure the caller's text must survive unchanged and nothing may be logged.
    YString stored("Cutoff frequency");
    EXPECT_EQ(plugin.Resolve("Cutoff frequency", &stored), -1);
    EXPECT_EQ(stored.ToUtf8(), "Cutoff frequency");
    // The output text is optional here: null is accepted.
    EXPECT_EQ(plugin.FindParameterIndex(YString("Cutoff frequency"), nullptr), -1);
    EXPECT_TRUE(plugin.GetParameterReplacementLog().IsEmpty());
}

TEST(YHostParameterTable, NameRewritesKeepInsideTheName)
{
    // Bracketed text moves in front of the single word before it, and this repeats for further
    // pairs: "Gain (A) (B)" becomes "A Gain (B)", then "A B Gain". Without a closing bracket the
    // name stays untouched, and an empty pair leaves just the space that would follow the moved
    // text.
    const struct
    {
        const char* From;
        const char* To;
    } cases[] = {{"Threshold (Band 1)", "Band 1 Threshold"},
                 {"(Band 1)Threshold", "Band 1 Threshold"}, // a bracket at the start
                 {"(", "("},
                 {"()", " "},
                 {"Gain (A) (B)", "A B Gain"},
                 {"x Drive (Band 1) y", "x Band 1 Drive y"}};
    for (const auto& c : cases)
    {
        std::string name = c.From;
        YParameterNameRules::MoveBracketedText(name);
        EXPECT_EQ(name, c.To) << c.From;
    }
    std::string modulator = "LFO 12 - Range";
    YParameterNameRules::RenameModulator(modulator);
    EXPECT_EQ(modulator, "Modulators - Mod 12 - Parameter 1 Range");
    // A name that ends right after "LFO" has neither number nor remainder: the number reads as 0
    // and the tail stays empty.
    modulator = "LFO";
    YParameterNameRules::RenameModulator(modulator);
    EXPECT_EQ(modulator, "Modulators - Mod 0 - ");
    // A lone "-" is dropped and a pure number joins the word before it, hence "Band 2". "12dB" is
    // not a pure number and stays a word of its own; brackets are stripped.
    const std::vector<std::string> words = YParameterNameRules::SplitWords("Band - 2 Gain 12dB (x)");
    EXPECT_EQ(words, (std::vector<std::string>{"Band 2", "Gain", "12dB", "x"}));
}

TEST(YHostParameterTable, SectionsOfTheParameterListPrefixTheirRows)
{
    TestPlugin plugin;
    YPresetSwitchParameter filter, envelope, end;
    YDoubleParameter<> cutoff, attack, gain, hidden;
    SetupNumericParameter(cutoff, nullptr, "Cutoff", "", "");
    SetupNumericParameter(attack, nullptr, "Attack", "", "");
    SetupNumericParameter(gain, nullptr, "Gain", "", "");
    SetupNumericParameter(hidden, nullptr, "Hidden", "", "");
    // Excluded keeps this parameter out of the table although it stands in the list, inside the
    // Env section.
    hidden.SetFlag(Excluded, true);
    filter.SetDisplayName("Filter");
    envelope.SetDisplayName("Env");
    // With these marks Filter opens a section directly under "Synth", Env nests inside Filter, and
    // the last switch closes both, so that Gain falls back to the plain "Synth" prefix.
    filter.SetSectionMarks(false, true);
    envelope.SetSectionMarks(false, false);
    end.SetSectionMarks(true, true);
    // The switches serve only as section markers here; unregistered, they get no rows, which
    // leaves Cutoff, Attack and Gain.
    for (YParameterBase* section : {static_cast<YParameterBase*>(&filter), static_cast<YParameterBase*>(&envelope),
                                    static_cast<YParameterBase*>(&end)})
        section->SetFlag(Registered, false);
    YPointerArray<YParameterBase> list;
    for (YParameterBase* p : {static_cast<YParameterBase*>(&filter), static_cast<YParameterBase*>(&cutoff),
                              static_cast<YParameterBase*>(&envelope), static_cast<YParameterBase*>(&attack),
                              static_cast<YParameterBase*>(&hidden), static_cast<YParameterBase*>(&end),
                              static_cast<YParameterBase*>(&gain)})
        list.Add(p);
    plugin.AddParameterList(list, "Synth");
    // Emptied before the checks, so the rows are shown not to depend on the list they came from.
    list.Clear();
    ASSERT_EQ(plugin.GetHostRowCount(), 3);
    EXPECT_STREQ(plugin.GetHostRow(0)->GetName(), "Synth - Filter - Cutoff");
    EXPECT_STREQ(plugin.GetHostRow(1)->GetName(), "Synth - Filter - Env - Attack");
    EXPECT_STREQ(plugin.GetHostRow(2)->GetName(), "Synth - Gain");
}

TEST(YHostParameterTable, SubPluginRowsKeepTheirParameterAndOwner)
{
    // Declared before the parent and so destroyed after it: the parent's row points at a parameter
    // that lives in the child.
    TablePlugin child({"Saturator - Drive"});
    TestPlugin parent;
    YHostParameter* row = parent.AddSubPluginParameter(*child.GetHostRow(0), "Band 2");
    EXPECT_STREQ(row->GetName(), "Band 2 - Saturator - Drive");
    EXPECT_TRUE(row->IsFromSubPlugin());
    EXPECT_EQ(row->GetParameter(), &child.Parameter(0));
    EXPECT_EQ(child.Parameter(0).GetOwner(), static_cast<YParameterOwner*>(&child));
    parent.ReindexParameters();
    EXPECT_EQ(child.Parameter(0).GetHostIndex(), 0); // its own table's index stays
    EXPECT_EQ(parent.GetHostParameterName(0, false).ToUtf8(), "Drive (Band 2 - Saturator)");
}

TEST(YHostParameterTable, NamesDigestTellsTheHostWhenNamesChange)
{
    PluginRig rig;
    TestPlugin& plugin = *rig.Plugin;
    YDoubleParameter<> gain, drive;
    SetupNumericParameter(gain, nullptr, "Gain", "", "");
    SetupNumericParameter(drive, nullptr, "Drive", "", "");
    plugin.AddParameter(gain, YString());
    plugin.AddParameter(drive, "Saturator");
    plugin.ReindexParameters();
    EXPECT_EQ(plugin.ComputeParameterNamesDigest().ToUtf8(), "7AA1A946807537146488D77920E6A1AE");
    // The first call notifies the host because no names were reported before. The same call again
    // stays silent, and passing true notifies even without a change.
    plugin.UpdateHostParameterNames(false);
    EXPECT_EQ(rig.Host.NameUpdates, 1);
    plugin.UpdateHostParameterNames(false);
    EXPECT_EQ(rig.Host.NameUpdates, 1);
    plugin.UpdateHostParameterNames(true);
    EXPECT_EQ(rig.Host.NameUpdates, 2);
    // The names themselves stay the same; making Drive non-automatable is enough to change the
    // digest, since it covers automatable rows only.
    drive.SetFlag(Public, false);
    plugin.ClearHostParameters();
    plugin.AddParameter(gain, YString());
    plugin.AddParameter(drive, "Saturator");
    plugin.ReindexParameters();
    EXPECT_EQ(plugin.ComputeParameterNamesDigest().ToUtf8(), "35D72FA7D84F4AE67D705373D1D44B88"); // "Gain"
    // Setting up the GUI also reports changed names, so the rebuilt table leads to exactly one
    // more notification.
    plugin.SetupGUI();
    EXPECT_EQ(rig.Host.NameUpdates, 3);
    EXPECT_TRUE(TestPlugin().ComputeParameterNamesDigest().IsEmpty()); // no host interface
}

namespace
{
// Adds one unprefixed row when asked. The same type serves as provider and as parameter group, so
// a row's position depends only on how the object was registered.
struct RowProvider : YHostParameterProvider
{
    // Set up without an owner; the plugin becomes the owner when the parameter is added to its
    // table.
    explicit RowProvider(const char* name) { SetupNumericParameter(Parameter, nullptr, name, "", ""); }
    void AddHostParameters(YAudioPluginBase& plugin) override { plugin.AddParameter(Parameter, YString()); }
    YDoubleParameter<> Parameter;
};
} // namespace

TEST(YHostParameterTable, AnEmptyTableIsFilledFromTheOwnListThenProvidersThenGroups)
{
    RowProvider provider("Provided"), group("Grouped");
    TestPlugin plugin;
    YDoubleParameter<> own, unregistered;
    // Passing the plugin as owner puts the parameter in the plugin's own list, from which an empty
    // table is filled first.
    SetupNumericParameter(own, &plugin, "Own", "", "");
    SetupNumericParameter(unregistered, &plugin, "Unregistered", "", "");
    unregistered.SetFlag(Registered, false);
    // The group is registered before the provider, yet its row comes last: the order of filling is
    // fixed and does not follow the order of these calls.
    plugin.RegisterParameterGroup(&group);
    plugin.AddParameterProvider(&provider);
    plugin.ReindexParameters();
    ASSERT_EQ(plugin.GetHostRowCount(), 3);
    EXPECT_STREQ(plugin.GetHostRow(0)->GetName(), "Own");
    EXPECT_STREQ(plugin.GetHostRow(1)->GetName(), "Provided");
    EXPECT_STREQ(plugin.GetHostRow(2)->GetName(), "Grouped");
    EXPECT_EQ(own.GetHostIndex(), 0);
    EXPECT_EQ(provider.Parameter.GetOwner(), static_cast<YParameterOwner*>(&plugin));

    // A filled table stays as it is; while reindexing is off nothing is filled.
    plugin.ReindexParameters();
    EXPECT_EQ(plugin.GetHostRowCount(), 3);
    plugin.ClearHostParameters();
    plugin.SetParameterFlag(YAudioPluginBase::ParametersReindexable, false);
    plugin.ReindexParameters();
    EXPECT_EQ(plugin.GetHostRowCount(), 0);
    plugin.SetParameterFlag(YAudioPluginBase::ParametersReindexable, true);
    // The prefix is applied around the provider's own AddParameter call, which passes none. Row 0
    // being this one also shows that switching reindexing back on does not refill the table by
    // itself.
    plugin.AddProviderParameters({&provider}, "Band 3");
    EXPECT_STREQ(plugin.GetHostRow(0)->GetName(), "Band 3 - Provided");
}

namespace
{
// A parameter with a host name of its own, as a multiparameter the user named.
struct HostNamedParameter : YDoubleParameter<>
{
    bool HasHostName() const override { return true; }
    // The two forms differ so that the test can tell which one was requested.
    YString GetHostName(bool full) const override { return YString(full ? "Macro 1 -> Tone" : "Tone"); }
};
} // namespace

TEST(YHostParameterTable, AParametersOwnHostNameReplacesTheRowName)
{
    TestPlugin module;
    HostNamedParameter macro;
    SetupNumericParameter(macro, nullptr, "Macro 1", "", "");
    module.AddParameter(macro, "Mix");
    module.ReindexParameters();
    TestPlugin parent;
    parent.AddSubPluginParameter(*module.GetHostRow(0), "Band 2");
    parent.ReindexParameters();
    // In the module's own table the short host name replaces the whole row name, including the
    // "Mix" prefix.
    EXPECT_EQ(module.GetHostParameterName(0, false).ToUtf8(), "Tone");
    // For a row taken from a sub-plug-in the prefixes stay, as otherwise equal host names from
    // several bands would look alike: "Band 2 - Mix - Macro 1" becomes "Band 2 Mix Tone". The full
    // form is the parameter's own text with no prefix added.
    EXPECT_EQ(parent.GetHostParameterName(0, false).ToUtf8(), "Band 2 Mix Tone");
    EXPECT_EQ(parent.GetHostParameterName(0, true).ToUtf8(), "Macro 1 -> Tone");
}
