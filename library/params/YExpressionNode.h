#pragma once

#include "params/YExpressionOperator.h"

#include <cstdint>
#include <memory>

class YExpressionVariables;

// A node of a compiled expression. Evaluation is a plain tree walk that allocates
// nothing, so it may run on the audio thread. Every node knows the depth of the tree
// below it (1 for a leaf): the parser refuses trees deeper than YExpressionDepthLimit,
// which bounds the recursion of evaluation and destruction.
class YExpressionNode
{
public:
    explicit YExpressionNode(int32_t depth) : depth(depth) {}
    YExpressionNode(const YExpressionNode&) = delete;
    YExpressionNode& operator=(const YExpressionNode&) = delete;
    virtual ~YExpressionNode() = default;

    virtual double Evaluate(const YExpressionVariables& variables) const = 0;
    int32_t GetDepth() const { return depth; }

private:
    int32_t depth;
};

using YExpressionNodePtr = std::unique_ptr<YExpressionNode>;

// A number of the text, a named constant, or a name found nowhere (0).
class YExpressionConstant : public YExpressionNode
{
public:
    explicit YExpressionConstant(double value) : YExpressionNode(1), value(value) {}
    double Evaluate(const YExpressionVariables&) const override { return value; }

private:
    double value;
};

// The variable at an index of the caller's list.
class YExpressionVariable : public YExpressionNode
{
public:
    explicit YExpressionVariable(int32_t index) : YExpressionNode(1), index(index) {}
    double Evaluate(const YExpressionVariables& variables) const override;

private:
    int32_t index;
};

// An operator row applied to its owned operands; one class per arity. Operands are
// evaluated from the last to the first and handed to the row's function in order.
class YExpressionCall1 : public YExpressionNode
{
public:
    YExpressionCall1(const YExpressionOperator& row, YExpressionNodePtr a);
    double Evaluate(const YExpressionVariables& variables) const override;

private:
    const YExpressionOperator& row;
    YExpressionNodePtr a;
};

class YExpressionCall2 : public YExpressionNode
{
public:
    YExpressionCall2(const YExpressionOperator& row, YExpressionNodePtr a, YExpressionNodePtr b);
    double Evaluate(const YExpressionVariables& variables) const override;

private:
    const YExpressionOperator& row;
    YExpressionNodePtr a;
    YExpressionNodePtr b;
};

class YExpressionCall3 : public YExpressionNode
{
public:
    YExpressionCall3(const YExpressionOperator& row, YExpressionNodePtr a, YExpressionNodePtr b, YExpressionNodePtr c);
    double Evaluate(const YExpressionVariables& variables) const override;

private:
    const YExpressionOperator& row;
    YExpressionNodePtr a;
    YExpressionNodePtr b;
    YExpressionNodePtr c;
};
