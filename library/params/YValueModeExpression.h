#pragma once

#include "core/YString.h"

#include <memory>

class YMultiParameter;

// The object behind ValueMode "Expression": the user's value format, a text with pieces
// in braces such as "Gain {x*2;volume}", compiled into expressions of the variables "x"
// (the value) and "SR" (the sample rate), and the text-to-value expression. Both are
// compiled again only when their texts change.
class YValueModeExpression
{
public:
    YValueModeExpression();
    ~YValueModeExpression();
    YValueModeExpression(const YValueModeExpression&) = delete;
    YValueModeExpression& operator=(const YValueModeExpression&) = delete;

    // The text of a value through VMExpression; a format that does not compile shows
    // its error message.
    YString Format(const YMultiParameter& multiParameter, double x);
    // A typed text through VMExpressionToValue (the typed number is x), clamped to
    // 0..1; without a compiled expression the typed number itself.
    double ParseValue(const YMultiParameter& multiParameter, const YString& text);

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled;
};
