#pragma once

#include "core/YString.h"
#include "params/YExpressionNode.h"
#include "params/YExpressionVariables.h"

#include <cstdint>
#include <vector>

// The expression language: arithmetic over doubles with the named constants pi, e, ln2
// and sqrt2, the caller's variables, the operators and the named functions of
// YExpressionOperators. Names ignore case; white space is ignored. A text is compiled
// once into a tree and evaluated as often as needed.
//
// Every failure to compile throws a YException (code 0, empty context) whose message
// names the whole expression. Texts come from presets, so nesting and tree depth are
// limited: a text that would need more throws instead of exhausting the stack.
inline constexpr int32_t YExpressionDepthLimit = 128;

// Compiles a text against the variables' names; the caller owns the tree.
YExpressionNodePtr ParseExpression(YString text, const YExpressionVariables& variables);

// Parses one sub-expression of a white-space-free text from position up to and including
// the ")" or "," that closes it, or to the end of the text; position ends behind what
// was read. nesting counts the enclosing parentheses and argument lists.
YExpressionNodePtr ParseExpressionPart(const YString& text, const YExpressionVariables& variables,
                                       int32_t& position, int32_t nesting);

// Folds the stacked operators whose precedence is not above the bound into call nodes
// on the operand stack. With stopAtUnary the folding stops at a unary operator still
// waiting for its operand; otherwise a missing operand throws.
void ReduceExpressionOperator(const YString& text, std::vector<YExpressionNodePtr>& operands,
                              std::vector<const YExpressionOperator*>& operators, bool stopAtUnary,
                              uint32_t precedenceBound);
