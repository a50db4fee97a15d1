#pragma once

#include "core/YCriticalSection.h"
#include "core/YString.h"
#include "data/YEnvelope.h"
#include "data/YEnvelopeSegments.h"
#include "params/YNumericParameter.h"
#include "params/YTargetExpression.h"
#include "params/YTargetParameter.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YDataNode;
class YParameterTargetOwner;
struct YStoreContext;

// The link from a controller (a multiparameter, a modulator, a MIDI or note controller,
// the arpeggiator) to one parameter of its plug-in. The target names its parameter by the
// full name and keeps the output range the controller moves it in ("Value" to
// "MaxValue", or "Range" around or from "Value" by the range mode), invert and first-range
// flags, an optional curve ("Shape") and an optional transfer expression. The controller
// does the mapping; the target finds its parameter, stores itself, compiles its
// expression and tells the multiparameters its expression reads about the dependency.
//
// The lock guards the compiled expression while it is compiled, re-registered or
// evaluated; it is never held while another object's lock is taken.
class YParameterTarget
{
public:
    // Range modes 0 to 3 spread the controller's value over "Range"; mode 4 runs from
    // "Value" to "MaxValue".
    static constexpr int32_t LastRangeMode = 4;

    explicit YParameterTarget(YParameterTargetOwner* owner);
    YParameterTarget(const YParameterTarget&) = delete;
    YParameterTarget& operator=(const YParameterTarget&) = delete;
    virtual ~YParameterTarget();

    // Finds the parameter index from the name again, taking over a newer name under
    // which the parameter was found; true. An empty name disables the target (index 0)
    // and answers false.
    bool ResolveParameter();
    // Saves or loads the target's settings in the context's node.
    virtual void Store(YStoreContext& context);
    // Brings the compiled expression up to date with the text (compiled again only when
    // the text changed, ignoring case). lockHeld: the caller holds the target's lock.
    void CompileExpression(bool lockHeld);
    // Adds (or removes) the owning multiparameter as a dependent of every multiparameter
    // the expression reads and of the multiparameter the target drives.
    void RegisterDependencies(int32_t multiParameterIndex, bool add);

    // The controller's use: the shape's value at x (x itself while the shape is off). The
    // compiled shape keeps the segment found last, so successive values are found fast.
    double ApplyShape(double x) { return IsShapeEnabled() ? compiledShape.ValueAt(x) : x; }
    // The transfer curve: a straight rising line from (0, 0) to (1, 1) for a new target.
    // An editor that changes it calls RebuildShape afterwards.
    YEnvelope& GetShape() { return shape; }
    void RebuildShape() { compiledShape.Build(shape, false, true); }
    // Under the lock (unless held): the enabled, compiled expression of the value, then
    // limited to 0..1 (not a number gives 0).
    double ApplyExpression(double value, bool lockHeld = false);

    YParameterTargetOwner* GetOwner() const { return owner; }
    // The host parameter at the target's index; null when there is none.
    YParameterBase* GetTargetParameter() const;
    int32_t GetParameterIndex() const { return parameterIndex.load(std::memory_order_relaxed); }
    void SetParameterIndex(int32_t index) { parameterIndex.store(index, std::memory_order_relaxed); }
    const YString& GetParameterName() const { return parameterName; }
    void SetParameterName(const YString& name) { parameterName = name; }
    const YString& GetName() const { return name; }
    void SetName(const YString& text) { name = text; }

    YTargetParameter& GetValueParameter() { return valueParameter; }
    YTargetParameter& GetMaxValueParameter() { return maxValueParameter; }
    YPercentParameter<>& GetRangeParameter() { return rangeParameter; }
    // The settings below are read by the controller on the audio thread while the editor
    // or a load changes them, so each is an atomic.
    int32_t GetRangeMode() const { return rangeMode.load(std::memory_order_relaxed); }
    void SetRangeMode(int32_t mode) { rangeMode.store(mode, std::memory_order_relaxed); }
    bool IsInverted() const { return inverted.load(std::memory_order_relaxed); }
    void SetInverted(bool on) { inverted.store(on, std::memory_order_relaxed); }
    bool UsesFirstRange() const { return useFirstRange.load(std::memory_order_relaxed); }
    void SetUseFirstRange(bool on) { useFirstRange.store(on, std::memory_order_relaxed); }
    bool IsEnabled() const { return enabled.load(std::memory_order_relaxed); }
    void SetEnabled(bool on) { enabled.store(on, std::memory_order_relaxed); }
    bool IsShapeEnabled() const { return shapeEnabled.load(std::memory_order_relaxed); }
    void SetShapeEnabled(bool on) { shapeEnabled.store(on, std::memory_order_relaxed); }

    const YString& GetExpressionText() const { return expressionText; }
    void SetExpressionText(const YString& text) { expressionText = text; }
    bool IsExpressionEnabled() const { return expressionEnabled.load(std::memory_order_relaxed); }
    void SetExpressionEnabled(bool on) { expressionEnabled.store(on, std::memory_order_relaxed); }
    bool IsExpressionPostProcess() const { return expressionPostProcess.load(std::memory_order_relaxed); }
    void SetExpressionPostProcess(bool on) { expressionPostProcess.store(on, std::memory_order_relaxed); }
    // The compiled expression (null until first compiled); read under the lock.
    YTargetExpression* GetCompiledExpression() const { return compiled.get(); }
    YLock& GetLock() { return lock; }

    // Working state of the modulators' target lists, and a value backup they store.
    double ModulationState[2] = {0, 0};
    bool ModulationFlag = false;
    double ValueBackup = -1;

private:
    void StoreShape(YStoreContext& context);

    YParameterTargetOwner* owner;
    std::atomic<int32_t> parameterIndex{0};
    YString parameterName;
    YString name;
    YTargetParameter valueParameter;
    YTargetParameter maxValueParameter;
    YPercentParameter<> rangeParameter;
    std::atomic<int32_t> rangeMode{LastRangeMode};
    std::atomic<bool> inverted{false};
    std::atomic<bool> useFirstRange{false};
    std::atomic<bool> enabled{true};
    std::atomic<bool> shapeEnabled{false};
    YEnvelope shape;
    YEnvelopeSegments compiledShape;
    std::unique_ptr<YTargetExpression> compiled;
    YString expressionText = YString::Literal("x");
    YCriticalSection lock;
    std::atomic<bool> expressionEnabled{false};
    std::atomic<bool> expressionPostProcess{false};
};
