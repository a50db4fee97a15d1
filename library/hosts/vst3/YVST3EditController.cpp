#include "hosts/vst3/YVST3EditController.h"

using namespace Steinberg;

YVST3EditController::~YVST3EditController()
{
    terminate();
}

tresult YVST3EditController::initialize(FUnknown* context)
{
    if (initialized)
        return kResultFalse;
    initialized = true;
    hostContext = context;
    if (hostContext)
        hostContext->addRef();
    return kResultOk;
}

tresult YVST3EditController::terminate()
{
    setComponentHandler(nullptr);
    if (hostContext)
        hostContext->release();
    hostContext = nullptr;
    initialized = false;
    return kResultOk;
}

tresult YVST3EditController::getParameterInfo(int32 index, Vst::ParameterInfo& info)
{
    const Vst::ParameterInfo* found = parameters.GetInfo(index);
    if (!found)
        return kResultFalse;
    info = *found;
    return kResultOk;
}

tresult YVST3EditController::setParamNormalized(Vst::ParamID id, Vst::ParamValue value)
{
    return parameters.SetNormalized(id, value) ? kResultOk : kResultFalse;
}

tresult YVST3EditController::setComponentHandler(Vst::IComponentHandler* handler)
{
    if (handler == componentHandler)
        return kResultTrue;
    if (componentHandler)
        componentHandler->release();
    componentHandler = handler;
    if (componentHandler)
        componentHandler->addRef();
    return kResultTrue;
}

tresult YVST3EditController::setKnobMode(Vst::KnobMode mode)
{
    knobMode = mode;
    return kResultTrue;
}
