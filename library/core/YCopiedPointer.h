#pragma once

#include <memory>

// An owning pointer whose copies copy the object: a member that keeps a part its owner
// rarely needs in a heap block of its own, made when first asked for, while the owner
// stays copyable.
template <typename T>
class YCopiedPointer
{
public:
    YCopiedPointer() = default;
    YCopiedPointer(const YCopiedPointer& other) : object(Copy(other)) {}
    YCopiedPointer& operator=(const YCopiedPointer& other)
    {
        if (this != &other)
            object = Copy(other);
        return *this;
    }
    YCopiedPointer(YCopiedPointer&&) noexcept = default;
    YCopiedPointer& operator=(YCopiedPointer&&) noexcept = default;

    // Null while none was made.
    T* Get() const { return object.get(); }
    // The object, made (default-constructed) when there is none.
    T& Make()
    {
        if (!object)
            object = std::make_unique<T>();
        return *object;
    }

private:
    static std::unique_ptr<T> Copy(const YCopiedPointer& other)
    {
        return other.object ? std::make_unique<T>(*other.object) : nullptr;
    }

    std::unique_ptr<T> object;
};
