#pragma once

#include "platform/YAAXInterfaces.h"

class AAX_CEffectParameters;

// A point of the AAX GUI interface: vertical first.
struct AAX_Point
{
    float vert = 0.0f;
    float horz = 0.0f;
};

// The kinds of native parent a host hands a GUI. Besides the host platforms' own, this
// stand-in knows a window of our window layer by its system identifier (on Linux the X11
// window id).
enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3,
    AAX_eViewContainer_Type_WindowLayer = 4
};

// The host's view container: a native parent of some type, and the host's side of the
// GUI's size.
class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() = default;
    virtual int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    virtual AAX_Result SetViewSize(AAX_Point& size) = 0;
};

// The base of an instance's GUI object: the host initialises it with the instance's
// effect parameters, hands it view containers and asks for its size. Initialize calls
// CreateViewContents; SetViewContainer calls DeleteViewContainer, keeps the new container,
// then calls CreateViewContainer and UpdateAllParameters; the destructor hands the
// container back (none), deleting nothing.
class AAX_CEffectGUI
{
public:
    AAX_CEffectGUI() = default;
    virtual ~AAX_CEffectGUI() = default;
    AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;

    virtual AAX_Result Initialize(AAX_CEffectParameters* effectParameters);
    virtual AAX_Result Uninitialize();
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container);
    virtual AAX_Result GetViewSize(AAX_Point* size) const = 0;
    virtual AAX_Result Draw(const AAX_Point*, const AAX_Point*) { return AAX_SUCCESS; }
    virtual AAX_Result TimerWakeup() { return AAX_SUCCESS; }
    virtual AAX_Result ParameterUpdated(AAX_CParamID) { return AAX_SUCCESS; }

protected:
    virtual void CreateViewContents() = 0;
    virtual void CreateViewContainer() = 0;
    virtual void DeleteViewContainer() = 0;
    virtual void UpdateAllParameters() {}

    AAX_CEffectParameters* GetEffectParameters() const { return effectParameters; }
    // The instance went first: the GUI no longer reaches it.
    void ForgetEffectParameters() { effectParameters = nullptr; }
    AAX_IViewContainer* GetViewContainer() const { return viewContainer; }
    void* GetViewContainerPtr() const { return viewContainer ? viewContainer->GetPtr() : nullptr; }
    int32_t GetViewContainerType() const
    {
        return viewContainer ? viewContainer->GetType() : int32_t(AAX_eViewContainer_Type_NULL);
    }

private:
    AAX_CEffectParameters* effectParameters = nullptr;
    AAX_IViewContainer* viewContainer = nullptr;
};
