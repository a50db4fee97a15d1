#pragma once

#include "hosts/vst3/YVST3ParameterContainer.h"
#include "platform/YVST3Interfaces.h"

// The least edit controller that the adapter builds on: the host context of initialize,
// the parameter container, the component handler (a counted reference), the knob mode
// and the selected unit, with the default answers of every controller operation.
// Reference counting and interface lookup are the derived object's.
class YVST3EditController : public Steinberg::Vst::IEditController,
                            public Steinberg::Vst::IEditController2,
                            public Steinberg::Vst::IUnitInfo
{
public:
    virtual ~YVST3EditController();

    // kResultFalse when already initialised; the context is kept (counted).
    Steinberg::tresult initialize(Steinberg::FUnknown* context) override;
    // Releases the context and the handler; initialize may follow again.
    Steinberg::tresult terminate() override;

    Steinberg::tresult setComponentState(Steinberg::IBStream*) override { return Steinberg::kNotImplemented; }
    Steinberg::int32 getParameterCount() override { return parameters.GetCount(); }
    Steinberg::tresult getParameterInfo(Steinberg::int32 index, Steinberg::Vst::ParameterInfo& info) override;
    Steinberg::Vst::ParamValue normalizedParamToPlain(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue value) override
    {
        return value;
    }
    Steinberg::Vst::ParamValue plainParamToNormalized(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue value) override
    {
        return value;
    }
    Steinberg::Vst::ParamValue getParamNormalized(Steinberg::Vst::ParamID id) override
    {
        return parameters.GetNormalized(id);
    }
    Steinberg::tresult setParamNormalized(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    Steinberg::tresult setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
    // No view: the adapter makes it.
    Steinberg::IPlugView* createView(Steinberg::FIDString) override { return nullptr; }

    Steinberg::tresult setKnobMode(Steinberg::Vst::KnobMode mode) override;
    Steinberg::tresult openHelp(Steinberg::TBool) override { return Steinberg::kResultFalse; }
    Steinberg::tresult openAboutBox(Steinberg::TBool) override { return Steinberg::kResultFalse; }

    Steinberg::int32 getUnitCount() override { return 0; }
    Steinberg::tresult getUnitInfo(Steinberg::int32, Steinberg::Vst::UnitInfo&) override { return Steinberg::kResultFalse; }
    Steinberg::int32 getProgramListCount() override { return 0; }
    Steinberg::tresult getProgramListInfo(Steinberg::int32, Steinberg::Vst::ProgramListInfo&) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult getProgramInfo(Steinberg::Vst::ProgramListID, Steinberg::int32, const Steinberg::char8*,
                                      Steinberg::Vst::String128) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::Vst::UnitID getSelectedUnit() override { return selectedUnit; }
    Steinberg::tresult selectUnit(Steinberg::Vst::UnitID unit) override
    {
        selectedUnit = unit;
        return Steinberg::kResultTrue;
    }
    Steinberg::tresult getUnitByBus(Steinberg::Vst::MediaType, Steinberg::Vst::BusDirection, Steinberg::int32,
                                    Steinberg::int32, Steinberg::Vst::UnitID&) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult setUnitProgramData(Steinberg::int32, Steinberg::int32, Steinberg::IBStream*) override
    {
        return Steinberg::kResultFalse;
    }

    bool IsInitialized() const { return initialized; }
    Steinberg::FUnknown* GetHostContext() const { return hostContext; }
    Steinberg::Vst::IComponentHandler* GetComponentHandler() const { return componentHandler; }

protected:
    YVST3ParameterContainer parameters;

private:
    Steinberg::FUnknown* hostContext = nullptr;
    Steinberg::Vst::IComponentHandler* componentHandler = nullptr;
    Steinberg::Vst::KnobMode knobMode = 0;
    Steinberg::Vst::UnitID selectedUnit = Steinberg::Vst::kRootUnitId;
    bool initialized = false;
};
