#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

// A growable list of owned records (a style element state's images, an image's variants)
// that copies deeply. Its capacity follows the count: the count itself up to 2, else the
// smallest power of two not below it; an empty list holds no array.
template <typename Record>
class YStyleImageList
{
public:
    YStyleImageList() = default;
    YStyleImageList(const YStyleImageList& source) { Assign(source); }
    YStyleImageList& operator=(const YStyleImageList& source)
    {
        if (this != &source)
            Assign(source);
        return *this;
    }
    ~YStyleImageList() = default;

    static int32_t CapacityFor(int32_t count)
    {
        if (count <= 2)
            return count < 0 ? 0 : count;
        int32_t capacity = 4;
        while (capacity < count)
            capacity *= 2;
        return capacity;
    }

    // Deletes the records and frees the array.
    void Clear()
    {
        records.reset();
        count = capacity = 0;
    }

    // Becomes a copy of the source: every record copy-constructed, in order.
    void Assign(const YStyleImageList& source)
    {
        // Copies first, so that a failing copy leaves the list as it was.
        const int32_t newCapacity = CapacityFor(source.count);
        std::unique_ptr<std::unique_ptr<Record>[]> copies;
        if (newCapacity > 0)
            copies = std::make_unique<std::unique_ptr<Record>[]>(size_t(newCapacity));
        for (int32_t i = 0; i < source.count; ++i)
            copies[i] = std::make_unique<Record>(*source.records[i]);
        records = std::move(copies);
        count = source.count;
        capacity = newCapacity;
    }

    // Takes the record over at the end of the list.
    void Add(std::unique_ptr<Record> record)
    {
        if (count == capacity)
        {
            const int32_t newCapacity = CapacityFor(count + 1);
            auto grown = std::make_unique<std::unique_ptr<Record>[]>(size_t(newCapacity));
            for (int32_t i = 0; i < count; ++i)
                grown[i] = std::move(records[i]);
            records = std::move(grown);
            capacity = newCapacity;
        }
        records[count++] = std::move(record);
    }

    int32_t GetCount() const { return count; }
    int32_t GetCapacity() const { return capacity; }
    // Whether the list holds an array at all.
    bool HasArray() const { return records != nullptr; }
    // Read access in the manner of a vector of owned records.
    bool empty() const { return count == 0; }
    size_t size() const { return size_t(count); }
    const std::unique_ptr<Record>& operator[](size_t index) const { return records[index]; }
    const std::unique_ptr<Record>& front() const { return records[0]; }
    const std::unique_ptr<Record>& back() const { return records[count - 1]; }
    const std::unique_ptr<Record>* begin() const { return records.get(); }
    const std::unique_ptr<Record>* end() const { return records.get() + count; }

private:
    std::unique_ptr<std::unique_ptr<Record>[]> records;
    int32_t count = 0;
    int32_t capacity = 0;
};
