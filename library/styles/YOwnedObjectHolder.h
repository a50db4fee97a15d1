#pragma once

#include "gui/YAttachedValue.h"

#include <memory>
#include <utility>

// One object kept in an attachment table and deleted with its entry: the caption code
// keeps the button it made for a caption-button description this way.
template <typename T>
class YOwnedObjectHolder : public YAttachedObject
{
public:
    explicit YOwnedObjectHolder(std::unique_ptr<T> held) : object(std::move(held)) {}

    T* Get() const { return object.get(); }
    // Gives the object up: the holder then deletes nothing.
    std::unique_ptr<T> Release() { return std::move(object); }

private:
    std::unique_ptr<T> object;
};
