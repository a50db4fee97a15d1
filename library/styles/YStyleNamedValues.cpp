/*
 * Converts style attributes into numbers, mostly by looking up their text in fixed name lists
 * where a name's position is its number. The readers differ in what they return for absent, empty
 * and unknown text, and callers depend on those differences. Name lookups go through indexes that
 * are built on first use and then shared, while plain integers and floats are converted directly.
 */
#include "styles/YStyleNamedValues.h"

#include "core/YNameIndex.h"
#include "data/YDataNode.h"
#include "styles/YKeywordSet27.h"

namespace
{
// Positions in these lists are the returned numbers, so inserting or reordering names changes the
// meaning of every number after that point. The fallback literals passed by the readers below are
// positions too and must move along with the names.
constexpr const char* GradientTypeNames[] = {"Vertical",
                                             "Vertical inverted",
                                             "Vertical double",
                                             "Vertical double inverted",
                                             "Horizontal",
                                             "Horizontal inverted",
                                             "Horizontal double",
                                             "Horizontal double inverted"};
constexpr const char* CornerTypeNames[] = {"Normal",
                                           "Round",
                                           "Round exterior",
                                           "Round left line",
                                           "Round right line",
                                           "Round left & right line",
                                           "Round top line",
                                           "Round bottom line",
                                           "Round top & bottom line",
                                           "Triangle",
                                           "Triangle exterior"};
constexpr const char* InversionNames[] = {"Not inverted", "Inverted", "By the parent", "Automatic"};
constexpr const char* AlgorithmNames[] = {"Full brightness", "Linear brightness", "Brightness only saturated"};
constexpr const char* FillModeNames[] = {"Stretch", "HPattern", "VPattern", "Pattern", "Disabled"};

const YNameIndex& GradientTypes()
{
    // Built on the first call and reused afterwards; C++ guarantees that the initialisation of a
    // local static runs once, even with several threads.
    static const YNameIndex index(GradientTypeNames, int32_t(std::size(GradientTypeNames)));
    return index;
}
const YNameIndex& CornerTypes()
{
    static const YNameIndex index(CornerTypeNames, int32_t(std::size(CornerTypeNames)));
    return index;
}
const YNameIndex& Inversions()
{
    static const YNameIndex index(InversionNames, int32_t(std::size(InversionNames)));
    return index;
}
const YNameIndex& Algorithms()
{
    static const YNameIndex index(AlgorithmNames, int32_t(std::size(AlgorithmNames)));
    return index;
}
const YNameIndex& FillModes()
{
    static const YNameIndex index(FillModeNames, int32_t(std::size(FillModeNames)));
    return index;
}

// The name's number when the attribute is present: empty text and unknown names give the
// fallback; absent gives the default.
int32_t ReadName(YDataNode& node, const YHashedString& key, int32_t defaultValue, const YNameIndex& names,
                 int32_t fallback)
{
    // This call also selects the attribute that GetAttribute returns below, so no other lookup on
    // the node may come between them.
    if (!node.HasAttribute(key))
        return defaultValue;
    const YString text = node.GetAttribute().ToText();
    // An attribute that is present but empty counts as a choice, so it gives the fallback and not
    // the caller's default.
    if (text.IsEmpty())
        return fallback;
    const int32_t found = names.Find(text);
    // Find reports an unknown name with a negative number.
    return found < 0 ? fallback : found;
}

// The name's number when the attribute has text; absent and empty keep the default.
int32_t ReadNameKeepingEmpty(YDataNode& node, const YHashedString& key, int32_t defaultValue,
                             const YNameIndex& names, int32_t unknown)
{
    if (!node.HasAttribute(key))
        return defaultValue;
    const YString text = node.GetAttribute().ToText();
    // Here empty text counts as not set, unlike in ReadName; only an unknown name gives a number
    // of its own.
    if (text.IsEmpty())
        return defaultValue;
    const int32_t found = names.Find(text);
    return found < 0 ? unknown : found;
}
} // namespace

int32_t ReadStyleGradientType(YDataNode& node, const YHashedString& key, int32_t defaultValue)
{
    // Fallback 2 is "Vertical double": with a default of 0, an absent attribute gives 0 but an
    // empty or misspelt one gives 2.
    return ReadName(node, key, defaultValue, GradientTypes(), 2);
}

int32_t ReadStyleCornerType(YDataNode& node, const YHashedString& key, int32_t defaultValue)
{
    // Fallback 1 is "Round", not the first name "Normal".
    return ReadName(node, key, defaultValue, CornerTypes(), 1);
}

int32_t ReadStyleInversion(YDataNode& node, const YHashedString& key, int32_t defaultValue)
{
    // Fallback 3 is "Automatic".
    return ReadName(node, key, defaultValue, Inversions(), 3);
}

int32_t ReadStyleColorizationAlgorithm(YDataNode& node, const YHashedString& key, int32_t defaultValue)
{
    // Fallback 0 is "Full brightness".
    return ReadName(node, key, defaultValue, Algorithms(), 0);
}

uint8_t ReadStyleFillMode(YDataNode& node, const YHashedString& key, uint8_t defaultValue)
{
    // The cast loses nothing: the result is a list position from 0 to 4 or the default, which is a
    // uint8_t already. An unknown name gives 0, "Stretch".
    return uint8_t(ReadNameKeepingEmpty(node, key, defaultValue, FillModes(), 0));
}

int32_t ReadStyleBlendMode(YDataNode& node, const YHashedString& key, int32_t defaultValue)
{
    // Follows the same steps as ReadNameKeepingEmpty, but looks the text up in a keyword set
    // instead of a YNameIndex.
    if (!node.HasAttribute(key))
        return defaultValue;
    const YString text = node.GetAttribute().ToText();
    if (text.IsEmpty())
        return defaultValue;
    const int32_t found = GetBlendModeKeywords().IndexOf(text);
    // Unknown text gives 1, whatever default the caller passed.
    return found < 0 ? 1 : found;
}

int32_t ReadStyleInt(YDataNode& node, const YHashedString& key, int32_t defaultValue)
{
    // The default covers only an absent attribute; for a present one the result is whatever ToInt
    // makes of it, with no range check here.
    return node.HasAttribute(key) ? node.GetAttribute().ToInt() : defaultValue;
}

float ReadStyleFloat(YDataNode& node, const YHashedString& key, float defaultValue)
{
    // As with integers, the default stands in only when the attribute is absent.
    return node.HasAttribute(key) ? node.GetAttribute().ToFloat() : defaultValue;
}
