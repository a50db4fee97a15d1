/*
 * Exercises a parameter target through its public calls, with an in-memory owner in place of a
 * plug-in and a data node in place of a saved state. One Store call both saves and loads, and the
 * context it is given decides the direction. After a name is set, ResolveParameter asks the owner
 * for its index and settles which parameter supplies the texts. Expressions and shapes have a
 * source form and a compiled form, so a changed text is followed by CompileExpression and an
 * edited curve by RebuildShape before results are read. The last tests cover locking: dependents
 * are changed with the target's lock free, and expressions are replaced while another thread
 * evaluates them.
 */
#include "core/YHashedString.h"
#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YParameterSetup.h"
#include "params/YParameterTarget.h"
#include "params/YParameterTargetOwner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// A plug-in with a host table of named parameters, one older name, and a number of
// multiparameters whose dependent lists it records.
class FakeOwner : public YParameterTargetOwner
{
public:
    // A row's position is its parameter index. The pointers are not owned, and a null one makes a
    // name that resolves to an index but has no parameter behind it.
    std::vector<std::pair<std::string, YParameterBase*>> rows;
    int32_t multiParameters = 0;
    std::vector<std::pair<int32_t, int32_t>> dependents; // (multiparameter, dependent)
    YParameterTarget* watched = nullptr;                  // checked to be unlocked when told
    bool watchedWasLocked = false;

    // A negative index, such as the -1 of a failed search, gives null, so callers can pass a
    // search result straight on.
    YParameterBase* GetHostParameter(int32_t index) const override
    {
        return index >= 0 && index < int32_t(rows.size()) ? rows[index].second : nullptr;
    }
    // Names are compared exactly, including case. The output is optional and is written only for
    // the older name, before the search: with rows Mix and Gain, "Old Gain" writes "Gain" and
    // returns 1.
    int32_t FindParameterIndex(const YString& name, YString* rename) const override
    {
        std::string wanted = name.ToUtf8();
        if (wanted == "Old Gain")
        {
            wanted = "Gain";
            if (rename)
                *rename = YString("Gain");
        }
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].first == wanted)
                return int32_t(i);
        return -1;
    }
    int32_t GetMultiParameterCount() const override { return multiParameters; }
    // A pair that is already present is refused, and new pairs go to the end, so the list keeps
    // the order of first registration that a test compares. The lock check comes first, so refused
    // calls are probed too.
    bool AddMultiParameterDependent(int32_t index, int32_t dependent) override
    {
        CheckWatchedUnlocked();
        for (const auto& entry : dependents)
            if (entry == std::make_pair(index, dependent))
                return false;
        dependents.emplace_back(index, dependent);
        return true;
    }
    bool RemoveMultiParameterDependent(int32_t index, int32_t dependent) override
    {
        CheckWatchedUnlocked();
        for (auto it = dependents.begin(); it != dependents.end(); ++it)
            if (*it == std::make_pair(index, dependent))
            {
                // Erasing invalidates the iterator, so the function must return here instead of
                // going on with the loop.
                dependents.erase(it);
                return true;
            }
        return false;
    }

private:
    // Another thread must be able to take the target's lock while a dependent list is
    // changed.
    void CheckWatchedUnlocked()
    {
        if (!watched)
            return;
        // The attempt is made on a second thread because a lock that its holder may take again
        // would let the calling thread succeed even while holding it. Lock(false) reports failure
        // instead of waiting, so a held lock is recorded rather than causing a deadlock. The flag
        // is never cleared, so one bad call in a test stays visible.
        std::thread probe([this] {
            if (watched->GetLock().Lock(false))
                watched->GetLock().Unlock();
            else
                watchedWasLocked = true;
        });
        // Joining lets the caller read the flag without a race, and a std::thread destroyed while
        // still joinable would end the program.
        probe.join();
    }
};

// Holds one saved state. The contexts it hands out point at its node, so the tree has to outlive
// them. Loading is simply a context without the Saving flag.
struct Tree
{
    YDataNode node{YString("Target")};

