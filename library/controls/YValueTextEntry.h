#pragma once

#include "core/YEvent.h"
#include "core/YString.h"

#include <memory>
#include <type_traits>

class YCharFilter;
class YControl;
class YValueObject;

// What a value control asks of the text entry it opens: the window it belongs to, the
// control to place it next to (none: where the dialogs put it), the window identifier,
// the title, the text to start from, the characters it may take and the value typed
// (none: a plain text), whose helper controls the entry may show.
struct YValueTextRequest
{
    YControl* Owner = nullptr;
    YControl* Anchor = nullptr;
    YString WindowIdentifier;
    YString Title;
    YString Text;
    const YCharFilter* Filter = nullptr;
    const YValueObject* Value = nullptr;
};

// The argument of YValueTextEntry::OnOk: the text the user confirmed.
struct YValueTextArgs : YEventArgs
{
    using IsTriviallyRelocatable = std::true_type; // a dispatcher pointer and a text
    YString Text;
};

// The single-line text entry of a value control, shown modelessly. The dialogs layer
// makes it (SetMaker); without a maker a value control opens none.
class YValueTextEntry
{
public:
    using Maker = std::unique_ptr<YValueTextEntry> (*)(const YValueTextRequest& request);

    virtual ~YValueTextEntry() = default;

    // Shows the entry without waiting for it.
    virtual void ShowModeless() = 0;

    // Runs when the user confirms the entry.
    YEvent<YValueTextArgs> OnOk;

    // Installs the maker (nullptr: none).
    static void SetMaker(Maker maker);
    // A new entry for the request; none while no maker is installed.
    static std::unique_ptr<YValueTextEntry> Make(const YValueTextRequest& request);
};
