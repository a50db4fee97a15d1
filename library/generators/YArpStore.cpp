// The arpeggiator's settings and its banks' step matrices in a data tree.
#include "generators/YArp.h"

#include "data/YDataNode.h"
#include "data/YStoreValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t DefaultRate = 4; // "1/16x": the rate an element without "Rate" has

void FillRow(uint8_t* matrix, int32_t rows, int32_t onRow)
{
    // With 5 rows and onRow 2, 160 bytes are cleared and bytes 64 to 95 become 1.
    std::memset(matrix, 0, size_t(rows * YArpBank::Steps));
    std::memset(matrix + onRow * YArpBank::Steps, 1, YArpBank::Steps);
}

bool IsRowPattern(const uint8_t* matrix, int32_t rows, int32_t onRow)
{
    // The integer division gives the row: byte 70 is in row 2. The match is exact, so a cell of 2
    // is no default although On counts it as set.
    for (int32_t i = 0; i < rows * YArpBank::Steps; ++i)
        if (matrix[i] != (i / YArpBank::Steps == onRow ? 1 : 0))
            return false;
    return true;
}

// A loaded double that is not finite counts as absent.
void StoreFinite(YStoreContext& context, YNumericParameter& parameter, const char* key, double defaultValue)
{
    // This has already taken over whatever was stored, so the check for a finite number can only
    // correct it afterwards.
    parameter.StoreDouble(context, YString(key), defaultValue);
    if (context.IsSaving())
        return;
    const YVariant* stored = YFindStoredValue(context, key);
    if (stored && !std::isfinite(stored->ToDouble()))
    {
        // The value and its processing copy are both replaced, so that neither keeps the
        // non-finite number.
        parameter.GetValue().SetValue(defaultValue);
        parameter.GetProcessingRef().Set(defaultValue);
    }
}

// One matrix in the child element of its name. Saving skips a default matrix; loading
// takes the bytes read (the rest zero) when partial is allowed and anything came, else
// only exactly the matrix's size, else the default.
void StoreMatrix(YStoreContext& context, const char* name, uint8_t* matrix, int32_t rows, int32_t defaultRow,
                 bool partial)
{
    const int64_t size = int64_t(rows) * YArpBank::Steps;
    const YString key(name);
    if (context.IsSaving())
    {
        // A default matrix needs no element, since loading fills in the same default row when the
        // child is absent.
        if (!IsRowPattern(matrix, rows, defaultRow))
            context.Node->GetOrAddSubItem(key)->SetValueBuffer(matrix, size, true);
        return;
    }
    YDataNode* node = context.Node->FindSubItem(key);
    // Sized for the largest matrix, the 800 note cells; the others use 160 or 128 bytes of it.
    uint8_t bytes[YArpBank::NoteRows * YArpBank::Steps];
    const int64_t count = node ? node->ReadValueBytes(bytes, size, true, 2) : 0;
    if (count == size || (partial && count > 0))
        std::copy(bytes, bytes + size, matrix);
    else
        FillRow(matrix, rows, defaultRow);
}
}

void YArpBank::Reset()
{
    // The row numbers here must agree with the IsDefault methods and with the default rows in
    // Store, or a skipped matrix would load as another pattern.
    FillRow(Notes, NoteRows, 18);
    FillRow(Octaves, OctaveRows, 2);
    FillRow(Velocities, LevelRows, 0);
    FillRow(Lengths, LevelRows, 0);
    FillRow(Probabilities, LevelRows, 0);
}

bool YArpBank::IsDefaultNoteMatrix() const { return IsRowPattern(Notes, NoteRows, 18); }
bool YArpBank::IsDefaultOctaveMatrix() const { return IsRowPattern(Octaves, OctaveRows, 2); }
bool YArpBank::IsDefaultLevelMatrix(const uint8_t* matrix) { return IsRowPattern(matrix, LevelRows, 0); }

