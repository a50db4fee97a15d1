#include "params/YExpressionNode.h"

#include "params/YExpressionVariables.h"

#include <algorithm>

namespace
{
int32_t DepthAbove(const YExpressionNodePtr& a, const YExpressionNodePtr& b = nullptr,
                   const YExpressionNodePtr& c = nullptr)
{
    int32_t deepest = a->GetDepth();
    if (b)
        deepest = std::max(deepest, b->GetDepth());
    if (c)
        deepest = std::max(deepest, c->GetDepth());
    return deepest + 1;
}
} // namespace

double YExpressionVariable::Evaluate(const YExpressionVariables& variables) const
{
    return variables.Read(index);
}

YExpressionCall1::YExpressionCall1(const YExpressionOperator& row, YExpressionNodePtr a)
    : YExpressionNode(DepthAbove(a)), row(row), a(std::move(a))
{
}

double YExpressionCall1::Evaluate(const YExpressionVariables& variables) const
{
    const double va = a->Evaluate(variables);
    return row.Function1(va);
}

YExpressionCall2::YExpressionCall2(const YExpressionOperator& row, YExpressionNodePtr a, YExpressionNodePtr b)
    : YExpressionNode(DepthAbove(a, b)), row(row), a(std::move(a)), b(std::move(b))
{
}

double YExpressionCall2::Evaluate(const YExpressionVariables& variables) const
{
    const double vb = b->Evaluate(variables);
    const double va = a->Evaluate(variables);
    return row.Function2(va, vb);
}

YExpressionCall3::YExpressionCall3(const YExpressionOperator& row, YExpressionNodePtr a, YExpressionNodePtr b,
                                   YExpressionNodePtr c)
    : YExpressionNode(DepthAbove(a, b, c)), row(row), a(std::move(a)), b(std::move(b)), c(std::move(c))
{
}

double YExpressionCall3::Evaluate(const YExpressionVariables& variables) const
{
    const double vc = c->Evaluate(variables);
    const double vb = b->Evaluate(variables);
    const double va = a->Evaluate(variables);
    return row.Function3(va, vb, vc);
}
