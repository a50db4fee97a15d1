#include "support/AllocationCounter.h"

#include "core/YException.h"
#include "core/YSharedRandom.h"
#include "params/YExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace
{
double Evaluate(const char* text, double x = 0)
{
    YExpressionVariables variables;
    variables.AddVariable("x", &x);
    const YExpressionNodePtr root = ParseExpression(YString(text), variables);
    return root->Evaluate(variables);
}

// The message of the exception a text throws (empty when it compiles).
std::string CompileError(const YString& text)
{
    YExpressionVariables variables;
    try
    {
        ParseExpression(text, variables);
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetCode(), 0);
        EXPECT_TRUE(failure.GetContext().IsEmpty());
        return failure.GetMessage().ToUtf8();
    }
    return std::string();
}

std::string Repeat(const char* piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}
} // namespace

TEST(YExpression, SyntaxAndPrecedence)
{
    const struct
    {
        const char* text;
        double x;
        double expected;
    } cases[] = {
        {"2 e+3", 0, 2000},
        {"2E-3", 0, 0.002},
        {"-5^2", 0, 25},
        {"0-5^2", 0, -25},
        {"2*-3", 0, -6},
        {"2--3", 0, 5},
        {"--3", 0, 3},
        {"1+2)", 0, 3},
        {"(1+2", 0, 3},
        {"8-2-1", 0, 5},
        {"2^3^2", 0, 64},
        {"-2^2", 0, 4},
        {"1+2*3", 0, 7},
        {"2*3^2", 0, 18},
        {"(1+2)*3", 0, 9},
        {"1<2==1", 0, 1},
        {"1+1&&0", 0, 0},
        {"sin 1", 0, 0},
        {"PI", 0, std::numbers::pi},
        {"e", 0, std::numbers::e},
        {"ln2+sqrt2", 0, std::numbers::ln2 + std::numbers::sqrt2},
        {"Max(1,2)", 0, 2},
        {"X", 7, 7},
        {"-x", 2, -2},
        {"2*-x", 3, -6},
        {"-sin(x)", 1, -std::sin(1.0)},
        {"sin(x)^2", 1, std::sin(1.0) * std::sin(1.0)},
        {"2^sqr(x)", 2, 16},
        {"max(1,min(5,x))+1", 3, 4},
        {"p02", 0, 0},
        {"0.5?1:2", 0, 1},
        {"1e-11?1:2", 0, 2},
        {"x>1?10:20", 2, 10},
        {"1?0:1?7:9", 0, 9}, // groups as (1?0:1)?7:9
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Evaluate(c.text, c.x), c.expected) << c.text;
}

TEST(YExpression, OperatorsAndFunctions)
{
    const struct
    {
        const char* text;
        double expected;
    } cases[] = {
        {"5/0", 5e10},
        {"5/-1e-11", -5e10},
        {"1%-2", std::fmod(1.0, 1e-10)},
        {"7%3", 1},
        {"ln(0)", std::log(1e-10)},
        {"log10(1000)", 3},
        {"log(8,2)", 3},
        {"todb(1)", 0},
        {"todb(0)", std::log(1e-10) * 8.685889638065037},
        {"fromdb(-6)", std::exp(-6 * 0.11512925464970228)},
        {"limit(5,0,1)", 1},
        {"limit(0.5,1,0)", 1},
        {"to01(5,0,10)", 0.5},
        {"to01(15,0,10)", 1},
        {"from01(0.5,10,20)", 15},
        {"from01(2,10,20)", 20},
        {"tom11(5,0,10)", 0},
        {"fromm11(0,10,20)", 15},
        {"sqrt(-4)", 0},
        {"sqrt(9)", 3},
        {"sqr(-3)", 9},
        {"abs(-2)", 2},
        {"exp(0)", 1},
        {"inv(4)", 0.25},
        {"sgn(-3)", -1},
        {"sgn(0)", 0},
        {"sgn(0.1)", 1},
        {"floor(-1.5)", -2},
        {"ceil(1.2)", 2},
        {"round(2.5)", 3},
        {"round(-2.5)", -2},
        {"f01(20)", 0},
        {"f01(20000)", 1},
        {"f01(1)", 0},
        {"ffrom01(0)", 20},
        {"ffrom01(1)", 20000},
        {"ffrom01(2)", 20000},
        {"1==1+1e-11", 1},
        {"1!=1", 0},
        {"1<1", 0},
        {"1<=1", 1},
        {"2>1", 1},
        {"1>=1", 1},
        {"1&&0", 0},
        {"1||0", 1},
        {"1^^1", 0},
        {"0^^1", 1},
        {"!0", 1},
        {"!2", 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.text), c.expected, std::fabs(c.expected) * 1e-12 + 1e-12) << c.text;
    EXPECT_NEAR(Evaluate("fromdb(-6)"), 0.501, 1e-3);
}

