#pragma once

#include "core/YCriticalSection.h"
#include "core/YEvent.h"
#include "core/YString.h"
#include "graphics/YListItem.h"
#include "params/YParameterOwner.h"
#include "params/YPresetable.h"
#include "platform/YLibraryLifetime.h"
#include "plugin/YPluginSharedState.h"

#include <cstdint>
#include <memory>

class YParameter;
struct YPluginDescription;
struct YStoreContext;

// What a plug-in is created with: the product's description record, the identifier
// (the plug-in's name) and a second identity text (its category).
struct YPluginIdentity
{
    YPluginDescription* Description = nullptr;
    YString Identifier;
    YString Category;
};

// The argument of SetupChanged and of the plug-in events: the plug-in that raised it,
// a value, and a flag (the latency event re-checks the latency after a delay when it
// is not 0).
struct YPluginEventArgs : YEventArgs
{
    void* Sender = nullptr;
    int32_t Value = 0;
    int32_t Flag = 0;
};

// The root of the plug-in object: its own parameters, names, locks and shared state.
// Every plug-in, module and band is a YAudioPlugin derived from it. Its locks are made
// here; sub-plug-ins may be handed read/write locks instead. A plug-in object holds the
// library while it lives (its first base: it lets go after everything else of it).
class YPluginUnit : private YLibraryLifetime::User, public YEventSubscriber, public YListItem, public YParameterOwner
{
public:
    enum UnitFlag : uint8_t
    {
        UnitCreatedParameters = 1,  // CreateParameters ran on a sub-plug-in
        UnitLoadTakesRootLock = 64, // a load takes the root's parameter lock as well
        UnitIsSubPlugin = 128
    };
    enum StateFlag : uint8_t
    {
        StateOwnsReadWriteLocks = 1,
        StateMayShareParentState = 2,
        StateSettingsChanged = 4
    };

    explicit YPluginUnit(const YPluginIdentity& identity);
    ~YPluginUnit() override;

    // Sets the five name texts to the name and the category text to the category.
    void SetIdentity(const YString& name, const YString& category);
    // One of the five name texts (0 to 4); a module with an alternative name replaces
    // some of them after SetIdentity, and identity tests compare the fourth (index 3).
    const YString& GetNameText(int32_t index) const { return names[index]; }
    void SetNameText(int32_t index, const YString& text) { names[index] = text; }

    // --- Operations of every unit (the order of the plug-in's operation table) ---
    virtual int32_t Reserved1() { return 0; }
    virtual int32_t Reserved4() { return 0; }
    virtual void Reserved5() {}
    virtual void Initialize() {}
    // Frees the owned parameter list.
    virtual void Shutdown();
    // Subclasses apply stored settings here.
    virtual void ApplySettings() {}
    // Stores each parameter of the owned list that is marked as stored.
    virtual void Store(YStoreContext& context);
    virtual void StoreState(YStoreContext& context) { Store(context); }
    virtual void OnSettingsLoaded() = 0;
    virtual void ApplyPendingEditorSize() = 0;
    virtual void StoreUnderLock(YStoreContext& context) { Store(context); }
    // The owner's section store (YParameterOwner::StoreParameterSection) in every
    // plug-in class.
    virtual bool StoreParameterSection(YParameter& parameter, YStoreContext& context);
    virtual YString GetSubtitle() const { return YString(); }
    virtual YString GetName() const { return names[0]; }
    // Repaint and relayout an open editor; nothing until the editor exists.
    virtual void InvalidateEditor() {}
    virtual void UpdateEditorLayout() {}

    // The name used in host texts and parameter paths.
    const YString& GetHostName() const { return names[1]; }
    const YString& GetCategory() const { return category; }
    const YString& GetIdentifier() const { return identifier; }
    YPluginDescription* GetDescription() const { return description; }

    uint8_t GetUnitFlags() const { return unitFlags; }
    void SetUnitFlag(uint8_t flag, bool on) { unitFlags = on ? uint8_t(unitFlags | flag) : uint8_t(unitFlags & ~flag); }
    uint8_t GetStateFlags() const { return stateFlags.load(std::memory_order_relaxed); }
    void SetStateFlag(uint8_t flag, bool on);
    bool IsSubPlugin() const { return (unitFlags & UnitIsSubPlugin) != 0; }

    YPluginSharedState& GetSharedState() { return *sharedState; }
    YPluginSharedState& GetSettingsState() { return *settingsState; }
    // A sub-plug-in points both at its root's state.
    void UseSharedState(YPluginSharedState* state)
    {
        sharedState = state ? state : &ownSharedState;
        settingsState = sharedState;
    }
    // The state whose settings a sub-plug-in stores with: always its parent's.
    void UseSettingsState(YPluginSharedState* state) { settingsState = state ? state : sharedState; }
    bool UsesOwnSharedState() const { return sharedState == &ownSharedState; }
    YCriticalSection& GetEditorLock() { return editorLock; }

    // Posted with empty arguments at the end of every set-up.
    YEvent<YPluginEventArgs> SetupChanged;

protected:
    // The locks the constructor made (one critical section each).
    YCriticalSection* GetOwnProcessingLock() const { return ownProcessingLock.get(); }
    YCriticalSection* GetOwnAudioLock() const { return ownAudioLock.get(); }

private:
    uint8_t unitFlags = 0;
    std::atomic<uint8_t> stateFlags{0};
    YPluginSharedState ownSharedState;
    std::unique_ptr<YCriticalSection> ownAudioLock;
    YCriticalSection editorLock;
    std::unique_ptr<YCriticalSection> ownProcessingLock;
    YPluginSharedState* settingsState;
    YPluginSharedState* sharedState;
    YPluginDescription* description;
    YString identifier;
    YString secondIdentity;
    YString names[5];
    YString category;
};
