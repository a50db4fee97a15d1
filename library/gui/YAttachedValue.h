#pragma once

#include <cstdint>

// The base of objects that a value owns (kind Owned): deleted through it.
class YAttachedObject
{
public:
    virtual ~YAttachedObject() = default;
};

// A value that other code hangs on a control or on a shortcut: a plain number, a pointer
// it keeps for itself, or an object that the value owns and deletes when it goes.
struct YAttachedValue
{
    enum Ownership : int32_t
    {
        NotOwned = 0,
        Owned = 2
    };

    int32_t Kind = NotOwned;
    union
    {
        int64_t Number = 0;
        void* Pointer;
        YAttachedObject* Object;
    };

    static YAttachedValue FromNumber(int64_t number)
    {
        YAttachedValue value;
        value.Number = number;
        return value;
    }
    static YAttachedValue FromPointer(void* pointer)
    {
        YAttachedValue value;
        value.Pointer = pointer;
        return value;
    }
    // Takes the object over: it is deleted with the entry that holds the value.
    static YAttachedValue Owning(YAttachedObject* object)
    {
        YAttachedValue value;
        value.Kind = Owned;
        value.Object = object;
        return value;
    }

    // Deletes an owned object; the value then holds nothing.
    void Release()
    {
        if (Kind == Owned)
            delete Object;
        *this = YAttachedValue();
    }
};
