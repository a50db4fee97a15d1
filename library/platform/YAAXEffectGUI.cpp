#include "platform/YAAXEffectGUI.h"

AAX_Result AAX_CEffectGUI::Initialize(AAX_CEffectParameters* parameters)
{
    if (!parameters)
        return AAX_ERROR_NULL_OBJECT;
    effectParameters = parameters;
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
    SetViewContainer(nullptr);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* container)
{
    DeleteViewContainer();
    viewContainer = container;
    CreateViewContainer();
    UpdateAllParameters();
    return AAX_SUCCESS;
}
