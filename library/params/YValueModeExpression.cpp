#include "params/YValueModeExpression.h"

#include "core/YException.h"
#include "core/YNumberTexts.h"
#include "core/YTextConversions.h"
#include "params/YExpression.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"

#include <algorithm>
#include <vector>

namespace
{
// The format kinds of a piece, by keyword; 0 is a plain number.
const char* const KindNames[] = {"",     "percents",  "volume", "panorama", "time",
                                 "phase", "frequency", "note",   "cents",    "noteandcents"};

bool SameText(const YString& a, const YString& b)
{
    return a.GetLength() == b.GetLength() && CompareNoCase(a, b, 0x7fffffff) == 0;
}

int32_t Find(const YString& text, char16_t c, int32_t start)
{
    for (int32_t i = std::max(start, 0); i < text.GetLength(); ++i)
        if (text[i] == c)
            return i;
    return -1;
}

bool IsDigits(const YString& text)
{
    for (int32_t i = 0; i < text.GetLength(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

YString PieceText(int32_t kind, int32_t decimals, double w)
{
    switch (kind)
    {
    case 0:
        return YString::FromDouble(w, static_cast<int8_t>(decimals));
    case 1:
        return FormatPercent(w);
    case 2:
        return FormatGainDb(w);
    case 3:
        return FormatPanorama(w);
    case 4:
        return FormatTimeMs(w);
    case 5:
        return FormatPhase(w);
    case 6:
        return FormatFrequency(w);
    case 7:
        return FormatNoteName(std::max(w, 1.0));
    case 8:
        return FormatCents(std::max(w, 1.0));
    case 9:
        return FormatNoteWithCents(std::max(w, 1.0));
    default:
        return YString();
    }
}
}

struct YValueModeExpression::Compiled
{
    struct Piece
    {
        YExpressionNodePtr Expression;
        int32_t Position = 0;
        int32_t Decimals = 2;
        int32_t Kind = 0;
    };

    Compiled()
    {
        variables.AddOwnVariable(YString::Literal("x"), 0);
        variables.AddOwnVariable(YString::Literal("SR"), 0);
    }

    void SetInputs(const YMultiParameter& multiParameter, double x)
    {
        variables.GetBinding(0).Value = x;
        variables.GetBinding(1).Value = multiParameter.GetOwner() ? multiParameter.GetOwner()->GetSampleRate() : 0.0;
    }

    // Splits the format into its literal text and the pieces in braces.
    void Build(const YString& format)
    {
        formatText = format;
        pieces.clear();
        try
        {
            YString working = format;
            for (int32_t position = Find(working, u'{', 0); position >= 0; position = Find(working, u'{', position))
            {
                const int32_t close = Find(working, u'}', position + 1);
                if (close < 0)
                    throw YException(YString(), YString("Missing '}'"), 0);
                const YString inside = working.Mid(position + 1, close - position - 1);
                working.Delete(position, close - position + 1);
                Piece piece;
                piece.Position = position;
                YString expression = inside;
                const int32_t semicolon = Find(inside, u';', 0);
                if (semicolon >= 0)
                {
                    expression = inside.Mid(0, semicolon);
                    const YString kind = inside.Mid(semicolon + 1, inside.GetLength());
                    if (IsDigits(kind))
                        piece.Decimals = kind.IsEmpty() ? 0 : std::clamp(ParseLeadingInt(kind), 0, 10);
                    else
                        for (int32_t k = 1; k < 10; ++k)
                            if (SameText(kind, YString(KindNames[k])))
                                piece.Kind = k;
                }
                piece.Expression = ParseExpression(expression, variables);
                pieces.push_back(std::move(piece));
            }
            std::reverse(pieces.begin(), pieces.end());
            literal = working;
        }
        catch (const YException& error)
        {
            literal = error.GetMessage();
            pieces.clear();
        }
    }

    YString Format(const YMultiParameter& multiParameter, double x)
    {
        if (pieces.empty())
            return literal;
        SetInputs(multiParameter, x);
        YString text = literal;
        for (const Piece& piece : pieces)
        {
            const double w = piece.Expression->Evaluate(variables);
            text.Replace(std::min(piece.Position, text.GetLength()), 0, PieceText(piece.Kind, piece.Decimals, w));
        }
        return text;
    }

    void BuildToValue(const YString& text)
    {
        toValueText = text;
        try
        {
            toValue = ParseExpression(text, variables);
        }
        catch (const YException&)
        {
            toValue.reset();
        }
    }

    YExpressionVariables variables;
    YString formatText;
    YString toValueText;
    YString literal;
    std::vector<Piece> pieces;
    YExpressionNodePtr toValue;
    bool built = false;
    bool toValueBuilt = false;
};

YValueModeExpression::YValueModeExpression() : compiled(std::make_unique<Compiled>())
{
}

YValueModeExpression::~YValueModeExpression() = default;

YString YValueModeExpression::Format(const YMultiParameter& multiParameter, double x)
{
    if (!compiled->built || !SameText(multiParameter.VMExpression, compiled->formatText))
    {
        compiled->Build(multiParameter.VMExpression);
        compiled->built = true;
    }
    return compiled->Format(multiParameter, x);
}

double YValueModeExpression::ParseValue(const YMultiParameter& multiParameter, const YString& text)
{
    if (!compiled->toValueBuilt || !SameText(multiParameter.VMExpressionToValue, compiled->toValueText))
    {
        compiled->BuildToValue(multiParameter.VMExpressionToValue);
        compiled->toValueBuilt = true;
    }
    const double typed = TextToDouble(text);
    if (!compiled->toValue)
        return typed;
    compiled->SetInputs(multiParameter, typed);
    const double result = compiled->toValue->Evaluate(compiled->variables);
    return result > 0 ? (result < 1 ? result : 1.0) : 0.0;
}
