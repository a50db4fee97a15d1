#pragma once

#include "core/YString.h"

#include <atomic>
#include <cstdint>

// The shared content record of controls and list items (text, image, font, mark-up).
// So far it holds a text with its alignment; records are shared through YItemContentRef
// and destroyed with the last reference.
class YItemContent
{
public:
    YItemContent() = default;
    YItemContent(const YItemContent&) = default;
    YItemContent& operator=(const YItemContent&) = default;
    virtual ~YItemContent() = default;

    // The centred item alignment, the default of list items and value texts.
    static constexpr int32_t CenteredItem = 24;

    const YString& GetText() const { return text; }
    void SetText(const YString& newText) { text = newText; }
    int32_t GetAlignment() const { return alignment; }
    void SetAlignment(int32_t newAlignment) { alignment = newAlignment; }

private:
    YString text;
    int32_t alignment = CenteredItem;
};

// A reference to a shared YItemContent. The shared block is an atomic reference count
// followed by the record; copies share the block, and the last release destroys it.
class YItemContentRef
{
public:
    YItemContentRef() = default; // holds nothing
    YItemContentRef(const YItemContentRef& other);
    YItemContentRef(YItemContentRef&& other) noexcept;
    YItemContentRef& operator=(const YItemContentRef& other);
    YItemContentRef& operator=(YItemContentRef&& other) noexcept;
    virtual ~YItemContentRef();

    // A reference to a new record in its default state.
    static YItemContentRef MakeNew();
    // A reference to a new record holding a text with an alignment.
    static YItemContentRef MakeText(const YString& text, int32_t alignment = YItemContent::CenteredItem);

    // The record's text (empty when nothing is held).
    YString GetText() const { return block ? block->content.GetText() : YString(); }

    bool IsEmpty() const { return block == nullptr; }
    const YItemContent* Get() const { return block ? &block->content : nullptr; }
    // The number of references to the shared block; 0 when nothing is held.
    int32_t GetReferenceCount() const { return block ? block->references.load() : 0; }

    // Drops the reference: the count goes down atomically and at zero or below the
    // record is destroyed and the block freed. Holds nothing afterwards.
    void Release();

private:
    struct Block
    {
        std::atomic<int32_t> references{1};
        YItemContent content;
    };

    Block* block = nullptr;
};
