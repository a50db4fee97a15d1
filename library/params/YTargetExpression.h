#pragma once

#include "core/YArray.h"
#include "core/YString.h"
#include "params/YExpressionNode.h"
#include "params/YExpressionVariables.h"

#include <cstdint>

// The compiled transfer expression of a parameter target. It reads the variable "x" (the
// value fed in) and references written "p" followed by a number n (the normalised value
// of the parameter that the controller's n-th target drives) or "mp" followed by n (the
// value of the plug-in's n-th multiparameter); the controller writes them before each
// evaluation. An expression that is just "x", or that does not compile, is the identity.
class YTargetExpression
{
public:
    struct Reference
    {
        int32_t Start = 0;          // position in the text
        int32_t Length = 0;
        int32_t Index = -1;         // the number after the "p" minus 1; -1 without a number
        int32_t MultiParameter = 0; // 1 when "m" stands right before the "p"
        double Value = 0;
    };

    YTargetExpression() = default;
    YTargetExpression(const YTargetExpression&) = delete;
    YTargetExpression& operator=(const YTargetExpression&) = delete;

    // Compiles the text; a text that does not compile leaves the identity. Either way the
    // text becomes the compiled text.
    void Compile(const YString& text);
    // The identity: no tree, no variables, no references.
    void Reset();

    bool IsIdentity() const { return identity; }
    const YString& GetCompiledText() const { return compiledText; }
    const YExpressionVariables& GetVariables() const { return variables; }
    int32_t GetReferenceCount() const { return references.GetCount(); }
    Reference& GetReference(int32_t index) { return references[index]; }
    const Reference& GetReference(int32_t index) const { return references[index]; }

    // The expression's value for x with the reference values as written; x itself for
    // the identity. Allocates nothing.
    double Evaluate(double value);

private:
    // Appends one reference per distinct (index, multiparameter) pair of the lowered text.
    void FindReferences(const YString& lowered);

    YExpressionVariables variables;
    YArray<Reference, 0, YHeapKind::Aligned> references;
    double x = 0;
    YString compiledText;
    YExpressionNodePtr root;
    bool identity = true;
};
