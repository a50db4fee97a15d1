#include "modules/YPassThroughModule.h"

#include "platform/YVector.h"

YPassThroughModule::YPassThroughModule(const YPluginIdentity& request, const char* name, const char* category,
                                       int32_t inputs)
    : YAudioPlugin(YPluginIdentity{request.Description, YString::Literal(name), YString::Literal(category)})
{
    SetIdentity(YString::Literal(name), YString::Literal(category));
    SetBusLayout(inputs, 1);
    SetChannelLimits(1, 8);
}

void YPassThroughModule::ProcessBasicPlugin(float** inputs, float** outputs, int32_t n)
{
    const int32_t stride = GetChannelStride();
    for (int32_t b = 0; b < GetOutputBusCount(); ++b)
        for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
        {
            float* out = outputs[b * stride + c];
            const float* in = inputs && b == 0 && GetInputBusCount() > 0 ? inputs[c] : nullptr;
            if (!out)
                continue;
            if (!in)
                YVector::Zero(out, n);
            else if (in != out)
                YVector::Move(in, out, n);
        }
}
