/*
 * Describes values as attributes on a data element, has a control factory build them and checks
 * the ranges, steps, defaults and texts that result. Each fixture test has a factory of its own
 * with the types registered, and Make leads from a type name and attributes to the finished
 * object. The tests cast that object to the class whose numbers they read; a reference cast to a
 * wrong class throws std::bad_cast, which fails the test. The last test uses the process-wide
 * registry instead.
 */
#include "guidesc/YValueTypes.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YControlFactory.h"
#include "params/YInt64Value.h"
#include "params/YNamedValueTypes.h"
#include "params/YStepDoubleValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

namespace
{
class ValueTypes : public ::testing::Test
{
protected:
    ValueTypes() { YValueTypes::Register(factory); }

    // The value a "value" element of the type makes, with the attributes given.
    std::unique_ptr<YValueObject> Make(const char* type, std::initializer_list<std::pair<const char*, YVariant>> attributes = {})
    {
        YDataNode element;
        element.SetAttribute(YHashedString("type"), YVariant(YString(type)));
        for (const auto& attribute : attributes)
            element.SetAttribute(YHashedString(attribute.first), attribute.second);
        return factory.CreateValue(element);
    }

    YControlFactory factory;
};
} // namespace

TEST_F(ValueTypes, EveryNameOnceEvenWhenRegisteredAgain)
{
    EXPECT_EQ(factory.GetValueCount(), YValueTypes::Count);
    YValueTypes::Register(factory);
    EXPECT_EQ(factory.GetValueCount(), YValueTypes::Count);
    // Nothing ties this list to Count, so a new type needs its name added here as well. "INT32"
    // has to resolve just as "int32" does in the next test.
    for (const char* name : {"int", "INT32", "int64", "int16", "float", "double", "stepdouble", "percents",
                             "signalgeneratorshape", "frequency", "frequencylog", "frequencylinear", "volume",
                             "panorama", "pitch", "timems", "stdicon", "stdbitmap", "stdcursor", "stdfont", "stdcolor",
                             "horizontalobjectlayout", "verticalobjectlayout", "language", "country", "threadpriority",
                             "controltype", "captiontype", "modalvalue", "checkboxstate"})
        EXPECT_NE(Make(name), nullptr) << name;
}

TEST_F(ValueTypes, IntegerStepsFromTheRange)
{
    // No step is described, so it follows from the span: 10000 gives 2 and 7999 gives 1, with a
    // maximum step ten times as large in both cases.
    const auto wide = Make("int32", {{"min", YVariant(int32_t(0))}, {"max", YVariant(int32_t(10000))}});
    const auto narrow = Make("int", {{"min", YVariant(int32_t(0))}, {"max", YVariant(int32_t(7999))}});
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    const auto& wideValue = *wide;
    const auto& narrowValue = *narrow;
    EXPECT_EQ(typeid(wideValue), typeid(narrowValue)); // "int" and "int32" are one type
    EXPECT_EQ(dynamic_cast<YValueParameterEx&>(*wide).GetInc(), 2);
    EXPECT_EQ(dynamic_cast<YValueParameterEx&>(*wide).GetMaxInc(), 20);
    EXPECT_EQ(dynamic_cast<YValueParameterEx&>(*narrow).GetInc(), 1);
    EXPECT_EQ(dynamic_cast<YValueParameterEx&>(*narrow).GetMaxInc(), 10);

    auto& stepped = dynamic_cast<YValueParameterEx&>(*narrow);
    stepped.SetValue(100);
    // Fine steps move by less than the increment of 1: nine up take 100 to 102, then three down
    // reach 101.
    stepped.StepFine(9);
    EXPECT_EQ(stepped.GetValue(), 102);
    stepped.StepFine(-3);
    EXPECT_EQ(stepped.GetValue(), 101);

    // Both numbers need more than 32 bits; 2^35 cut to 32 bits would read back as 0.
    const auto big = Make("int64", {{"max", YVariant(int64_t(1) << 40)}, {"value", YVariant(int64_t(1) << 35)}});
    EXPECT_EQ(dynamic_cast<YInt64Value&>(*big).GetValue(), int64_t(1) << 35);
}