    YStoreContext Saving() { return YStoreContext{YStoreContext::Saving, &node}; }
    YStoreContext Loading() { return YStoreContext{0, &node}; }
    bool Has(const char* key) { return node.HasAttribute(YHashedString(key)); }
    const YVariant& Get(const char* key)
    {
        // GetAttribute takes no key: it returns the attribute that the HasAttribute call just
        // before it found. That call must therefore stay directly ahead of the return.
        EXPECT_TRUE(node.HasAttribute(YHashedString(key))) << key;
        return node.GetAttribute();
    }
    void Set(const char* key, const YVariant& value) { node.SetAttribute(YHashedString(key), value); }
};

void Save(YParameterTarget& target, Tree& tree)
{
    YStoreContext context = tree.Saving();
    target.Store(context);
}

void Load(YParameterTarget& target, Tree& tree)
{
    YStoreContext context = tree.Loading();
    target.Store(context);
}

// Returns the names in table order, so the tests also pin down the position of each variable.
std::vector<std::string> VariableNames(const YTargetExpression& expression)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < expression.GetVariables().GetCount(); ++i)
        names.push_back(expression.GetVariables().GetName(i).ToUtf8());
    return names;
}
} // namespace

TEST(YParameterTarget, NewTargetSavesThreeKeysAndLoadsBackDisabled)
{
    FakeOwner owner;
    YParameterTarget target(&owner);
    EXPECT_EQ(target.GetValueParameter().GetValue().GetValue(), 0.0);
    EXPECT_EQ(target.GetMaxValueParameter().GetValue().GetValue(), 1.0);
    EXPECT_EQ(target.GetRangeParameter().GetValue().GetValue(), 1.0);
    EXPECT_EQ(target.GetValueParameter().GetValue().GetInc(), 2.5e-4);
    EXPECT_EQ(target.GetValueParameter().GetValue().GetMaxInc(), 0.0025);
    EXPECT_EQ(target.GetValueParameter().GetName().ToUtf8(), "Value");

    Tree tree;
    Save(target, tree);
    // The maximum of 1.0 and the range of 1.0 are not among the three keys. "Value" is written
    // even at 0.0, since a load that lacks the key sets 0.5, as SettingsRoundTrip shows.
    EXPECT_EQ(tree.node.GetAttributeCount(), 3);
    EXPECT_EQ(tree.Get("ParameterName").ToText().ToUtf8(), "");
    EXPECT_EQ(tree.Get("Value").ToDouble(), 0.0);
    EXPECT_EQ(tree.Get("FullRange").ToInt(), 4);
    EXPECT_EQ(tree.node.GetSubItemCount(), 0);

    YParameterTarget loaded(&owner);
    // An index other than 0 is set first, so the 0 expected below can only come from the load.
    loaded.SetParameterIndex(3);
    Load(loaded, tree);
    EXPECT_FALSE(loaded.IsEnabled());
    EXPECT_EQ(loaded.GetParameterIndex(), 0);
}

TEST(YParameterTarget, LoadingWithoutANameDisablesAndKeepsTheRest)
{
    FakeOwner owner;
    YParameterTarget target(&owner);
    target.SetRangeMode(2);
    target.SetInverted(true);
    target.SetExpressionText("x*2");
    Tree tree;
    // Each stored value differs from what the target holds (0.75 against 0.0, false against true,
    // 1 against 2), so reading any of them in spite of the missing name would show.
    tree.Set("Value", YVariant(0.75));
    tree.Set("Invert", YVariant(false));
    tree.Set("FullRange", YVariant(int32_t(1)));
    Load(target, tree);
    EXPECT_FALSE(target.IsEnabled());
    EXPECT_EQ(target.GetRangeMode(), 2);
    EXPECT_TRUE(target.IsInverted());
    EXPECT_EQ(target.GetExpressionText().ToUtf8(), "x*2");
    EXPECT_EQ(target.GetValueParameter().GetValue().GetValue(), 0.0);
}

