/*
 * Fills a control factory with creators for the value types that GUI descriptions name. A constant
 * table pairs each type name with a plain function that builds a value object in its starting
 * state. Registration walks the table and hands the factory a creator for each name it lacks. A
 * creator asked for a value calls its function for a new object, then lets that object read the
 * description element, so values made from one row share nothing through the table.
 */
#include "guidesc/YValueTypes.h"

#include "generators/YSignalGeneratorShapeValue.h"
#include "gui/YControlFactory.h"
#include "params/YInt16Value.h"
#include "params/YInt64Value.h"
#include "params/YLinearFrequencyValue.h"
#include "params/YLogValue.h"
#include "params/YModulatorValues.h"
#include "params/YNamedValueTypes.h"
#include "params/YPanoramaValue.h"
#include "params/YStepDoubleValue.h"
#include "params/YUnitValues.h"

#include <memory>

namespace
{
using Make = std::unique_ptr<YValueObject> (*)();

class YValueTypeCreator : public YValueCreator
{
public:
    YValueTypeCreator(const char* name, Make make) : YValueCreator(YString::Literal(name)), make(make) {}

    std::unique_ptr<YValueObject> Create(YDataNode& element) override
    {
        // The object has its range and default before it reads the element, so the description is
        // applied on top of them.
        std::unique_ptr<YValueObject> value = make();
        value->LoadDescription(element);
        return value;
    }

private:
    Make make;
};

// Each instantiation is a plain function whose address fits Make. It suits classes whose default
// constructor needs no arguments from the table.
template <typename V>
std::unique_ptr<YValueObject> MakeDefault()
{
    return std::make_unique<V>();
}

// A value whose normalised origin sits in the middle of its range.
template <typename V>
std::unique_ptr<YValueObject> Centred(std::unique_ptr<V> value)
{
    // For the range -12 to 12, the middle is 0, the value "pitch" starts with.
    value->SetReference(0.5);
    return value;
}

struct Type
{
    const char* name;
    Make make;
};

// The lambdas capture nothing, so they convert to Make. Most spell out the base pointer type
// because a deduced std::unique_ptr of the derived class would give a function type that does not
// convert.
const Type Types[] = {
    {"int", [] { return std::unique_ptr<YValueObject>(std::make_unique<YValueParameterEx>(YValueRef<int32_t>(0), 0, 1)); }},
    {"int32", [] { return std::unique_ptr<YValueObject>(std::make_unique<YValueParameterEx>(YValueRef<int32_t>(0), 0, 1)); }},
    {"int64", MakeDefault<YInt64Value>},
    {"int16", MakeDefault<YInt16Value>},
    {"float", [] { return std::unique_ptr<YValueObject>(std::make_unique<YLinearValue>(YValueRef<float>(0.0f), 0.0f, 1.0f)); }},
    {"double", [] { return std::unique_ptr<YValueObject>(std::make_unique<YValueParameter>(YValueRef<double>(0.0), 0.0, 1.0)); }},
    {"stepdouble", MakeDefault<YStepDoubleValue>},
    {"percents", [] { return std::unique_ptr<YValueObject>(std::make_unique<YPercentValue>(YValueRef<double>(0.0), 0.0, 1.0)); }},
    {"signalgeneratorshape", MakeDefault<YSignalGeneratorShapeValue>},
    // Built over 0, which the range lifts to 20 Hz while the default stays 0.
    {"frequency", [] { return std::unique_ptr<YValueObject>(std::make_unique<YLogValue>(YValueRef<double>(0.0), 20.0, 20000.0)); }},
    {"frequencylog", [] { return std::unique_ptr<YValueObject>(std::make_unique<YFrequencyValue>(YValueRef<double>(2.6434526764861874))); }},
    {"frequencylinear", MakeDefault<YLinearFrequencyValue>},
    {"volume", [] { return std::unique_ptr<YValueObject>(std::make_unique<YLevelValue>(YValueRef<double>(1.0), 0.0, 1.0)); }},
    {"panorama", [] { return Centred(std::make_unique<YPanoramaValue>(YValueRef<double>(0.0), -1.0, 1.0)); }},
    {"pitch", [] { return Centred(std::make_unique<YPitchValue>(YValueRef<double>(0.0), -12.0, 12.0, YString::Literal("{0;+.02}"))); }},
    {"timems", [] { return std::unique_ptr<YValueObject>(std::make_unique<YTimeValue>(YValueRef<double>(1.0), 0.0, 1.0)); }},
    {"stdicon", MakeDefault<YStdIconValue>},
    {"stdbitmap", MakeDefault<YStdBitmapValue>},
    {"stdcursor", MakeDefault<YStdCursorValue>},
    {"stdfont", MakeDefault<YStdFontValue>},
    {"stdcolor", MakeDefault<YStdColorValue>},
    {"horizontalobjectlayout", MakeDefault<YHorizontalObjectLayoutValue>},
    {"verticalobjectlayout", MakeDefault<YVerticalObjectLayoutValue>},
    {"language", MakeDefault<YLanguageValue>},
    {"country", MakeDefault<YCountryValue>},
    {"threadpriority", MakeDefault<YThreadPriorityValue>},
    {"controltype", MakeDefault<YControlTypeValue>},
    {"captiontype", MakeDefault<YCaptionTypeValue>},
    {"modalvalue", MakeDefault<YModalValue>},
    {"checkboxstate", MakeDefault<YCheckBoxStateValue>},
};
// A row added or removed without changing Count in the header stops the build.
static_assert(sizeof Types / sizeof Types[0] == YValueTypes::Count);
} // namespace

void YValueTypes::Register(YControlFactory& factory)
{
    // A name the factory already knows keeps its present creator, even one that did not come from
    // this table.
    for (const Type& type : Types)
        if (!factory.FindValueCreator(YString::Literal(type.name)))
            factory.RegisterValue(std::make_unique<YValueTypeCreator>(type.name, type.make));
}