TEST_F(ValueTypes, AStepDoubleKeepsItsDescribedValueOnItsDescribedStep)
{
    // 0.3 is 1.2 steps from 0 and rounds to one step, 0.25. Below, 1.9 is 7.6 steps and rounds to
    // eight, which is exactly the maximum.
    const auto made = Make("stepdouble", {{"min", YVariant(0.0)}, {"max", YVariant(2.0)}, {"step", YVariant(0.25)},
                                          {"value", YVariant(0.3)}});
    auto* value = dynamic_cast<YStepDoubleValue*>(made.get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetRoundingStep(), 0.25);
    EXPECT_EQ(value->GetValue(), 0.25);
    value->SetValue(1.9);
    EXPECT_EQ(value->GetValue(), 2.0);
    EXPECT_THROW(Make("stepdouble", {{"step", YVariant(0.0)}}), YException);
}

TEST_F(ValueTypes, RowDefaults)
{
    const auto frequency = Make("frequency");
    EXPECT_DOUBLE_EQ(dynamic_cast<YValueParameter&>(*frequency).GetValue(), 20.0);
    EXPECT_FALSE(frequency->IsDefault());
    frequency->ResetToDefault();
    EXPECT_DOUBLE_EQ(dynamic_cast<YValueParameter&>(*frequency).GetValue(), 20.0);

    // With min equal to max the span is 0 and cannot serve as a divisor: positions are 0, even for
    // a text outside the range, and the step is 1.
    const auto empty = Make("double", {{"min", YVariant(5.0)}, {"max", YVariant(5.0)}});
    EXPECT_EQ(dynamic_cast<YValueParameter&>(*empty).GetInc(), 1.0);
    EXPECT_EQ(empty->GetNormalized(), 0.0);
    EXPECT_EQ(empty->TextToNormalized(YString("7")), 0.0);

    EXPECT_DOUBLE_EQ(Make("panorama")->GetReferenceNormalized(), 0.5);
    EXPECT_DOUBLE_EQ(Make("pitch")->GetReferenceNormalized(), 0.5);
    EXPECT_DOUBLE_EQ(dynamic_cast<YValueParameter&>(*Make("frequencylinear")).GetValue(), 1000.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<YValueParameter&>(*Make("volume")).GetValue(), 1.0);
    // This type holds the base-10 logarithm, about 2.643 for 440, while "frequencylinear" holds
    // the frequency itself.
    EXPECT_NEAR(dynamic_cast<YValueParameter&>(*Make("frequencylog")).GetValue(), std::log10(440.0), 1e-12);
}

TEST_F(ValueTypes, EnumeratedTypes)
{
    const auto caption = Make("captiontype");
    EXPECT_TRUE(caption->SetNormalized(0.5));
    EXPECT_EQ(caption->FormatValue(), YString("normal"));
    // No default is described, so the described value becomes the default too.
    const auto language = Make("language", {{"id", YVariant(YString("Lang"))}, {"value", YVariant(YString("german"))}});
    EXPECT_EQ(language->GetName(), YString("Lang"));
    EXPECT_EQ(dynamic_cast<YLanguageValue&>(*language).GetIndex(), 42);
    EXPECT_EQ(dynamic_cast<YLanguageValue&>(*language).GetDefault(), 42);
    // An unknown text is no error for this type: it settles on "window".
    const auto control = Make("controltype", {{"default", YVariant(YString("nonsense"))}});
    EXPECT_EQ(control->FormatValue(), YString("window"));
}

TEST_F(ValueTypes, MissingAndUnknownTypes)
{
    YDataNode untyped;
    try
    {
        factory.CreateValue(untyped);
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), YString("Could not find required attribute (type)."));
    }
    // A type that is given but not registered yields null; only a missing attribute throws.
    EXPECT_EQ(Make("int8"), nullptr);
    EXPECT_EQ(Make(""), nullptr);
}

// The process's registry enters the value types when their registration is installed.
TEST(ValueTypeRegistration, TheProcessRegistryHoldsTheValueTypes)
{
    // The registry outlives this test, and the registration is not taken back afterwards.
    YControlFactory::InstallRegistration(&YValueTypes::Register);
    for (const char* name : {"int32", "double", "checkboxstate"})
        EXPECT_NE(YControlFactory::Get().FindValueCreator(YString(name)), nullptr) << name;
}
