#pragma once

#include "core/YString.h"

#include <cstdint>
#include <memory>
#include <vector>

class YControl;
class YDataNode;
class YValueObject;

// The creator of one element type of GUI descriptions, registered under its name.
class YControlCreator
{
public:
    explicit YControlCreator(const YString& name) : name(name) {}
    YControlCreator(const YControlCreator&) = delete;
    YControlCreator& operator=(const YControlCreator&) = delete;
    virtual ~YControlCreator() = default;

    const YString& GetName() const { return name; }

private:
    YString name;
};

// Builds the layout or control of a description element into the parent (inLayout: the
// element stands in a layout element).
class YElementCreator : public YControlCreator
{
public:
    using YControlCreator::YControlCreator;
    virtual void Create(YControl& parent, const YDataNode& element, bool inLayout) = 0;
};

// Makes the value object a value element describes; the caller owns it.
class YValueCreator : public YControlCreator
{
public:
    using YControlCreator::YControlCreator;
    virtual std::unique_ptr<YValueObject> Create(YDataNode& element) = 0;
};

// The element registry of GUI descriptions: the creators of layout and control elements,
// found by the element's name, and of value types, found by a value element's "type".
// Names compare without regard to case (YString::CompareNoCase); each table spreads its
// creators over buckets by the name's hash (letters A to Z folded), each bucket sorted
// by name. The layers that know the element classes register their creators.
//
// The process's registry (Get) lives in the globals: it is built once, with the GUI
// layer's layout creators and then the installed layer registration, and is read-only
// afterwards, so any thread may look names up in it. Registering or unregistering in it
// later (tests, extensions) is for the GUI thread while no other thread reads it.
class YControlFactory
{
public:
    static constexpr int32_t ElementBucketCount = 32;
    static constexpr int32_t ValueBucketCount = 8;

    // The creators of the layers above this one come from one registration function,
    // which registers its layer's creators after those of the layers it builds on (the
    // editors' registers the controls', the value types', the dialogs' and its own).
    // Whatever builds windows from descriptions installs the function of the highest layer
    // it has before it loads one: the plug-in editor does when it is made. Installing
    // another function drops a registry already built, so that the next use builds it
    // with the new creators; that is for the GUI thread while no other thread reads it.
    using Registration = void (*)(YControlFactory& registry);
    static void InstallRegistration(Registration registration);

    // An empty registry (the process's one is Get).
    YControlFactory() = default;
    YControlFactory(const YControlFactory&) = delete;
    YControlFactory& operator=(const YControlFactory&) = delete;

    // The process's registry, built completely on the first call (YGlobals::EnsureElementRegistry).
    static YControlFactory& Get();
    // A new registry holding every built-in creator: the layouts, then the installed
    // registration's.
    static std::unique_ptr<YControlFactory> Build();

    // Takes the creator over into its bucket at its sorted place (before an equal name).
    void RegisterElement(std::unique_ptr<YElementCreator> creator);
    void RegisterValue(std::unique_ptr<YValueCreator> creator);
    // Deletes the first creator of the name; false when there is none.
    bool UnregisterElement(const YString& name);
    bool UnregisterValue(const YString& name);

    // The element creator of the name, or none.
    YElementCreator* FindCreator(const YString& name) const;
    // The value-type creator of the name, or none.
    YValueCreator* FindValueCreator(const YString& name) const;
    // The value the element describes, made by the creator of its required "type"
    // (YException "Could not find required attribute (type)." without one); none for an
    // unknown type.
    std::unique_ptr<YValueObject> CreateValue(YDataNode& element) const;

    // The names in an element-table bucket, in their order.
    std::vector<YString> GetElementNames(int32_t bucket) const;

    int32_t GetElementCount() const { return elementCount; }
    int32_t GetValueCount() const { return valueCount; }

    // The one-at-a-time hash of the name with A to Z folded to lower case, and the
    // buckets it falls in.
    static uint32_t HashName(const YString& name);
    static int32_t ElementBucket(const YString& name) { return int32_t(HashName(name) & (ElementBucketCount - 1)); }
    static int32_t ValueBucket(const YString& name) { return int32_t(HashName(name) & (ValueBucketCount - 1)); }

private:
    template <typename C> using Bucket = std::vector<std::unique_ptr<C>>;
    template <typename C> static void Insert(Bucket<C>& bucket, std::unique_ptr<C> creator);
    template <typename C> static C* Find(const Bucket<C>& bucket, const YString& name);
    template <typename C> static bool Remove(Bucket<C>& bucket, const YString& name);

    Bucket<YElementCreator> elements[ElementBucketCount];
    Bucket<YValueCreator> values[ValueBucketCount];
    int32_t elementCount = 0;
    int32_t valueCount = 0;
};
