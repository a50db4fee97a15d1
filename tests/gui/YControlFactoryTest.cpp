/*
 * Exercises the control factory's two name registries, one for element creators and one for value
 * creators, and then a control's ExecuteOnChange. The lookup tests each build their own factory,
 * hand it small creators and search by name, so no registration carries over between them. Bucket
 * numbers come from static functions and need no factory. The ExecuteOnChange test does use shared
 * state: a system-wide logger writes into g_logged, so the list is cleared before the run and the
 * logger is taken off at the end.
 */
#include "gui/YControlFactory.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "gui/YControl.h"
#include "params/YRangedValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// An element creator that writes down the elements it is asked for.
class NamedElement : public YElementCreator
{
public:
    explicit NamedElement(const char16_t* name) : YElementCreator(YString(name)) {}
    void Create(YControl& /*parent*/, const YDataNode& /*element*/, bool /*inLayout*/) override { ++made; }
    int32_t made = 0;
};

// A value creator whose product is recognisable: 0.5 in the range 0 to 1, so the normalized value
// is 0.5 as well.
class NamedValue : public YValueCreator
{
public:
    explicit NamedValue(const char* name) : YValueCreator(YString(name)) {}
    std::unique_ptr<YValueObject> Create(YDataNode& /*element*/) override
    {
        return std::make_unique<YValueParameter>(YValueRef<double>(0.5), 0.0, 1.0);
    }
};
} // namespace

// The buckets the built-in names fall in: the element table's 32 and the value table's 8.
TEST(ControlFactory, NamesFallInTheBucketsOfTheirHash)
{
    // A bucket of -1 means that the name is not checked against that table. The empty name is
    // checked against both and falls in bucket 0 of each.
    const struct
    {
        const char* name;
        int32_t element, value;
    } cases[] = {{"left", 0, -1},    {"listbox", 0, -1}, {"checkbox", 1, -1}, {"tracker", 2, -1},
                 {"knob", 18, -1},   {"button", 29, -1}, {"overlay", 30, -1}, {"double", -1, 0},
                 {"int", -1, 2},     {"int32", -1, 5},   {"stdcolor", -1, 7}, {"", 0, 0}};
    for (const auto& c : cases)
    {
        if (c.element >= 0)
            EXPECT_EQ(YControlFactory::ElementBucket(YString(c.name)), c.element) << c.name;
        if (c.value >= 0)
            EXPECT_EQ(YControlFactory::ValueBucket(YString(c.name)), c.value) << c.name;
    }
}

TEST(ControlFactory, TheHashFoldsOnlyTheLettersAToZ)
{
    YControlFactory factory;
    auto owned = std::make_unique<NamedElement>(u"knob");
    // Taken before the move, which leaves owned empty; the lookups below compare against this
    // address.
    NamedElement* knob = owned.get();
    factory.RegisterElement(std::move(owned));
    EXPECT_EQ(factory.FindCreator(YString("knob")), knob);
    EXPECT_EQ(factory.FindCreator(YString("KNOB")), knob);
    EXPECT_EQ(factory.FindCreator(YString("kNoB")), knob);
    EXPECT_EQ(factory.FindCreator(YString("knobs")), nullptr);

    // "É" is not folded by the hash: its upper-case form lands in another bucket and is
    // not found there, though the names compare equal.
    const YString lower(u"\u00e9cran");
    const YString upper(u"\u00c9CRAN");
    // A precondition for the last lookups: if both forms shared a bucket, the upper-case one could
    // be found by the comparison of names and the test would show nothing about the hash.
    ASSERT_NE(YControlFactory::ElementBucket(lower), YControlFactory::ElementBucket(upper));
    factory.RegisterElement(std::make_unique<NamedElement>(u"\u00e9cran"));
    EXPECT_NE(factory.FindCreator(lower), nullptr);
    EXPECT_EQ(factory.FindCreator(upper), nullptr);
    EXPECT_EQ(factory.GetElementCount(), 2);
}

