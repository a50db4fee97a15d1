#pragma once

#include "params/YParameter.h"

class YLock;

// A parameter of its own in the host table that holds no value: every value and text
// operation goes, under a lock, to the parameter that GetTargetParameter names (none in
// this class: values read 0 and texts are empty). Per-thread guards make an operation
// that comes back to the same parameter on the same thread (through the target's change
// events) return at once, while other threads forward at the same moment as usual.
class YLockedForwardingParameter : public YParameterBase
{
public:
    YLockedForwardingParameter() = default;

    const YString& GetName() const { return name; }
    void SetName(const YString& text) { name = text; }
    void SetLock(YLock* newLock) { lock = newLock; }

    // Forwards, then runs its own ValueChanged (also without a target).
    void NotifyChanged(double normalized) override;
    // Forwards; when the target changed, posts its own ValueChangedAsync.
    bool SetNormalized(double normalized) override;
    double GetNormalizedProcessing() const override;
    double GetNormalized() const override;
    void ApplyValue() override;
    void RememberValue() override;
    double GetDefaultNormalized() const override;
    int32_t GetStepCount() const override { return 0; }
    void Clamp() override;
    void RandomizePreset() override;
    void Randomize() override {}
    bool AdjustByRatio(double ratio) override;
    YString GetDisplayName(bool /*shortForm*/) const override { return name; }
    YString GetValueText() const override;
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;

    // The parameter to forward to; none here.
    virtual YParameterBase* GetTargetParameter() const { return nullptr; }
    virtual YLock* GetTargetLock() const { return lock; }
    // Whether the lock is only tried instead of waited for.
    virtual bool TryLockOnly() const { return false; }

private:
    // The two kinds of operation that are guarded apart.
    enum class Guard
    {
        Value,
        Text
    };
    // Runs call(target or null) under the guard and the lock; false when the calling
    // thread is already inside an operation of that kind on this parameter (a re-entered
    // call) or the lock refused.
    template <class Call>
    bool Forward(Guard guard, Call&& call) const;

    YString name;
    YLock* lock = nullptr;
};
