#include "gui/YItemContent.h"

#include <utility>

YItemContentRef::YItemContentRef(const YItemContentRef& other) : block(other.block)
{
    if (block)
        block->references.fetch_add(1);
}

YItemContentRef::YItemContentRef(YItemContentRef&& other) noexcept : block(std::exchange(other.block, nullptr))
{
}

YItemContentRef& YItemContentRef::operator=(const YItemContentRef& other)
{
    if (block != other.block)
    {
        YItemContentRef copy(other);
        *this = std::move(copy);
    }
    return *this;
}

YItemContentRef& YItemContentRef::operator=(YItemContentRef&& other) noexcept
{
    if (this != &other)
    {
        Release();
        block = std::exchange(other.block, nullptr);
    }
    return *this;
}

YItemContentRef::~YItemContentRef()
{
    Release();
}

YItemContentRef YItemContentRef::MakeNew()
{
    YItemContentRef result;
    result.block = new Block();
    return result;
}

YItemContentRef YItemContentRef::MakeText(const YString& text, int32_t alignment)
{
    YItemContentRef result = MakeNew();
    result.block->content.SetText(text);
    result.block->content.SetAlignment(alignment);
    return result;
}

void YItemContentRef::Release()
{
    Block* released = std::exchange(block, nullptr);
    if (released && released->references.fetch_sub(1) - 1 <= 0)
        delete released;
}
