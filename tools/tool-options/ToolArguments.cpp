/*
 * Walks the argument words with one cursor that each read moves on, so an option's value must be
 * read right after the option itself. The numeric readers fetch their word through Value and then
 * convert it.
 */
#include "ToolArguments.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

ToolArguments::ToolArguments(int argc, char** argv, int first) : words(argv), count(argc), at(first) {}

std::string ToolArguments::Next()
{
    // The caller tests AtEnd() first; the cursor is not checked here.
    return words[at++];
}

std::string ToolArguments::Value(const std::string& option, const char* what)
{
    if (AtEnd())
        throw UsageError(option + " needs " + what);
    return words[at++];
}

double ToolArguments::Number(const std::string& option)
{
    const std::string text = Value(option, "a number");
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // For "12abc" end stops at 'a'; isfinite refuses "inf" and "nan", which strtod parses without
    // setting errno.
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
        throw UsageError(option + " takes a number, not \"" + text + "\"");
    return value;
}

int32_t ToolArguments::WholeNumber(const std::string& option)
{
    const std::string text = Value(option, "a whole number");
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Where long has 64 bits, 3000000000 parses without an error and only the range test refuses
    // it.
    if (text.empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX)
        throw UsageError(option + " takes a whole number, not \"" + text + "\"");
    return int32_t(value);
}

bool AsksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}
