// TEMPORARY until the parameter targets land: a multiparameter without targets.
#include "params/YMultiParameter.h"
#include "params/YValueModeExpression.h"
struct YValueModeExpression::Compiled {};
YValueModeExpression::YValueModeExpression() = default;
YValueModeExpression::~YValueModeExpression() = default;
void YMultiParameter::DriveTargets(double) {}
bool YMultiParameter::HasEnabledTarget() const { return false; }
void YMultiParameter::ClearTargets() {}
YString YMultiParameter::FirstTargetText(double) { return YString(); }
bool YMultiParameter::FirstTargetPosition(const YString&, double&) { return false; }
bool YMultiParameter::FirstTargetBankPosition(const YString&, double&) { return false; }
YString YMultiParameter::ExpressionText(double) { return YString(); }
double YMultiParameter::ParseExpressionText(const YString&) { return 0; }
void YMultiParameter::ProcessMeter(int32_t) {}
bool YMultiParameter::NeedsBlockProcessing() const { return false; }
