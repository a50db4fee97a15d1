// Expression texts come from presets (target expressions, value display formats): any
// text must either compile or fail with a YException, and a compiled tree must evaluate
// without crashing, whatever its depth.
#include "core/YException.h"
#include "params/YExpression.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes are the text, one character each (so that operators stay cheap to reach).
    const YString text(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    YExpressionVariables variables;
    double x = 0.5;
    double p1 = 0.25;
    variables.AddVariable("x", &x);
    variables.AddVariable("p1", &p1);
    variables.AddOwnVariable("sr", 48000);
    try
    {
        const YExpressionNodePtr root = ParseExpression(text, variables);
        root->Evaluate(variables);
    }
    catch (const YException&)
    {
    }
    return 0;
}
