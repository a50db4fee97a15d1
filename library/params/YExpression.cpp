#include "params/YExpression.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YTextConversions.h"

#include <numbers>

namespace
{
[[noreturn]] void Fail(const char* format, const YString& text)
{
    throw YException(YString(), YFormat(format).InsertArg(text), 0);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// Characters that end an operator token ("-" and "!" always begin a new one).
bool EndsOperator(char16_t c) { return IsDigit(c) || IsLetter(c) || c == u'!' || c == u'(' || c == u'-' || c == u','; }

YTextView Slice(const YString& text, int32_t start, int32_t end)
{
    YTextView view = text.View().From(start);
    view.Length = end - start;
    return view;
}

bool SameName(const YTextView& token, const char* name)
{
    const YTextView other(name);
    return token.Length == other.Length && CompareNoCase(token, other, token.Length) == 0;
}

struct NamedConstant
{
    const char* name;
    double value;
};
constexpr NamedConstant NamedConstants[] = {
    {"pi", std::numbers::pi}, {"e", std::numbers::e}, {"ln2", std::numbers::ln2}, {"sqrt2", std::numbers::sqrt2}};

// The first row named like the token. The unary rows are passed over after an operand
// that no operator followed, so that "-" then reads as subtraction.
const YExpressionOperator* FindRow(const YTextView& token, bool unaryAllowed)
{
    for (int32_t i = 0; i < YExpressionOperatorCount; ++i)
    {
        if (!unaryAllowed && (i == YExpressionNegateRow || i == YExpressionNotRow))
            continue;
        if (SameName(token, YExpressionOperators[i].Name))
            return &YExpressionOperators[i];
    }
    return nullptr;
}

YExpressionNodePtr MakeCall(const YExpressionOperator& row, std::vector<YExpressionNodePtr>& operands)
{
    const size_t first = operands.size() - row.Arity;
    YExpressionNodePtr node;
    switch (row.Arity)
    {
    case 1: node = std::make_unique<YExpressionCall1>(row, std::move(operands[first])); break;
    case 2: node = std::make_unique<YExpressionCall2>(row, std::move(operands[first]), std::move(operands[first + 1])); break;
    default:
        node = std::make_unique<YExpressionCall3>(row, std::move(operands[first]), std::move(operands[first + 1]),
                                                  std::move(operands[first + 2]));
        break;
    }
    operands.resize(first);
    return node;
}

// A number from position: digits and points, then an exponent that must carry a sign.
// A leading "-" has already been checked to precede a digit.
YExpressionNodePtr ReadNumber(const YString& text, int32_t& position)
{
    const int32_t length = text.GetLength();
    const int32_t start = position;
    if (text[position] == u'-')
        ++position;
    while (position < length && (IsDigit(text[position]) || text[position] == u'.'))
        ++position;
    if (position < length && (text[position] == u'e' || text[position] == u'E'))
    {
        if (position + 1 >= length || (text[position + 1] != u'+' && text[position + 1] != u'-'))
            throw YException(YString(), YString("Invalid floating point number."), 0);
        position += 2;
        while (position < length && IsDigit(text[position]))
            ++position;
    }
    return std::make_unique<YExpressionConstant>(TextToDouble(Slice(text, start, position)));
}

// A name from position over letters and digits, or an operator token up to the next
// character that cannot continue it.
YTextView ReadToken(const YString& text, int32_t& position)
{
    const int32_t length = text.GetLength();
    const int32_t start = position++;
    if (IsLetter(text[start]))
        while (position < length && (IsLetter(text[position]) || IsDigit(text[position])))
            ++position;
    else
        while (position < length && !EndsOperator(text[position]))
            ++position;
    return Slice(text, start, position);
}

const NamedConstant* FindConstant(const YTextView& token)
{
    for (const NamedConstant& named : NamedConstants)
        if (SameName(token, named.name))
            return &named;
    return nullptr;
}

// The operand a name stands for: a named constant, a variable, or 0 for an unknown name.
YExpressionNodePtr MakeNamedOperand(const YTextView& token, const YExpressionVariables& variables)
{
    if (const NamedConstant* constant = FindConstant(token))
        return std::make_unique<YExpressionConstant>(constant->value);
    const int32_t index = variables.Find(token);
    if (index >= 0)
        return std::make_unique<YExpressionVariable>(index);
    return std::make_unique<YExpressionConstant>(0.0);
}

// A named function's parenthesised arguments, from position, onto the operands.
void ReadArguments(const YString& text, const YExpressionVariables& variables, const YExpressionOperator& row,
                   int32_t& position, int32_t nesting, std::vector<YExpressionNodePtr>& operands)
{
    if (position >= text.GetLength() || text[position] != u'(')
        Fail("Invalid function in '{0}'.", text);
    ++position;
    for (uint32_t argument = 0; argument < row.Arity; ++argument)
        operands.push_back(ParseExpressionPart(text, variables, position, nesting + 1));
}
} // namespace

YExpressionNodePtr ParseExpression(YString text, const YExpressionVariables& variables)
{
    text.RemoveWhiteSpace();
    int32_t position = 0;
    YExpressionNodePtr root = ParseExpressionPart(text, variables, position, 0);
    if (position < text.GetLength())
        Fail("Expression '{0}' terminated before ending.", text);
    return root;
}

YExpressionNodePtr ParseExpressionPart(const YString& text, const YExpressionVariables& variables,
                                       int32_t& position, int32_t nesting)
{
    if (nesting > YExpressionDepthLimit)
        Fail("Expression '{0}' is nested too deeply.", text);
    std::vector<YExpressionNodePtr> operands;
    std::vector<const YExpressionOperator*> operators;
    // Set right after an operator, where "-" starts a negative number or negates.
    bool afterOperator = false;
    const int32_t length = text.GetLength();
    while (position < length)
    {
        const char16_t c = text[position];
        if (c == u'(')
        {
            ++position;
            operands.push_back(ParseExpressionPart(text, variables, position, nesting + 1));
            afterOperator = false;
            continue;
        }
        if (c == u')' || c == u',')
        {
            ++position;
            break;
        }
        if (IsDigit(c) || (c == u'-' && afterOperator && position + 1 < length && IsDigit(text[position + 1])))
        {
            operands.push_back(ReadNumber(text, position));
            afterOperator = false;
            continue;
        }

        const YTextView token = ReadToken(text, position);
        const YExpressionOperator* row =
            FindConstant(token) ? nullptr : FindRow(token, operands.empty() || afterOperator);
        if (!row)
        {
            operands.push_back(MakeNamedOperand(token, variables));
            afterOperator = false;
            continue;
        }
        ReduceExpressionOperator(text, operands, operators, true, row->Precedence);
        if (row != &YExpressionOperators[YExpressionQuestionRow])
            operators.push_back(row);
        afterOperator = !row->NamedFunction;
        if (row->NamedFunction)
            ReadArguments(text, variables, *row, position, nesting, operands);
    }

    ReduceExpressionOperator(text, operands, operators, false, UINT32_MAX);
    if (operands.empty())
        Fail("Expression '{0}' is empty.", text);
    if (operands.size() > 1)
        Fail("Expression '{0}' could not be completely parsed.", text);
    return std::move(operands.front());
}

void ReduceExpressionOperator(const YString& text, std::vector<YExpressionNodePtr>& operands,
                              std::vector<const YExpressionOperator*>& operators, bool stopAtUnary,
                              uint32_t precedenceBound)
{
    while (!operators.empty() && operators.back()->Precedence <= precedenceBound)
    {
        const YExpressionOperator& row = *operators.back();
        if (operands.size() < row.Arity)
        {
            if (stopAtUnary && row.Arity < 2)
                return;
            throw YException(YString(),
                             YFormat("Not enough arguments for '{0}' in '{1}'.").InsertArg(row.Name).InsertArg(text), 0);
        }
        operators.pop_back();
        YExpressionNodePtr node = MakeCall(row, operands);
        if (node->GetDepth() > YExpressionDepthLimit)
            Fail("Expression '{0}' is nested too deeply.", text);
        operands.push_back(std::move(node));
    }
}
