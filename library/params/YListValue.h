#pragma once

#include "params/YValueObject.h"
#include "params/YValueRef.h"

#include <cstdint>

// An index into a table of item texts (8-bit, zero-terminated). The owner keeps the
// table pointer in a variable of its own and hands the value that variable, so that it
// may swap the table later; it sets the item count with it.
class YListValue : public YValueObject
{
public:
    using ItemTable = const char* const*;

    explicit YListValue(const YValueRef<int32_t>& holder = YValueRef<int32_t>());

    void SetItems(const ItemTable* tableVariable, int32_t count);
    int32_t GetItemCount() const { return itemCount; }
    // The text of item i (empty for an index outside the table).
    const char* GetItemText(int32_t index) const;
    // The first item whose text equals the text without regard to case and accents; -1.
    int32_t FindItem(const YTextView& text) const;

    int32_t GetIndex() const { return value.Get(); }
    // Writes the index (set flag raised) and limits it; true when it changed.
    bool SetIndex(int32_t index);
    YValueRef<int32_t>& GetValueRef() { return value; }
    int32_t GetDefault() const { return defaultIndex; }
    void SetDefault(int32_t index) { defaultIndex = index; }

    // The index that a normalised value selects: rint(N x n - 0.5) (halves to even) within
    // [0, N - 1]; 0 for a NaN and for a position beyond the 32-bit range.
    int32_t NormalizedToIndex(double normalized) const;
    // The normalised position of an index: i / (N - 1), 0 for lists of fewer than two.
    double IndexToNormalized(int32_t index) const;

    // YStoredValue
    YString GetText() const override { return FormatValue(); }
    void SetText(const YString& text) override;
    bool ResetToDefault() override { return SetIndex(defaultIndex); }
    bool IsDefault() const override { return GetIndex() == defaultIndex; }
    // Limits the index before it saves its name and after it loads one.
    void Store(YStoreContext& context) override;

    // YValueObject
    YString FormatValue() const override { return YString::Literal(GetItemText(GetIndex())); }
    bool ParseText(const YString& text) override;
    void Clamp() override;
    bool Step(int32_t count, int32_t shift) override;
    bool StepFine(int32_t count) override;
    double ValueToNormalized(double) const override { return 0; }
    double GetNormalized() const override { return IndexToNormalized(GetIndex()); }
    bool SetNormalized(double normalized) override { return SetIndex(NormalizedToIndex(normalized)); }
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;
    double GetReferenceNormalized() const override { return 0; }
    int32_t GetStepCount() const override { return itemCount; }
    YItemContentRef GetStepContent(int32_t index) const override
    {
        return YItemContentRef::MakeText(YString::Literal(GetItemText(index)));
    }
    bool SetStep(int32_t index) override;
    bool IsDiscrete() const override { return true; }
    const YCharFilter& GetInputFilter() const override { return YCharFilter::AnyCharacter; }

protected:
    // The index a text names, or -1 (named values answer their fallback item instead).
    virtual int32_t IndexOfText(const YString& text) const { return FindItem(text); }
    int32_t Limited(int32_t index) const;

    YValueRef<int32_t> value;

private:
    int32_t itemCount = 0;
    int32_t defaultIndex = 0;
    const ItemTable* items = nullptr;
};

// The index stepped by a fine count: sign(count) x max(|count| / 4, 1); 0 stays 0.
int32_t FineIndexStep(int32_t count);
