/*
 * Rewrites parameter names held as 8-bit strings and provides the hashing, searching and word
 * splitting to compare them. ToNarrow brings 16-bit text into that form; the renaming rules then
 * either edit the string in place or return a new one. Most rules cut names at the separator " - "
 * and leave a name without their pattern as it is. Some searches ignore ASCII case while the
 * prefix tests are exact. No state is kept between calls, but one rule can produce the text
 * another looks for, so their order matters.
 */
#include "plugin/YParameterNameRules.h"

#include "core/YAccentFolding.h"

#include <algorithm>
#include <cstring>

namespace
{
const std::string Separator = " - ";

// Independent of the locale; bytes outside A to Z, accented letters included, pass unchanged.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// A byte of an 8-bit name with its accent folded (Latin-1 letters from U+00C0 up).
char FoldByte(char c)
{
    // char may be signed, so the byte is made unsigned before the range test and the widening to
    // char16_t.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xC0 ? char(FoldAccentedChar(char16_t(byte)) & 0xFF) : c;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns the first match at or after start, or npos. An empty part matches at start itself if
// that lies within the text.
size_t FindNoCase(const std::string& text, const std::string& part, size_t start = 0)
{
    if (part.size() > text.size())
        return std::string::npos;
    for (size_t i = start; i + part.size() <= text.size(); ++i)
    {
        size_t k = 0;
        while (k < part.size() && LowerAscii(text[i + k]) == LowerAscii(part[k]))
            ++k;
        if (k == part.size())
            return i;
    }
    return std::string::npos;
}

// Whether the name begins with the prefix, compared over the prefix's length or the
// whole name when it is shorter.
bool BeginsWithPrefix(const std::string& name, const char* prefix)
{
    // A name cut short still matches: "LF" begins with "LFO ". Callers therefore limit the length
    // they remove to the name's size.
    const size_t n = std::min(name.size(), std::strlen(prefix));
    return name.compare(0, n, prefix, n) == 0;
}

// The rest of a modulator or multiparameter name: a bare value name gains the first
// parameter's number.
std::string WithFirstParameter(const std::string& rest)
{
    if (rest == "Value" || rest == "MaxValue" || rest == "Range")
        return "Parameter 1 " + rest;
    return rest;
}
} // namespace

// Jenkins' one-at-a-time hash over the lower-cased bytes, so "Gain" and "gain" hash alike. Sums
// wrap modulo 2^32, and an empty name gives 0. The name must be non-null and zero-terminated.
uint32_t YParameterNameRules::Hash(const char* name)
{
    uint32_t h = 0;
    for (; *name; ++name)
    {
        h += static_cast<unsigned char>(LowerAscii(*name));
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

std::string YParameterNameRules::ToNarrow(const YString& text)
{
    const YTextView view = text.View();
    std::string narrow(size_t(view.Length), '\0');
    for (int32_t i = 0; i < view.Length; ++i)
    {
        const char16_t c = view[i];
        // One unit becomes one byte, so positions and length are kept. Units below 256 keep their
        // value; the others are folded and cut to their low byte.
        narrow[size_t(i)] = static_cast<char>(c < 256 ? c : FoldAccentedChar(c));
    }
    return narrow;
}

// Puts the last part first: "Filter - Band 1 - Gain" becomes "Gain (Filter - Band 1)".
std::string YParameterNameRules::ShortForm(const std::string& name)
{
    const size_t last = name.rfind(Separator);
    if (last == std::string::npos)
        return name;
    return name.substr(last + Separator.size()) + " (" + name.substr(0, last) + ")";
}

// Swaps the last part for hostName, then flattens the result: "Filter - Band 1 - Gain" with "Cut"
// gives "Filter Band 1 Cut". Separators inside hostName become spaces as well.
std::string YParameterNameRules::WithHostName(const std::string& name, const std::string& hostName)
{
    const size_t last = name.rfind(Separator);
    if (last == std::string::npos)
        return name;
    // Every separator of the joined name becomes a space (appended piece by piece: GCC's
    // -Wrestrict misreads an in-place replace that shortens the string).
    const std::string joined = name.substr(0, last + Separator.size()) + hostName;
    std::string result;
    for (size_t from = 0;;)
    {
        const size_t at = joined.find(Separator, from);
        result.append(joined, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos)
            return result;
        result += ' ';
        from = at + Separator.size();
    }
}

void YParameterNameRules::ReplaceEqualizerBand(std::string& name)
{
    static const std::string from = "Equalizer band";
    // The search resumes at at + 2, just past the inserted "EQ".
    for (size_t at = FindNoCase(name, from); at != std::string::npos; at = FindNoCase(name, from, at + 2))
        name.replace(at, from.size(), "EQ");
}

void YParameterNameRules::ReplaceVelocityMax(std::string& name)
{
    static const std::string ending = " - Velocity max";
    if (name.size() < ending.size())
        return;
    const size_t start = name.size() - ending.size();
    for (size_t i = 0; i < ending.size(); ++i)
        if (LowerAscii(FoldByte(name[start + i])) != LowerAscii(ending[i]))
            return;
    // The first three characters, " - ", stay, so "Lead - Velocity max" becomes "Lead - Enable".
    name.replace(start + 3, ending.size() - 3, "Enable");
}

// Moves bracketed text in front of the last capitalised word before it: "Filter Cutoff (Band 1)"
// becomes "Filter Band 1 Cutoff". Each round removes one closing bracket and inserts none, so the
// loop ends.
void YParameterNameRules::MoveBracketedText(std::string& name)
{
    for (;;)
    {
        const size_t open = name.find('(');
        if (open == std::string::npos)
            return;
        const size_t close = name.find(')', open + 1);
        if (close == std::string::npos)
            return;
        // Stays 0 when no capital after a blank is found, which puts the text at the front of the
        // name. The unsigned cast below keeps bytes above 0x7F from counting as blanks.
        size_t wordStart = 0;
        for (size_t p = open; p >= 2; --p)
        {
            const char c = name[p - 1];
            if (c >= 'A' && c <= 'Z' && static_cast<unsigned char>(name[p - 2]) <= ' ')
            {
                wordStart = p - 1;
                break;
            }
        }
        const std::string inner = name.substr(open + 1, close - open - 1);
        // The blank before the bracket goes too; a name that starts with the bracket has
        // none.
        const size_t removeFrom = open > 0 ? open - 1 : 0;
        name.erase(removeFrom, close - removeFrom + 1);
        // wordStart is never beyond removeFrom, so the erase above has not shifted it.
        name.insert(wordStart, inner + " ");
    }
}

// Drops the repeated word: "MIDI controllers - Controller 5" becomes "MIDI controllers - 5".
void YParameterNameRules::ShortenControllerPrefixes(std::string& name)
{
    static const char* const controllers = "MIDI controllers - Controller ";
    static const char* const notes = "MIDI note controllers - Note controller ";
    if (BeginsWithPrefix(name, controllers))
        name.replace(0, std::min(name.size(), std::strlen(controllers)), "MIDI controllers - ");
    else if (BeginsWithPrefix(name, notes))
        name.replace(0, std::min(name.size(), std::strlen(notes)), "MIDI note controllers - ");
}

void YParameterNameRules::RenameMultiParameter(std::string& name)
{
    static const std::string from = "MultiParameter ";
    const size_t at = FindNoCase(name, from);
    if (at == std::string::npos)
        return;
    name.replace(at, from.size(), "Param ");
    // The length is taken after the replacement: "MultiParameter 3 - Value" is now "Param 3 -
    // Value", 15 characters, and gains the group, while a bare "Param 3" does not.
    // RenameMultiParameterValue searches for the prefix formed here.
    if (at == 0 && name.size() >= 10)
        name.insert(0, "MultiParameters - ");
}

// Example: "LFO 3 - Range" leaves "3 - Range" after the prefix, then "Range" after the number, and
// ends as "Modulators - Mod 3 - Parameter 1 Range".
void YParameterNameRules::RenameModulator(std::string& name)
{
    if (!BeginsWithPrefix(name, "LFO ") && !BeginsWithPrefix(name, "Modulators - LFO "))
        return;
    // 4 and 17 are the lengths of the two prefixes, told apart by the first letter.
    std::string rest = name.substr(std::min(name.size(), size_t(!name.empty() && name[0] == 'L' ? 4 : 17)));
    size_t i = 0;
    const bool negative = !rest.empty() && rest[0] == '-';
    if (negative)
        ++i;
    int64_t number = 0;
    // Capping at each digit keeps a long run of digits from overflowing the 64-bit product.
    for (; i < rest.size() && IsAsciiDigit(rest[i]); ++i)
        number = std::min<int64_t>(number * 10 + (rest[i] - '0'), 2147483647);
    if (negative)
        number = -number;
    // A single digit with the " - " after it takes four characters, two digits take five.
    rest.erase(0, std::min(rest.size(), size_t(number < 10 ? 4 : 5)));
    name = "Modulators - Mod " + std::to_string(number) + " - " + WithFirstParameter(rest);
}

// Turns "MultiParameters - Param 3 - Value" into "MultiParameters - Param 3 - Parameter 1 Value".
// True means the prefix was found, even if the text came out unchanged.
bool YParameterNameRules::RenameMultiParameterValue(std::string& name)
{
    static const std::string prefix = "MultiParameters - Param ";
    const size_t at = name.find(prefix);
    if (at == std::string::npos)
        return false;
    size_t restStart = at + prefix.size();
    while (restStart < name.size() && IsAsciiDigit(name[restStart]))
        ++restStart;
    // Steps over the " - " after the number, staying within the name when it ends sooner.
    restStart = std::min(name.size(), restStart + 3);
    name = name.substr(0, restStart) + WithFirstParameter(name.substr(restStart));
    return true;
}

bool YParameterNameRules::ContainsNoCase(const std::string& text, const std::string& part)
{
    return FindNoCase(text, part) != std::string::npos;
}

// Words are runs of ASCII letters and digits after accent folding, with their case kept. A run of
// digits alone joins the word before it: "Band 12 Gain" gives "Band 12" and "Gain", while a
// leading "3 Band" gives "3" and "Band".
std::vector<std::string> YParameterNameRules::SplitWords(const std::string& name)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < name.size())
    {
        if (!IsAsciiLetter(FoldByte(name[i])) && !IsAsciiDigit(name[i]))
        {
            ++i;
            continue;
        }
        std::string word;
        bool digitsOnly = true;
        // Goes on with the outer index. The test above has accepted the first character, so a word
        // is never empty and the outer loop always advances.
        for (; i < name.size(); ++i)
        {
            const char c = FoldByte(name[i]);
            if (!IsAsciiLetter(c) && !IsAsciiDigit(c))
                break;
            digitsOnly = digitsOnly && IsAsciiDigit(c);
            word += c;
        }
        if (digitsOnly && !words.empty())
            words.back() += " " + word;
        else
            words.push_back(std::move(word));
    }
    return words;
}
