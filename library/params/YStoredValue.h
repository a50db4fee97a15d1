#pragma once

#include "core/YString.h"

struct YStoreContext;

// A named value that saves itself as one attribute of a data-tree node, keyed by its
// name, and reads itself back: GetText gives the text to store, SetText takes it back.
class YStoredValue
{
public:
    YStoredValue() = default;
    YStoredValue(const YStoredValue&) = delete;
    YStoredValue& operator=(const YStoredValue&) = delete;
    virtual ~YStoredValue() = default;

    const YString& GetName() const { return name; }
    void SetName(const YString& newName) { name = newName; }

    virtual YString GetText() const { return YString(); }
    virtual void SetText(const YString& /*text*/) {}
    // Sets the default value; true when the value changed.
    virtual bool ResetToDefault() = 0;
    virtual bool IsDefault() const { return false; }
    // Saving writes GetText under the name unless the value is its default; loading
    // reads the attribute back through SetText, or resets the default when it is absent.
    virtual void Store(YStoreContext& context);

private:
    YString name = YString::Literal("value");
};
