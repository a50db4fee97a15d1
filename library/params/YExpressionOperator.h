#pragma once

#include <cstdint>

// One row of the expression language's operator table. The rows drive both parsing (name,
// arity, precedence) and evaluation (the function of the row's arity; the others are
// null). Smaller precedences bind tighter.
struct YExpressionOperator
{
    uint32_t Arity;
    uint32_t Precedence;
    bool NamedFunction; // written as a name followed by a parenthesised argument list
    const char* Name;
    double (*Function1)(const double& a);
    double (*Function2)(const double& a, const double& b);
    double (*Function3)(const double& a, const double& b, const double& c);
};

// The tolerance of comparisons, truth tests and guarded divisions.
inline constexpr double YExpressionEpsilon = 1e-10;

// The 52 rows in lookup order: the first row whose name matches a token wins.
inline constexpr int32_t YExpressionOperatorCount = 52;
extern const YExpressionOperator YExpressionOperators[YExpressionOperatorCount];

// Rows the parser treats specially.
enum YExpressionRow : int32_t
{
    YExpressionNegateRow = 0,   // unary "-"
    YExpressionNotRow = 1,      // unary "!"
    YExpressionQuestionRow = 50 // "?": closes the condition, pushes no operator
};
