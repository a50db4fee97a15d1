#pragma once

#include "core/YArray.h"
#include "core/YString.h"

#include <cstdint>

// The variables an expression may read: a list of names, which the parser matches, and a
// parallel list of bindings, which evaluation reads; name i and binding i are one
// variable. A binding reads either a value of its own or a double owned by the caller.
// Up to 16 bindings live inside the list; more move to a 32-byte aligned heap block.
class YExpressionVariables
{
public:
    enum BindingKind : int32_t
    {
        OwnValue = 0,
        CallerValue = 1
    };
    struct Binding
    {
        double Value = 0;
        const double* Source = nullptr;
        int32_t Kind = OwnValue;

        double Read() const { return Kind == OwnValue ? Value : *Source; }
    };

    // Appends a variable that reads the caller's double; returns that pointer.
    const double* AddVariable(const YString& name, const double* source);
    // Appends a variable with a value of its own. The binding returned stays valid until
    // the list changes; the caller writes its Value between evaluations.
    Binding& AddOwnVariable(const YString& name, double initial);
    // Makes the binding list exactly n long (keeping the first ones) and reserves room for
    // n names, to be filled with AddVariable.
    void Reserve(int32_t n);
    void Clear();

    int32_t GetCount() const { return names.GetCount(); }
    const YString& GetName(int32_t index) const { return names[index]; }
    // The first variable whose name equals the text ignoring case; -1 when none.
    int32_t Find(const YTextView& name) const;
    Binding& GetBinding(int32_t index) { return bindings[index]; }
    // The value of variable index; 0 for an index without a binding.
    double Read(int32_t index) const
    {
        return index >= 0 && index < bindings.GetCount() ? bindings[index].Read() : 0.0;
    }

private:
    // The binding of the name just appended (the binding list grows to match).
    Binding& BindingOfLastName();

    YArray<YString> names;
    YArray<Binding, 16, YHeapKind::Aligned> bindings;
};