TEST(ControlFactory, BucketsStaySortedAndUnregisteringRemovesOne)
{
    YControlFactory factory;
    // Names of one bucket in any order of registration.
    std::vector<std::string> names;
    // Tries n0, n1, n2 and so on until nine names have landed in bucket 3, so that all
    // registrations below compete for one bucket.
    for (int32_t i = 0; names.size() < 9; ++i)
    {
        const std::string name = "n" + std::to_string(i);
        if (YControlFactory::ValueBucket(YString(name.c_str())) == 3)
            names.push_back(name);
    }
    // Registers in the reverse of the order in which the names were found, so a bucket that merely
    // appended would hold them the other way round.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        factory.RegisterValue(std::make_unique<NamedValue>(it->c_str()));
    for (const std::string& name : names)
    {
        YValueCreator* found = factory.FindValueCreator(YString(name.c_str()));
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->GetName().ToUtf8(), name);
    }
    EXPECT_EQ(factory.GetValueCount(), 9);
    // Takes one out of the middle of the bucket. The second attempt finds nothing and answers
    // false, the neighbour at index 5 must still be found, and the count drops once, from 9 to 8.
    EXPECT_TRUE(factory.UnregisterValue(YString(names[4].c_str())));
    EXPECT_FALSE(factory.UnregisterValue(YString(names[4].c_str())));
    EXPECT_EQ(factory.FindValueCreator(YString(names[4].c_str())), nullptr);
    EXPECT_NE(factory.FindValueCreator(YString(names[5].c_str())), nullptr);
    EXPECT_EQ(factory.GetValueCount(), 8);
}

TEST(ControlFactory, CreateValueNeedsTheTypeAndAnswersNoneForAnUnknownOne)
{
    YControlFactory factory;
    factory.RegisterValue(std::make_unique<NamedValue>("double"));
    YDataNode element(YString("value"));
    try
    {
        // The element has no type attribute yet, so this must throw; the FAIL after it catches a
        // call that returns normally.
        factory.CreateValue(element);
        FAIL() << "no exception";
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage().ToUtf8(), "Could not find required attribute (type).");
    }
    // "Double" reaches the creator registered as "double" because lookup ignores the case of A to
    // Z. An unknown type such as "decibel" gives a null pointer and no exception.
    element.SetAttribute(YHashedString("type"), YVariant(YString("Double")));
    std::unique_ptr<YValueObject> made = factory.CreateValue(element);
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->GetNormalized(), 0.5);
    element.SetAttribute(YHashedString("type"), YVariant(YString("decibel")));
    EXPECT_EQ(factory.CreateValue(element), nullptr);
}

// ---------------------------------------------------------------------------------------
// ExecuteOnChange

namespace
{
std::vector<std::string> g_logged;
// The logger is passed as a plain function pointer and carries no context, hence the list at
// namespace scope.
void Record(const YString& text) { g_logged.push_back(text.ToUtf8()); }

// A handler whose kind picks the outcome: 0 returns, 1 throws the library's exception, 2 throws a
// standard one. The control is noted before a throw can happen.
struct Thrower : YEventSubscriber
{
    void Changed(YControlEventArgs& args)
    {
        seen = args.Control;
        if (kind == 1)
            throw YException(YString("Refused."));
        if (kind == 2)
            throw std::runtime_error("broken");
    }
    int32_t kind = 0;
    YControl* seen = nullptr;
};
} // namespace

TEST(ExecuteOnChange, RunsOnChangeAtOnceAndNoExceptionGetsOut)
{
    g_logged.clear();
    SetSystemExceptionLogger(&Record);
    YControl control(nullptr, YString("Knob"));
    // The result is 1 when a handler ran to its end, and 0 both without a subscriber and after an
    // exception.
    EXPECT_EQ(control.ExecuteOnChange(), 0) << "no subscriber";
    Thrower handler;
    control.OnChange.Subscribe(&handler, &Thrower::Changed);
    EXPECT_EQ(control.ExecuteOnChange(), 1);
    EXPECT_EQ(handler.seen, &control);
    handler.kind = 1;
    EXPECT_EQ(control.ExecuteOnChange(), 0);
    handler.kind = 2;
    EXPECT_EQ(control.ExecuteOnChange(), 0);
    SetSystemExceptionLogger(nullptr);
    // The text of a YException is kept behind the method's name, while the "broken" of the
    // standard exception does not reach the log.
    EXPECT_EQ(g_logged, (std::vector<std::string>{"ExecuteOnChange: Refused.", "SYSTEM EXCEPTION! ExecuteOnChange"}));
}
