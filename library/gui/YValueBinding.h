#pragma once

// A value a control shows and changes, held in the control's own storage or bound to a
// variable outside (buttons' switched states, selections, caption-button descriptions).
// Writing a value, or binding a variable, marks the binding as having a value.
template <typename T>
class YValueBinding
{
public:
    // Own storage holding T(), without a value.
    YValueBinding() = default;
    // Own storage holding the value.
    explicit YValueBinding(T value) : own(value), hasValue(true) {}
    // Bound to the variable (which must outlive the binding).
    static YValueBinding Bind(T* variable)
    {
        YValueBinding binding;
        binding.current = variable;
        binding.hasValue = true;
        return binding;
    }
    // A copy is bound to the same variable, or holds the same value in its own storage.
    YValueBinding(const YValueBinding& other)
        : own(other.own), current(other.IsBound() ? other.current : &own), hasValue(other.hasValue)
    {
    }
    YValueBinding& operator=(const YValueBinding& other)
    {
        own = other.own;
        current = other.IsBound() ? other.current : &own;
        hasValue = other.hasValue;
        return *this;
    }

    T Get() const { return *current; }
    void Set(T value)
    {
        *current = value;
        hasValue = true;
    }
    bool IsBound() const { return current != &own; }
    // Zoomer: the variable in use, for a second control to bind to the same one.
    T* GetVariable() const { return current; }
    bool HasValue() const { return hasValue; }

    // Takes an assignment: binds to the given binding's variable, writes its value into
    // the variable in use, or (neither) returns to the own storage. Answers whether the
    // variable in use or its value changed.
    bool Assign(const YValueBinding& given)
    {
        if (given.IsBound())
        {
            const bool changed = current != given.current;
            current = given.current;
            hasValue = true;
            return changed;
        }
        if (given.hasValue)
        {
            const bool changed = !(*current == given.own);
            Set(given.own);
            return changed;
        }
        const bool changed = IsBound();
        current = &own;
        return changed;
    }

private:
    T own = T();
    T* current = &own;
    bool hasValue = false;
};