TEST(YParameterTarget, SettingsRoundTrip)
{
    FakeOwner owner;
    YDecibelParameter gain(0, -60, 0);
    owner.rows = {{"Mix", nullptr}, {"Gain", &gain}};
    YParameterTarget target(&owner);
    // The settings below are moved away from a new target's values, so that a key lost on the way
    // shows up as a difference after loading.
    target.SetParameterName("Gain");
    target.SetName("Drive");
    target.GetValueParameter().GetValue().SetValue(0.25);
    target.GetMaxValueParameter().GetValue().SetValue(0.5);
    target.GetRangeParameter().GetValue().SetValue(0.3);
    target.SetRangeMode(1);
    target.SetInverted(true);
    target.SetUseFirstRange(true);
    target.SetExpressionEnabled(true);
    target.SetExpressionPostProcess(true);
    target.SetExpressionText("X");
    target.SetEnabled(false);

    Tree tree;
    Save(target, tree);
    EXPECT_FALSE(tree.Has("ParameterExpression")); // "X" is "x" ignoring case
    EXPECT_FALSE(tree.Has("ShapeEnabled"));
    EXPECT_FALSE(tree.Get("ParameterEnabled").ToBool());

    YParameterTarget loaded(&owner);
    Load(loaded, tree);
    EXPECT_FALSE(loaded.IsEnabled());
    EXPECT_EQ(loaded.GetParameterName().ToUtf8(), "Gain");
    EXPECT_EQ(loaded.GetParameterIndex(), 1);
    EXPECT_EQ(loaded.GetName().ToUtf8(), "Drive");
    EXPECT_EQ(loaded.GetValueParameter().GetValue().GetValue(), 0.25);
    // The value used for processing must follow the loaded one without a further call.
    EXPECT_EQ(loaded.GetValueParameter().GetProcessing(), 0.25);
    EXPECT_EQ(loaded.GetMaxValueParameter().GetValue().GetValue(), 0.5);
    EXPECT_EQ(loaded.GetRangeParameter().GetValue().GetValue(), 0.3);
    EXPECT_EQ(loaded.GetRangeMode(), 1);
    EXPECT_TRUE(loaded.IsInverted());
    EXPECT_TRUE(loaded.UsesFirstRange());
    EXPECT_TRUE(loaded.IsExpressionEnabled());
    EXPECT_TRUE(loaded.IsExpressionPostProcess());
    // The text was left out of the state, so the load supplies its own default, the lower-case
    // "x", and not the "X" that was set.
    EXPECT_EQ(loaded.GetExpressionText().ToUtf8(), "x");
    ASSERT_NE(loaded.GetCompiledExpression(), nullptr); // compiled at the end of the load
    EXPECT_TRUE(loaded.GetCompiledExpression()->IsIdentity());

    // Absent keys take their defaults; damaged range modes are held to the known ones.
    Tree bare;
    bare.Set("ParameterName", YVariant(YString("Gain")));
    bare.Set("FullRange", YVariant(int32_t(9)));
    Load(loaded, bare);
    // The same target was disabled by the previous load. A missing "ParameterEnabled" counts as
    // on, so nothing of the earlier state may linger.
    EXPECT_TRUE(loaded.IsEnabled());
    EXPECT_EQ(loaded.GetName().ToUtf8(), "");
    // A missing "Value" loads as 0.5, which is neither the 0.25 from the previous load nor the 0.0
    // of a new target.
    EXPECT_EQ(loaded.GetValueParameter().GetValue().GetValue(), 0.5);
    // The modes run from 0 to 4, so a stored 9 becomes 4 and, further down, -3 becomes 0.
    EXPECT_EQ(loaded.GetRangeMode(), 4);
    EXPECT_FALSE(loaded.IsInverted());
    EXPECT_FALSE(loaded.IsExpressionEnabled());
    bare.Set("FullRange", YVariant(int32_t(-3)));
    Load(loaded, bare);
    EXPECT_EQ(loaded.GetRangeMode(), 0);
}

