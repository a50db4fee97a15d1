// Hands arbitrary bytes to a VST 3 instance's setState through a host stream whose piece
// sizes, results and counts the fuzzer chooses as well: the read loop must end, stay
// within its cap and leave an instance that still answers and saves.
#include "FuzzStatePlugin.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace Steinberg;

namespace
{
// The first bytes steer the stream: for each read, one control byte gives the piece
// size (its value x 37 + 1), and bit patterns of a second one the result and whether the
// count is written; the rest is the state.
class FuzzStream : public IBStream
{
public:
    FuzzStream(const uint8_t* controls, size_t controlSize, const uint8_t* state, size_t stateSize)
        : controls(controls), controlSize(controlSize), state(state), stateSize(stateSize)
    {
    }
    tresult queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        if (++reads > 100000)
            std::abort(); // the reading never ended
        const uint8_t size = controlSize ? controls[(reads * 2) % controlSize] : 255;
        const uint8_t mode = controlSize ? controls[(reads * 2 + 1) % controlSize] : 0;
        const int32 count = int32(std::min<size_t>(std::min<size_t>(size_t(size) * 37 + 1, size_t(numBytes)),
                                                   stateSize - position));
        std::memcpy(buffer, state + position, size_t(count));
        position += size_t(count);
        if ((mode & 3) != 3 && numBytesRead)
            *numBytesRead = (mode & 4) ? numBytes + 100 : count; // a count beyond the buffer, or the true one
        return (mode & 8) ? kResultFalse : kResultOk;
    }
    tresult write(void*, int32, int32*) override { return kNotImplemented; }
    tresult seek(int64, int32, int64*) override { return kNotImplemented; }
    tresult tell(int64*) override { return kNotImplemented; }

private:
    const uint8_t* controls;
    size_t controlSize;
    const uint8_t* state;
    size_t stateSize;
    size_t position = 0;
    int32 reads = 0;
};

class SavedStream : public FuzzStream
{
public:
    SavedStream() : FuzzStream(nullptr, 0, nullptr, 0) {}
    tresult write(void*, int32 numBytes, int32* written) override
    {
        if (written)
            *written = numBytes;
        return kResultOk;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t controlSize = std::min<size_t>(data[0] & 15, size - 1);
    auto* adapter = new YAudioPluginVST3Adapter(new FuzzStatePlugin);
    adapter->initialize(nullptr);
    FuzzStream stream(data + 1, controlSize, data + 1 + controlSize, size - 1 - controlSize);
    adapter->setState(&stream);
    SavedStream saved;
    if (adapter->getState(&saved) != kResultOk)
        std::abort();
    adapter->getParamNormalized(0);
    adapter->terminate();
    static_cast<Vst::IComponent*>(adapter)->release();
    return 0;
}
