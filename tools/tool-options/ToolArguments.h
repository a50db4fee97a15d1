#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The command lines of the tools. Every mistake throws a UsageError whose text says what
// was wrong in the user's terms; the tools print it with their usage and exit with 2.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class ToolArguments
{
public:
    // The words after the tool's leading operands (skipped: the first `first` words).
    ToolArguments(int argc, char** argv, int first);

    bool AtEnd() const { return at >= count; }
    // The next word, an option or an operand.
    std::string Next();
    // The value of the option just read: "--state needs a file" when none follows.
    std::string Value(const std::string& option, const char* what);
    // A number or a whole number that must parse completely: "--seconds takes a number,
    // not abc" otherwise.
    double Number(const std::string& option);
    int32_t WholeNumber(const std::string& option);

private:
    char** words;
    int count;
    int at;
};

// Whether the words hold --help or -h.
bool AsksForHelp(int argc, char** argv);