TEST(YParameterTarget, ShapeSwitchAndShapeSurviveSaveAndLoad)
{
    FakeOwner owner;
    YParameterTarget target(&owner);
    target.SetParameterName("Gain");
    target.SetShapeEnabled(true);
    Tree withShape;
    withShape.Set("ParameterName", YVariant(YString("Gain")));
    withShape.Set("ShapeEnabled", YVariant(true));
    // A falling line from the middle to the bottom, drawn with a bend at x = 0.5.
    YDataNode* stored = withShape.node.AddSubItem("Shape");
    const double points[][2] = {{0.0, 0.5}, {0.5, 0.5}, {1.0, 0.0}};
    for (const auto& xy : points)
    {
        YDataNode* point = stored->AddSubItem("Point");
        point->SetAttribute(YHashedString("x"), YVariant(xy[0]));
        point->SetAttribute(YHashedString("y"), YVariant(xy[1]));
    }
    Load(target, withShape);
    EXPECT_TRUE(target.IsShapeEnabled());
    ASSERT_EQ(target.GetShape().GetPointCount(), 3);
    // The compiled shape follows the loaded curve at once.
    EXPECT_NEAR(target.ApplyShape(0.25), 0.5, 1e-12);
    // This lies halfway along the second segment, from (0.5, 0.5) to (1, 0): 0.5 + 0.5 * (0 - 0.5)
    // = 0.25. The check before it falls on the flat first segment.
    EXPECT_NEAR(target.ApplyShape(0.75), 0.25, 1e-12);

    Tree saved;
    Save(target, saved);
    EXPECT_TRUE(saved.Get("ShapeEnabled").ToBool());
    YDataNode* shape = saved.node.FindSubItem("Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetSubItemCount(), 3);
    YParameterTarget reloaded(&owner);
    Load(reloaded, saved);
    ASSERT_EQ(reloaded.GetShape().GetPointCount(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        // Stored coordinates must come back exactly, while interpolated results are given a small
        // tolerance.
        EXPECT_EQ(reloaded.GetShape().GetPoint(i).X, points[i][0]);
        EXPECT_EQ(reloaded.GetShape().GetPoint(i).Y, points[i][1]);
    }
    EXPECT_NEAR(reloaded.ApplyShape(0.75), 0.25, 1e-12);

    // A state saved with the shape off (no "ShapeEnabled", no "Shape") turns it off.
    Tree withoutShape;
    withoutShape.Set("ParameterName", YVariant(YString("Gain")));
    Load(target, withoutShape);
    EXPECT_FALSE(target.IsShapeEnabled());
    // The shape itself is kept for the next time it is switched on.
    target.SetShapeEnabled(true);
    Tree again;
    Save(target, again);
    ASSERT_NE(again.node.FindSubItem("Shape"), nullptr);
    EXPECT_EQ(again.node.FindSubItem("Shape")->GetSubItemCount(), 3);
}

TEST(YParameterTarget, ShapeMapsTheControllerValueWhileEnabled)
{
    FakeOwner owner;
    YParameterTarget target(&owner);
    const double xs[] = {0.0, 0.3, 0.75, 1.0};
    for (double x : xs)
        EXPECT_EQ(target.ApplyShape(x), x); // off
    target.SetShapeEnabled(true);
    for (double x : xs)
        EXPECT_NEAR(target.ApplyShape(x), x, 1e-12); // the new target's rising line
    target.GetShape().ResetTwoPoints(1.0, 0.0);
    // Editing the curve is a separate step from compiling it, and ApplyShape works from the
    // compiled form. A load needs no such call.
    target.RebuildShape();
    for (double x : {0.75, 0.3, 1.0, 0.0}) // back and forth through the cached segment
        EXPECT_NEAR(target.ApplyShape(x), 1.0 - x, 1e-12) << x;
    target.SetShapeEnabled(false);
    EXPECT_EQ(target.ApplyShape(0.3), 0.3);
}

TEST(YParameterTarget, ResolvesNamesAndTakesOverNewerNames)
{
    FakeOwner owner;
    YDecibelParameter gain(0, -60, 0);
    owner.rows = {{"Mix", nullptr}, {"Gain", &gain}};
    YParameterTarget target(&owner);
    Tree tree;
    tree.Set("ParameterName", YVariant(YString("Old Gain")));
    Load(target, tree);
    // The owner reported the newer name during the search, and the target adopts it as its own.
    EXPECT_EQ(target.GetParameterName().ToUtf8(), "Gain");
    EXPECT_EQ(target.GetParameterIndex(), 1);
    EXPECT_EQ(target.GetTargetParameter(), &gain);

    target.SetParameterName("Nothing");
    // True means that a name is set, not that it was found. An unknown name keeps the target
    // enabled with a negative index, while an empty name returns false, disables the target and
    // sets the index to 0. Index 0 alone therefore does not prove that a parameter was found.
    EXPECT_TRUE(target.ResolveParameter());
    EXPECT_LT(target.GetParameterIndex(), 0);
    EXPECT_EQ(target.GetTargetParameter(), nullptr);
    EXPECT_TRUE(target.IsEnabled());
    target.SetParameterName("");
    EXPECT_FALSE(target.ResolveParameter());
    EXPECT_FALSE(target.IsEnabled());
    EXPECT_EQ(target.GetParameterIndex(), 0);
}

TEST(YParameterTarget, RangeParametersShowTheTargetParametersUnits)
{
    FakeOwner owner;
    YDecibelParameter gain(0, -60, 0);
    SetupNumericParameter(gain, nullptr, "Gain", "", "");
    owner.rows = {{"Gain", &gain}};
    YParameterTarget target(&owner);
    target.SetParameterName("Gain");
    target.ResolveParameter();
    YTargetParameter& value = target.GetValueParameter();
    value.GetValue().SetValue(0.5);
    // The normalized value is mapped onto the gain's range of -60 to 0 dB: -60 + 0.5 * 60 = -30.
    // In reverse, -15 dB gives 45 / 60 = 0.75 and -45 dB gives 15 / 60 = 0.25.
    EXPECT_EQ(value.GetValueText().ToUtf8(), "-30.00 dB");
    EXPECT_EQ(value.GetValue().FormatValue().ToUtf8(), "-30.00 dB");
    EXPECT_EQ(target.GetMaxValueParameter().NormalizedToText(1).ToUtf8(), "0.00 dB");
    EXPECT_DOUBLE_EQ(value.TextToNormalized("-15.00 dB"), 0.75);
    EXPECT_TRUE(value.GetValue().ParseText("-45 dB"));
    EXPECT_DOUBLE_EQ(value.GetValue().GetValue(), 0.25);
    // ParseText tells whether the value changed, not whether the text could be read: the value is
    // already 0.25 here.
    EXPECT_FALSE(value.GetValue().ParseText("-45 dB"));

    // Without a parameter of that name the texts are percentages.
    target.SetParameterName("Nothing");
    target.ResolveParameter();
    // Only the wording changes with the target parameter; the value itself is still the 0.25
    // parsed above.
    EXPECT_EQ(value.GetValueText().ToUtf8(), "25.0%");
    EXPECT_EQ(target.GetMaxValueParameter().GetValueText().ToUtf8(), "100.0%");
    EXPECT_DOUBLE_EQ(value.TextToNormalized("50%"), 0.5);
}

TEST(YParameterTarget, TextsThatLeadBackToTheSameValueEnd)
{
    FakeOwner owner;
    YParameterTarget first(&owner);
    YParameterTarget second(&owner);
    first.GetValueParameter().GetValue().SetValue(0.5);
    // A target pointing at its own Value shows percent.
    owner.rows = {{"First", &first.GetValueParameter()}, {"Second", &second.GetValueParameter()}};
    first.SetParameterName("First");
    first.ResolveParameter();
    EXPECT_EQ(first.GetValueParameter().GetValueText().ToUtf8(), "50.0%");
    // Two targets pointing at each other's Value: the nested question answers nothing.
    first.SetParameterName("Second");
    first.ResolveParameter();
    second.SetParameterName("First");
    second.ResolveParameter();
    // The first Value asks the second for a text, and the second asks the first again. That
    // question is already being answered, so it returns an empty text, which comes back as the
    // result instead of endless recursion.
    EXPECT_EQ(first.GetValueParameter().GetValueText().ToUtf8(), "");
    EXPECT_DOUBLE_EQ(first.GetValueParameter().TextToNormalized("25%"), 0.25);
}

TEST(YParameterTarget, ExpressionReferences)
{
    // Numbers in the names count from one and indices from zero, so mp1 has index 0 and p2 index
    // 1. The variable x comes first, which puts reference i at variable i + 1. A repeat spelled
    // p02 adds nothing to the table, and the p inside "exp" counts as a p without a number and
    // gets index -1, so users of a reference must allow for a negative index.
    const struct
    {
        const char* text;
        std::vector<std::string> variables;
        std::vector<std::pair<int32_t, int32_t>> references; // (index, multiparameter flag)
    } cases[] = {
        {"mp1*p2", {"x", "mp1", "p2"}, {{0, 1}, {1, 0}}},
        {"p2+p02", {"x", "p2"}, {{1, 0}}},
        {"exp(x)", {"x", "p"}, {{-1, 0}}},
        {"  MP12 - p3 ", {"x", "mp12", "p3"}, {{11, 1}, {2, 0}}},
    };
    for (const auto& c : cases)
    {
        YTargetExpression expression;
        expression.Compile(c.text);
        EXPECT_FALSE(expression.IsIdentity()) << c.text;
        EXPECT_EQ(VariableNames(expression), c.variables) << c.text;
        // Stops the test on a wrong count, because the loop below would otherwise ask for
        // references that do not exist.
        ASSERT_EQ(expression.GetReferenceCount(), int32_t(c.references.size())) << c.text;
        for (size_t i = 0; i < c.references.size(); ++i)
        {
            EXPECT_EQ(expression.GetReference(int32_t(i)).Index, c.references[i].first) << c.text;
            EXPECT_EQ(expression.GetReference(int32_t(i)).MultiParameter, c.references[i].second) << c.text;
        }
        // Variable names are lower-cased, but the source text is kept as given, with its spaces
        // and capitals.
        EXPECT_EQ(expression.GetCompiledText().ToUtf8(), c.text);
    }

    YTargetExpression sum;
    sum.Compile("p2+p02");
    // The caller supplies reference values before evaluating. The unknown name counts as 0, so the
    // sum is 0.25 + 0, and the 0.9 passed for x plays no part.
    sum.GetReference(0).Value = 0.25;
    EXPECT_EQ(sum.Evaluate(0.9), 0.25); // p02 is a name found nowhere
    // An empty text, or one that is not a complete expression such as "x+", passes x through
    // unchanged. Its text is still remembered, so it can be compared with the next one.
    for (const char* identity : {"x", " X ", "x+", ""})
    {
        YTargetExpression expression;
        expression.Compile(identity);
        EXPECT_TRUE(expression.IsIdentity()) << identity;
        EXPECT_EQ(expression.GetReferenceCount(), 0) << identity;
        EXPECT_EQ(expression.Evaluate(0.4), 0.4) << identity;
        EXPECT_EQ(expression.GetCompiledText().ToUtf8(), identity);
    }
}

TEST(YParameterTarget, ExpressionCompilesOnlyWhenItsTextChanges)
{
    FakeOwner owner;
    YParameterTarget target(&owner);
    target.SetExpressionEnabled(true);
    target.SetExpressionText("p1*2");
    target.CompileExpression(false);
    YTargetExpression* compiled = target.GetCompiledExpression();
    ASSERT_NE(compiled, nullptr);
    // The value doubles as a marker: 0.25 * 2 = 0.5 as long as the compiled form survives.
    // Compiling a new text resets the reference to 0, which is why "p1*3" gives 0.0 below and not
    // 0.75.
    compiled->GetReference(0).Value = 0.25;
    EXPECT_EQ(target.ApplyExpression(0.9), 0.5);
    target.SetExpressionText("P1*2");
    target.CompileExpression(false); // same text ignoring case: the reference keeps its value
    EXPECT_EQ(target.ApplyExpression(0.9), 0.5);
    target.SetExpressionText("p1*3");
    target.CompileExpression(false);
    EXPECT_EQ(target.ApplyExpression(0.9), 0.0);

    target.SetExpressionText("x+");
    target.CompileExpression(false);
    // The pointer was taken after the first compile, so this relies on later compiles reusing the
    // same object.
    EXPECT_TRUE(compiled->IsIdentity());
    EXPECT_EQ(compiled->GetCompiledText().ToUtf8(), "x+");
    EXPECT_EQ(target.ApplyExpression(0.3), 0.3);

    // Results are held to 0..1: 0.8 * 2 = 1.6 becomes 1.0 and 0.5 - 1 = -0.5 becomes 0.0. The
    // arcsine of 1.6 is not a number, which no ordinary comparison would catch, and it must give
    // 0.0. With the expression off the input skips the formula but is still limited, so 1.5
    // becomes 1.0.
    const struct
    {
        const char* text;
        bool enabled;
        double in, out;
    } cases[] = {
        {"x*2", true, 0.3, 0.6},  {"x*2", true, 0.8, 1.0},  {"x-1", true, 0.5, 0.0},
        {"asin(x*2)", true, 0.8, 0.0}, // not a number
        {"x*2", false, 0.3, 0.3}, {"x*2", false, 1.5, 1.0},
    };
    for (const auto& c : cases)
    {
        target.SetExpressionText(c.text);
        target.SetExpressionEnabled(c.enabled);
        target.CompileExpression(false);
        EXPECT_EQ(target.ApplyExpression(c.in), c.out) << c.text << " " << c.in;
    }
}

TEST(YParameterTarget, RegistersDependenciesOutsideItsLock)
{
    FakeOwner owner;
    owner.multiParameters = 3;
    owner.rows = {{"Macro 1", nullptr}, {"Macro 2", nullptr}, {"Macro 3", nullptr}, {"Cutoff", nullptr}};
    YParameterTarget target(&owner);
    // From here on, each dependent added or removed also probes this target's lock.
    owner.watched = &target;
    target.SetParameterName("Macro 2");
    target.ResolveParameter();
    target.SetExpressionEnabled(true);
    target.SetExpressionText("mp1+mp3*mp9+p2+mp1");
    target.CompileExpression(false);

    target.RegisterDependencies(4, true);
    // mp1 gives (0, 4) and mp3 gives (2, 4). mp9 has index 8, beyond the three multiparameters,
    // and is left out, and the second mp1 adds no further pair. The 1 in (1, 4) is the row of
    // Macro 2, the driven parameter, and also the index of p2.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 4}, {2, 4}, {1, 4}};
    EXPECT_EQ(owner.dependents, expected);
    EXPECT_FALSE(owner.watchedWasLocked);
    target.RegisterDependencies(4, true);
    EXPECT_EQ(owner.dependents, expected);
    // Removal happens while the expression still names the same multiparameters as when they were
    // registered, before the text is replaced below.
    target.RegisterDependencies(4, false);
    EXPECT_TRUE(owner.dependents.empty());

    // The identity reads nothing and registers nothing, even for the driven multiparameter.
    target.SetExpressionText("x");
    target.CompileExpression(false);
    target.RegisterDependencies(4, true);
    EXPECT_TRUE(owner.dependents.empty());
}

TEST(YParameterTarget, CompilingWhileTheControllerEvaluates)
{
    FakeOwner owner;
    YParameterTarget target(&owner);
    target.SetExpressionEnabled(true);
    target.SetExpressionText("x*0.5");
    target.CompileExpression(false);
    std::atomic<bool> done{false};
    std::thread controller([&] {
        while (!done.load())
        {
            const double y = target.ApplyExpression(0.5);
            // For an input of 0.5 the two expressions give 0.25 and 1.0, and 0.5 is the input
            // passed through unchanged. Any other result would mean that a half-replaced
            // expression was evaluated.
            EXPECT_TRUE(y == 0.25 || y == 0.5 || y == 1.0) << y;
        }
    });
    for (int i = 0; i < 2000; ++i)
    {
        // One hold covers both the new text and its compilation, so no other holder of the lock
        // sees one without the other. The argument is true here, where this thread already has the
        // lock, and false in the calls made without it.
        YScopedLock hold(target.GetLock());
        // The texts alternate, starting with the one not yet compiled, so each pass really
        // recompiles. One has a reference and the other has none, so the variable table changes as
        // well.
        target.SetExpressionText(i % 2 ? "x*0.5" : "x*2+p1*0");
        target.CompileExpression(true);
    }
    // The flag must be set before the join, or the controller would never leave its loop. The join
    // in turn must come before the target is destroyed, since the thread uses it by reference.
    done.store(true);
    controller.join();
}
