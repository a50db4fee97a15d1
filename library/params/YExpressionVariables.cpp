#include "params/YExpressionVariables.h"

const double* YExpressionVariables::AddVariable(const YString& name, const double* source)
{
    names.Add(name);
    Binding& binding = BindingOfLastName();
    binding.Source = source;
    binding.Kind = CallerValue;
    return source;
}

YExpressionVariables::Binding& YExpressionVariables::AddOwnVariable(const YString& name, double initial)
{
    names.Add(name);
    Binding& binding = BindingOfLastName();
    binding.Value = initial;
    binding.Source = nullptr;
    binding.Kind = OwnValue;
    return binding;
}

YExpressionVariables::Binding& YExpressionVariables::BindingOfLastName()
{
    while (bindings.GetCount() < names.GetCount())
        bindings.Add(Binding());
    return bindings[names.GetCount() - 1];
}

void YExpressionVariables::Reserve(int32_t n)
{
    if (n < 0)
        n = 0;
    while (bindings.GetCount() > n)
        bindings.RemoveAt(bindings.GetCount() - 1);
    while (bindings.GetCount() < n)
        bindings.Add(Binding());
    if (names.GetCapacity() < n)
        names.SetCapacity(n);
}

void YExpressionVariables::Clear()
{
    names.Free();
    bindings.Free();
}

int32_t YExpressionVariables::Find(const YTextView& name) const
{
    for (int32_t i = 0; i < names.GetCount(); ++i)
        if (names[i].GetLength() == name.Length && names[i].CompareNoCase(0, name, 0, name.Length) == 0)
            return i;
    return -1;
}
