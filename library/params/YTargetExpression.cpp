/*
 * Turns an expression text into a tree plus a list of reference slots, and evaluates the tree for
 * one input. Compile trims and lowers a copy of the text, collects the references, registers x and
 * each slot as variables by address, and parses. Callers then fill in the slots' values, and
 * Evaluate only writes x and walks the tree.
 */
#include "params/YTargetExpression.h"

#include "core/YException.h"
#include "params/YExpression.h"

namespace
{
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads an optional "-" and digits, at most four characters, from position; count is 0
// when no digit was read.
int32_t ReadReferenceNumber(const YString& text, int32_t position, int32_t& count)
{
    // The limit counts the sign too: "p12345" reads 1234 and leaves the 5 in the text, while
    // "p-1234" reads -123.
    const int32_t end = text.GetLength() < position + 4 ? text.GetLength() : position + 4;
    int32_t i = position;
    const bool negative = i < end && text[i] == u'-';
    if (negative)
        ++i;
    int32_t number = 0;
    const int32_t digitsStart = i;
    while (i < end && IsDigit(text[i]))
        number = number * 10 + (text[i++] - u'0');
    // A lone "-" counts as nothing read, so in "p-x" the reference is just "p" and the minus stays
    // an operator.
    count = i == digitsStart ? 0 : i - position;
    return negative ? -number : number;
}
} // namespace

void YTargetExpression::Reset()
{
    root.reset();
    identity = true;
    variables.Clear();
    references.Free();
}

void YTargetExpression::Compile(const YString& text)
{
    compiledText = text;
    YString lowered = text;
    lowered.TrimLeft();
    lowered.TrimRight();
    lowered.MakeLower();
    if (lowered == "x")
    {
        Reset();
        return;
    }
    variables.Clear();
    references.Free();
    x = 0;
    // All references are collected before the loop below hands out the addresses of their values,
    // because adding to the array later could move its elements.
    FindReferences(lowered);
    variables.Reserve(references.GetCount() + 1);
    variables.AddVariable(YString("x"), &x);
    for (const Reference& reference : references)
        variables.AddVariable(lowered.Mid(reference.Start, reference.Length), &reference.Value);
    try
    {
        root = ParseExpression(lowered, variables);
        identity = false;
    }
    catch (const YException&)
    {
        // Drops the variables and references of the failed text as well; compiledText keeps it.
        Reset();
    }
}

void YTargetExpression::FindReferences(const YString& lowered)
{
    for (int32_t position = 0; position < lowered.GetLength(); ++position)
    {
        // Matches a "p" inside a longer word too, which then adds a reference without a number.
        if (lowered[position] != u'p')
            continue;
        int32_t count = 0;
        const int32_t number = ReadReferenceNumber(lowered, position + 1, count);
        const int32_t index = count > 0 ? number - 1 : -1;
        const int32_t multi = position > 0 && lowered[position - 1] == u'm' ? 1 : 0;
        bool known = false;
        for (const Reference& reference : references)
            known = known || (reference.Index == index && reference.MultiParameter == multi);
        if (!known)
        {
            // For "mp2" the "p" is at position 1, which gives Start 0, Length 3, Index 1 and
            // MultiParameter 1.
            Reference reference;
            reference.Start = position - multi;
            reference.Length = count + multi + 1;
            reference.Index = index;
            reference.MultiParameter = multi;
            references.Add(reference);
        }
        position += count;
    }
}

double YTargetExpression::Evaluate(double value)
{
    if (identity || !root)
        return value;
    x = value;
    return root->Evaluate(variables);
}