TEST(YExpression, CompileErrorsNameTheExpression)
{
    const struct
    {
        YString text;
        const char* message;
    } cases[] = {
        {"", "Expression '' is empty."},
        {"   ", "Expression '' is empty."},
        {"()", "Expression '()' is empty."},
        {"max( 1 )", "Expression 'max(1)' is empty."},
        {"2e3", "Invalid floating point number."},
        {"1,2", "Expression '1,2' terminated before ending."},
        {"max(1,2,3)", "Expression 'max(1,2,3)' could not be completely parsed."},
        {"sin", "Invalid function in 'sin'."},
        {".5", "Expression '.5' could not be completely parsed."},
        {"1 +", "Not enough arguments for '+' in '1+'."},
        {"2**3", "Expression '2**3' could not be completely parsed."},
        {"c?a", "Expression 'c?a' could not be completely parsed."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompileError(c.text), c.message) << c.text.ToUtf8();
}

TEST(YExpression, DepthIsLimited)
{
    const int limit = YExpressionDepthLimit;
    // Within the limit, nesting and long chains compile and evaluate.
    EXPECT_EQ(Evaluate((Repeat("(", limit) + "1" + Repeat(")", limit)).c_str()), 1);
    EXPECT_EQ(Evaluate((Repeat("1+", limit - 1) + "1").c_str()), limit);
    // Texts that would recurse deeper are refused, whatever builds the depth.
    const std::string deep[] = {
        Repeat("(", 100000) + "1",
        Repeat("sin(", 100000) + "1",
        Repeat("1+", 100000) + "1",
        Repeat("-", 100000) + "1",
        Repeat("2^", 100000) + "2",
        Repeat("1?1:", 100000) + "1",
    };
    for (const std::string& text : deep)
    {
        const std::string message = CompileError(YString(text.c_str()));
        EXPECT_NE(message.find("is nested too deeply."), std::string::npos) << text.substr(0, 20);
        EXPECT_EQ(message.rfind("Expression '", 0), 0u) << message.substr(0, 40);
    }
}

TEST(YExpression, VariablesBindCallerValuesAndOwnValues)
{
    YExpressionVariables variables;
    double a = 1, b = 2;
    EXPECT_EQ(variables.AddVariable("a", &a), &a);
    variables.AddVariable("B", &b);
    variables.AddVariable("a", &b); // a later name is never found
    YExpressionVariables::Binding& own = variables.AddOwnVariable("sr", 48000);
    own.Value = 44100;
    const YExpressionNodePtr root = ParseExpression("a*10+b+SR", variables);
    EXPECT_EQ(root->Evaluate(variables), 10 + 2 + 44100);
    a = 3;
    b = 5;
    EXPECT_EQ(root->Evaluate(variables), 30 + 5 + 44100);
    EXPECT_EQ(variables.Find("A"), 0);
    EXPECT_EQ(variables.Find("c"), -1);

    // Beyond 16 bindings the list moves to the heap and back; bindings keep reading.
    YExpressionVariables many;
    double values[40];
    for (int i = 0; i < 40; ++i)
    {
        values[i] = i;
        many.AddVariable(YString("v") + YString::FromInt(i), &values[i]);
    }
    many.AddOwnVariable("own", 0.5);
    const YExpressionNodePtr sum = ParseExpression("v0+v17+v39+own", many);
    EXPECT_EQ(sum->Evaluate(many), 0 + 17 + 39 + 0.5);
    many.Reserve(3);
    EXPECT_EQ(many.GetCount(), 41); // names stay until cleared
    EXPECT_EQ(many.Read(2), 2.0);
    EXPECT_EQ(many.Read(17), 0.0); // beyond the bindings kept
    many.Clear();
    EXPECT_EQ(many.GetCount(), 0);
    many.Reserve(2);
    double y = 9;
    many.AddVariable("y", &y);
    EXPECT_EQ(many.Read(0), 9.0);
}

TEST(YExpression, RandomDrawsFromTheSharedSequenceLastOperandFirst)
{
    YSharedRandom::Seed(12345);
    const uint64_t first = YSharedRandom::Step(12345);
    const uint64_t second = YSharedRandom::Step(first);
    const double u1 = YSharedRandom::Output(first) * 2.3283064370807974e-10;
    const double u2 = YSharedRandom::Output(second) * 2.3283064370807974e-10;
    // The right operand is evaluated first and takes the first draw.
    EXPECT_DOUBLE_EQ(Evaluate("rand(1)-rand(2)"), u2 - 2 * u1);
    // Both branches of a choice are evaluated.
    const uint64_t before = YSharedRandom::GetState();
    Evaluate("1?2:rand(1)");
    EXPECT_NE(YSharedRandom::GetState(), before);
}

TEST(YExpression, EvaluationAllocatesNothing)
{
    YExpressionVariables variables;
    double x = 0.25;
    variables.AddVariable("x", &x);
    variables.AddOwnVariable("y", 2);
    const YExpressionNodePtr root =
        ParseExpression("limit(sin(x)*y+rand(1)^2,0,1)>0.5?fromdb(todb(x)):ffrom01(f01(x*y))%3", variables);
    const int64_t before = CountedAllocations();
    double total = 0;
    for (int i = 0; i < 100; ++i)
    {
        x = i * 0.01;
        total += root->Evaluate(variables);
    }
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_TRUE(std::isfinite(total));
}