void YArpBank::Store(YStoreContext& context)
{
    // Before saving, a step with no octave set gets the middle one, row 2; for step 5 that is byte
    // 69. This changes the live bank, not just the saved copy.
    if (context.IsSaving())
        for (int32_t s = 0; s < Steps; ++s)
        {
            bool any = false;
            for (int32_t r = 0; r < OctaveRows; ++r)
                any = any || On(Octaves, r, s);
            if (!any)
                Octaves[2 * Steps + s] = 1;
        }
    // Only the note matrix accepts a shorter block; the other four fall back to their default
    // unless the size is exact.
    StoreMatrix(context, "Matrix", Notes, NoteRows, 18, true);
    StoreMatrix(context, "OctaveMatrix", Octaves, OctaveRows, 2, false);
    StoreMatrix(context, "VelocityMatrix", Velocities, LevelRows, 0, false);
    StoreMatrix(context, "LengthMatrix", Lengths, LevelRows, 0, false);
    StoreMatrix(context, "ProbabilityMatrix", Probabilities, LevelRows, 0, false);
}

void YArp::Store(YStoreContext& context, bool storeEnabled)
{
    if (storeEnabled)
    {
        Enabled.StoreBool(context, YString::Literal("Enabled"), false);
        // Keeps the remembered state equal to the switch that was just stored.
        lastEnabled = Enabled.IsOn();
    }
    Steps.StoreInt(context, YString::Literal("Steps"), 8);
    if (context.IsSaving())
    {
        // The default rate is left out of the element, and a load without the key restores it.
        if (Rate.GetValue().GetIndex() != DefaultRate)
            YStoreIntAlways(context, "Rate", Rate.GetValue().GetIndex());
    }
    else
    {
        const YVariant* rate = YFindStoredValue(context, "Rate");
        // A stored index is clamped to the list, so 12 becomes 9.
        Rate.GetValue().SetIndex(rate ? std::clamp(rate->ToInt(), 0, RateCount - 1) : DefaultRate);
    }
    Octaves.StoreInt(context, YString::Literal("Octaves"), 1);
    StoreFinite(context, NoteLength, "NoteLength", 1.0);
    NoteLength8 = YStoreBool(context, "NoteLength8", NoteLength8, false);
    StoreFinite(context, Shuffle, "Shuffle", 0.0);
    SequenceLength.StoreInt(context, YString::Literal("SequenceLength"), 32);
    Channel.StoreInt(context, YString::Literal("Channel"), 0);
    Bank.StoreInt(context, YString::Literal("Bank"), 1);
    StoreFinite(context, Tempo, "Tempo", 10.0);
    Hold.StoreBool(context, YString::Literal("Hold"), false);
    Monophonic = YStoreBool(context, "Monophonic", Monophonic, false);
    IgnoreVelocity = YStoreBool(context, "IgnoreVelocity", IgnoreVelocity, true);
    AutoReset = YStoreBool(context, "AutoReset", AutoReset, true);

    // Bank 1 has no child of its own: its matrices lie directly in the arpeggiator's element.
    banks[0].Store(context);
    // The loaded tree decides which of the banks 2 to 64 exist, so their old flags are cleared
    // first.
    if (context.IsLoading())
        std::fill(bankExists.begin() + 1, bankExists.end(), false);
    for (int32_t number = 2; number <= BankCount; ++number)
    {
        const YString name = YString("Bank") + YString::FromInt(number);
        const size_t i = size_t(number - 1);
        // Saving creates a child only for an existing bank, while loading merely looks for one and
        // adds nothing to the tree.
        YDataNode* node = context.IsSaving() ? (bankExists[i] ? context.Node->GetOrAddSubItem(name) : nullptr)
                                             : context.Node->FindSubItem(name);
        if (!node)
            continue;
        if (context.IsLoading())
        {
            banks[i].Reset();
            bankExists[i] = true;
        }
        // The bank's matrices go into its own child, where their names cannot clash with those of
        // bank 1.
        YStoreContext nested = context.Nested(node);
        banks[i].Store(nested);
    }
    // The bank in use exists, stored or not.
    bankExists[size_t(BankIndex(Bank.GetValue().GetValue()))] = true;
}
