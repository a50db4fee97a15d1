#include "ParameterSetting.h"

#include "core/YString.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// A stepped parameter with more steps is taken as numeric, not as a list of names.
constexpr int32 MaxNamedSteps = 256;

std::u16string Utf16(const std::string& text)
{
    const YString wide = YString::FromUtf8(text.c_str(), int32_t(text.size()));
    std::u16string result;
    for (int32_t i = 0; i < wide.GetLength(); ++i)
        result += wide[i];
    return result;
}

std::string Utf8(const TChar* text)
{
    return YString(text).ToUtf8();
}

std::string TextOf(IEditController& controller, ParamID id, ParamValue value)
{
    String128 text{};
    return controller.getParamStringByValue(id, value, text) == kResultOk ? Utf8(text) : std::string();
}

// Without outer white space and in lower case: the form in which texts and titles match.
std::string Folded(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    std::string folded = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    for (char& c : folded)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// The number a text begins with (white space and a "+" before it allowed) and the count
// of decimals it shows; false when the text does not begin with one.
bool LeadingNumber(const std::string& text, double& number, int& decimals)
{
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t')
        ++start;
    char* end = nullptr;
    number = std::strtod(start, &end);
    if (end == start)
        return false;
    decimals = 0;
    const char* point = std::find(start, static_cast<const char*>(end), '.');
    if (point != end)
        while (std::isdigit(static_cast<unsigned char>(point[1 + decimals])))
            ++decimals;
    return true;
}

bool IsNumber(const std::string& text)
{
    double number = 0;
    int decimals = 0;
    return LeadingNumber(text, number, decimals);
}

// Whether a text asks for the value that the plug-in turned it into and reads back as the
// text shown. A text it cannot read gives the range's start, so only a value inside the
// range shows that the plug-in read a number; at an end (the value reads back as the end
// does) the text's number must be the end's to the digits shown, not one beyond it.
bool ReadsBackAs(const std::string& given, const std::string& shown, bool atEnd)
{
    if (Folded(given) == Folded(shown))
        return true;
    if (!IsNumber(given))
        return false;
    if (!atEnd)
        return true;
    double number = 0, end = 0;
    int decimals = 0;
    LeadingNumber(given, number, decimals);
    if (!LeadingNumber(shown, end, decimals))
        return false;
    return number == end || std::fabs(number - end) <= 0.5 * std::pow(10.0, -decimals) + 1e-9 * std::fabs(end);
}

std::string Quoted(const std::vector<std::string>& texts)
{
    std::string list;
    for (size_t k = 0; k < texts.size(); ++k)
        list += (k == 0 ? "\"" : k + 1 == texts.size() ? " or \"" : ", \"") + texts[k] + "\"";
    return list;
}

// The parameter of the title (case aside); the error lists the titles a host automates.
ParameterInfo FindParameter(IEditController& controller, const std::string& title)
{
    std::vector<std::string> titles;
    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        ParameterInfo info{};
        if (controller.getParameterInfo(i, info) != kResultOk)
            continue;
        if (Folded(Utf8(info.title)) == Folded(title))
            return info;
        if (info.flags & ParameterInfo::kCanAutomate)
            titles.push_back(Utf8(info.title));
    }
    throw std::runtime_error("no parameter is titled \"" + title + "\"; the parameters are " + Quoted(titles));
}
} // namespace

ParameterSetting ReadSetting(IEditController& controller, const std::string& setting)
{
    const size_t equals = setting.find('=');
    if (equals == std::string::npos)
        throw std::runtime_error("--set takes \"Title=Value text\", not \"" + setting + "\"");
    const std::string given = setting.substr(equals + 1);
    const ParameterInfo info = FindParameter(controller, setting.substr(0, equals));
    const std::string title = Utf8(info.title);
    if (info.stepCount > 0 && info.stepCount <= MaxNamedSteps)
    {
        std::vector<std::string> names;
        for (int32 k = 0; k <= info.stepCount; ++k)
            names.push_back(TextOf(controller, info.id, double(k) / info.stepCount));
        for (int32 k = 0; k <= info.stepCount; ++k)
            if (Folded(names[size_t(k)]) == Folded(given))
                return {info.id, double(k) / info.stepCount};
        for (const std::string& name : names)
            if (!IsNumber(name))
                throw std::runtime_error(title + " takes " + Quoted(names) + ", not \"" + given + "\"");
    }
    std::u16string text = Utf16(given);
    ParamValue value = 0;
    if (controller.getParamValueByString(info.id, text.data(), value) != kResultOk)
        throw std::runtime_error("the plug-in reads no value of " + title + " from \"" + given + "\"");
    const std::string shown = TextOf(controller, info.id, value);
    const std::string low = TextOf(controller, info.id, 0.0), high = TextOf(controller, info.id, 1.0);
    if (!ReadsBackAs(given, shown, shown == low || shown == high))
        throw std::runtime_error(title + " takes values from " + low + " to " + high + "; \"" + given +
                                 "\" reads back as \"" + shown + "\"");
    return {info.id, value};
}

std::string CurrentText(IEditController& controller, ParamID id)
{
    return TextOf(controller, id, controller.getParamNormalized(id));
}
