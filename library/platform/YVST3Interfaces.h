#pragma once

// The VST 3 binary interface as Linux hosts load it: interface IDs, virtual operation
// orders, result codes and the records that cross the boundary. Written from the
// published interface documentation; the Linux form throughout (IID bytes in reading
// order, POSIX result values, default calling convention, UTF-16 strings).

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Steinberg
{
using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using TBool = uint8_t;
using tresult = int32_t;
using char8 = char;
using char16 = char16_t;
using TChar = char16_t;
using FIDString = const char8*;
using TUID = char[16];

// Result codes (the non-COM values every Linux host uses).
enum : tresult
{
    kNoInterface = -1,
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kInvalidArgument = 2,
    kNotImplemented = 3,
    kInternalError = 4,
    kNotInitialized = 5,
    kOutOfMemory = 6
};

// An interface ID from its four 32-bit groups, bytes in reading order.
struct YInterfaceId
{
    uint8_t Bytes[16];
    constexpr YInterfaceId(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
        : Bytes{uint8_t(a >> 24), uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a), uint8_t(b >> 24), uint8_t(b >> 16),
                uint8_t(b >> 8),  uint8_t(b),       uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c),
                uint8_t(d >> 24), uint8_t(d >> 16), uint8_t(d >> 8),  uint8_t(d)}
    {
    }
    const char* Data() const { return reinterpret_cast<const char*>(Bytes); }
    bool Matches(const void* other) const { return other && std::memcmp(Bytes, other, 16) == 0; }
};

class FUnknown
{
public:
    static constexpr YInterfaceId iid{0x00000000, 0x00000000, 0xC0000000, 0x00000046};
    virtual tresult queryInterface(const TUID iid, void** obj) = 0;
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;
};

class IBStream : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B};
    enum SeekMode : int32
    {
        kIBSeekSet = 0,
        kIBSeekCur,
        kIBSeekEnd
    };
    virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    virtual tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    virtual tresult seek(int64 pos, int32 mode, int64* result) = 0;
    virtual tresult tell(int64* pos) = 0;
};

class IPluginBase : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625};
    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;
};

struct PFactoryInfo
{
    enum FactoryFlags : int32
    {
        kNoFlags = 0,
        kClassesDiscardable = 1,
        kLicenseCheck = 2,
        kComponentNonDiscardable = 8,
        kUnicode = 16
    };
    char8 vendor[64];
    char8 url[256];
    char8 email[128];
    int32 flags;
};

struct PClassInfo
{
    enum : int32
    {
        kManyInstances = 0x7FFFFFFF
    };
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
};

struct PClassInfo2
{
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
    uint32 classFlags;
    char8 subCategories[128];
    char8 vendor[64];
    char8 version[64];
    char8 sdkVersion[64];
};

struct PClassInfoW
{
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char16 name[64];
    uint32 classFlags;
    char8 subCategories[128];
    char16 vendor[64];
    char16 version[64];
    char16 sdkVersion[64];
};

class IPluginFactory : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F};
    virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 countClasses() = 0;
    virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
    virtual tresult createInstance(FIDString cid, FIDString iid, void** obj) = 0;
};

class IPluginFactory2 : public IPluginFactory
{
public:
    static constexpr YInterfaceId iid{0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB};
    virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;
};

class IPluginFactory3 : public IPluginFactory2
{
public:
    static constexpr YInterfaceId iid{0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931};
    virtual tresult getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
    virtual tresult setHostContext(FUnknown* context) = 0;
};

class IPlugView;

namespace Vst
{
using String128 = TChar[128];
using ParamID = uint32;
using ParamValue = double;
using SpeakerArrangement = uint64;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using CtrlNumber = int16;
using TSamples = int64;
using TQuarterNotes = double;
using Sample32 = float;
using Sample64 = double;
using KnobMode = int32;
using AttrID = const char*;

enum MediaTypes : int32
{
    kAudio = 0,
    kEvent = 1
};
enum BusDirections : int32
{
    kInput = 0,
    kOutput = 1
};
enum BusTypes : int32
{
    kMain = 0,
    kAux = 1
};
enum SymbolicSampleSizes : int32
{
    kSample32 = 0,
    kSample64 = 1
};
enum ProcessModes : int32
{
    kRealtime = 0,
    kPrefetch = 1,
    kOffline = 2
};
enum RestartFlags : int32
{
    kReloadComponent = 1,
    kIoChanged = 2,
    kParamValuesChanged = 4,
    kLatencyChanged = 8,
    kParamTitlesChanged = 16
};
constexpr UnitID kRootUnitId = 0;
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;
constexpr uint32 kInfiniteTail = 0xFFFFFFFFu;
constexpr CtrlNumber kPitchBend = 129;
constexpr SpeakerArrangement kStereo = 3;

struct BusInfo
{
    enum BusFlags : uint32
    {
        kDefaultActive = 1
    };
    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

struct RoutingInfo
{
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

class IComponent : public IPluginBase
{
public:
    static constexpr YInterfaceId iid{0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802};
    virtual tresult getControllerClassId(TUID classId) = 0;
    virtual tresult setIoMode(IoMode mode) = 0;
    virtual int32 getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
    virtual tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
    virtual tresult setActive(TBool state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
};

struct ProcessSetup
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    double sampleRate;
};

struct AudioBusBuffers
{
    int32 numChannels;
    uint64 silenceFlags;
    union
    {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

struct Chord
{
    uint8 keyNote;
    uint8 rootNote;
    int16 chordMask;
};

struct FrameRate
{
    uint32 framesPerSecond;
    uint32 flags;
};

struct ProcessContext
{
    enum StatesAndFlags : uint32
    {
        kPlaying = 1 << 1,
        kCycleActive = 1 << 2,
        kRecording = 1 << 3,
        kSystemTimeValid = 1 << 8,
        kProjectTimeMusicValid = 1 << 9,
        kTempoValid = 1 << 10,
        kBarPositionValid = 1 << 11,
        kCycleValid = 1 << 12,
        kTimeSigValid = 1 << 13,
        kSmpteValid = 1 << 14,
        kClockValid = 1 << 15,
        kContTimeValid = 1 << 17,
        kChordValid = 1 << 18
    };
    uint32 state;
    double sampleRate;
    TSamples projectTimeSamples;
    int64 systemTime;
    TSamples continousTimeSamples;
    TQuarterNotes projectTimeMusic;
    TQuarterNotes barPositionMusic;
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    Chord chord;
    int32 smpteOffsetSubframes;
    FrameRate frameRate;
    int32 samplesToNextClock;
};

struct NoteOnEvent
{
    int16 channel;
    int16 pitch;
    float tuning;
    float velocity;
    int32 length;
    int32 noteId;
};

struct NoteOffEvent
{
    int16 channel;
    int16 pitch;
    float velocity;
    int32 noteId;
    float tuning;
};

struct DataEvent
{
    enum DataTypes : uint32
    {
        kMidiSysEx = 0
    };
    uint32 size;
    uint32 type;
    const uint8* bytes;
};

struct PolyPressureEvent
{
    int16 channel;
    int16 pitch;
    float pressure;
    int32 noteId;
};

struct NoteExpressionValueEvent
{
    uint32 typeId;
    int32 noteId;
    double value;
};

struct NoteExpressionTextEvent
{
    uint32 typeId;
    int32 noteId;
    uint32 textLen;
    const TChar* text;
};

struct LegacyMIDICCOutEvent
{
    uint8 controlNumber;
    int8 channel;
    int8 value;
    int8 value2;
};

struct Event
{
    enum EventFlags : uint16
    {
        kIsLive = 1
    };
    enum EventTypes : uint16
    {
        kNoteOnEvent = 0,
        kNoteOffEvent = 1,
        kDataEvent = 2,
        kPolyPressureEvent = 3,
        kNoteExpressionValueEvent = 4,
        kNoteExpressionTextEvent = 5,
        kChordEvent = 6,
        kScaleEvent = 7,
        kLegacyMIDICCOutEvent = 65535
    };
    int32 busIndex;
    int32 sampleOffset;
    TQuarterNotes ppqPosition;
    uint16 flags;
    uint16 type;
    union
    {
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        DataEvent data;
        PolyPressureEvent polyPressure;
        NoteExpressionValueEvent noteExpressionValue;
        NoteExpressionTextEvent noteExpressionText;
        LegacyMIDICCOutEvent midiCCOut;
    };
};

class IEventList : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44};
    virtual int32 getEventCount() = 0;
    virtual tresult getEvent(int32 index, Event& e) = 0;
    virtual tresult addEvent(Event& e) = 0;
};

class IParamValueQueue : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA};
    virtual ParamID getParameterId() = 0;
    virtual int32 getPointCount() = 0;
    virtual tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
    virtual tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
};

class IParameterChanges : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D};
    virtual int32 getParameterCount() = 0;
    virtual IParamValueQueue* getParameterData(int32 index) = 0;
    virtual IParamValueQueue* addParameterData(const ParamID& id, int32& index) = 0;
};

struct ProcessData
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 numSamples;
    int32 numInputs;
    int32 numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

class IAudioProcessor : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D};
    virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                       int32 numOuts) = 0;
    virtual tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
    virtual tresult canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 getLatencySamples() = 0;
    virtual tresult setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult setProcessing(TBool state) = 0;
    virtual tresult process(ProcessData& data) = 0;
    virtual uint32 getTailSamples() = 0;
};

struct ParameterInfo
{
    enum ParameterFlags : int32
    {
        kNoFlags = 0,
        kCanAutomate = 1,
        kIsReadOnly = 2,
        kIsWrapAround = 4,
        kIsList = 8,
        kIsHidden = 16,
        kIsProgramChange = 0x8000,
        kIsBypass = 0x10000
    };
    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    int32 stepCount;
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

class IComponentHandler : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6};
    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    virtual tresult restartComponent(int32 flags) = 0;
};

class IEditController : public IPluginBase
{
public:
    static constexpr YInterfaceId iid{0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E};
    virtual tresult setComponentState(IBStream* state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
    virtual int32 getParameterCount() = 0;
    virtual tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
    virtual tresult getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
    virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue getParamNormalized(ParamID id) = 0;
    virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* createView(FIDString name) = 0;
};

class IEditController2 : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038};
    virtual tresult setKnobMode(KnobMode mode) = 0;
    virtual tresult openHelp(TBool onlyCheck) = 0;
    virtual tresult openAboutBox(TBool onlyCheck) = 0;
};

struct UnitInfo
{
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};

struct ProgramListInfo
{
    ProgramListID id;
    String128 name;
    int32 programCount;
};

class IUnitInfo : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1};
    virtual int32 getUnitCount() = 0;
    virtual tresult getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    virtual int32 getProgramListCount() = 0;
    virtual tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    virtual tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
    virtual tresult getProgramInfo(ProgramListID listId, int32 programIndex, const char8* attributeId,
                                   String128 attributeValue) = 0;
    virtual tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
    virtual tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch, String128 name) = 0;
    virtual UnitID getSelectedUnit() = 0;
    virtual tresult selectUnit(UnitID unitId) = 0;
    virtual tresult getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel, UnitID& unitId) = 0;
    virtual tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;
};

class IMidiMapping : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5};
    virtual tresult getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                ParamID& id) = 0;
};

class IConnectionPoint : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1};
};

class IHostApplication : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5};
    virtual tresult getName(String128 name) = 0;
    virtual tresult createInstance(TUID cid, TUID iid, void** obj) = 0;
};

class IAttributeList : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4};
    virtual tresult setInt(AttrID id, int64 value) = 0;
    virtual tresult getInt(AttrID id, int64& value) = 0;
    virtual tresult setFloat(AttrID id, double value) = 0;
    virtual tresult getFloat(AttrID id, double& value) = 0;
    virtual tresult setString(AttrID id, const TChar* string) = 0;
    virtual tresult getString(AttrID id, TChar* string, uint32 sizeInBytes) = 0;
    virtual tresult setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;
    virtual tresult getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;
};

namespace ChannelContext
{
constexpr const char* kChannelNameKey = "channel name";
constexpr const char* kChannelColorKey = "channel color";

class IInfoListener : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x0F194781, 0x8D984ADA, 0xBBA0C1EF, 0xC011D8D0};
    virtual tresult setChannelContextInfos(IAttributeList* list) = 0;
};
} // namespace ChannelContext
} // namespace Vst

// The editor view: the host asks the controller for it (createView "editor"), gives it a
// frame and attaches it to a window of its own (on Linux the X11 window id).
constexpr FIDString kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";
namespace ViewType
{
constexpr FIDString kEditor = "editor";
}

struct ViewRect
{
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;
    int32 getWidth() const { return right - left; }
    int32 getHeight() const { return bottom - top; }
};

class IPlugFrame;

class IPlugView : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29};
    virtual tresult isPlatformTypeSupported(FIDString type) = 0;
    virtual tresult attached(void* parent, FIDString type) = 0;
    virtual tresult removed() = 0;
    virtual tresult onWheel(float distance) = 0;
    virtual tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult getSize(ViewRect* size) = 0;
    virtual tresult onSize(ViewRect* newSize) = 0;
    virtual tresult onFocus(TBool state) = 0;
    virtual tresult setFrame(IPlugFrame* frame) = 0;
    virtual tresult canResize() = 0;
    virtual tresult checkSizeConstraint(ViewRect* rect) = 0;
};

class IPlugFrame : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3};
    virtual tresult resizeView(IPlugView* view, ViewRect* newSize) = 0;
};

class IPlugViewContentScaleSupport : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F};
    using ScaleFactor = float;
    virtual tresult setContentScaleFactor(ScaleFactor factor) = 0;
};

namespace Vst
{
class IParameterFinder : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x0F618302, 0x215D4587, 0xA512073C, 0x77B9D383};
    virtual tresult findParameter(int32 xPos, int32 yPos, ParamID& resultTag) = 0;
};

struct IContextMenuItem
{
    enum Flags : int32
    {
        kIsSeparator = 1 << 0,
        kIsDisabled = 1 << 1,
        kIsChecked = 1 << 2,
        kIsGroupStart = 1 << 3 | kIsDisabled,
        kIsGroupEnd = 1 << 4 | kIsSeparator
    };
    String128 name;
    int32 tag;
    int32 flags;
};

class IContextMenuTarget : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x3CDF2E75, 0x85D34144, 0xBF86D36B, 0xD7C4894D};
    virtual tresult executeMenuItem(int32 tag) = 0;
};

class IContextMenu : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x2E93C863, 0x0C9C4588, 0x97DBECF5, 0xAD17817D};
    using Item = IContextMenuItem;
    virtual int32 getItemCount() = 0;
    virtual tresult getItem(int32 index, Item& item, IContextMenuTarget** target) = 0;
    virtual tresult addItem(const Item& item, IContextMenuTarget* target) = 0;
    virtual tresult removeItem(const Item& item, IContextMenuTarget* target) = 0;
    virtual tresult popup(int32 x, int32 y) = 0;
};

// What a host's component handler also offers: its own context menu for a parameter.
class IComponentHandler3 : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x69F11617, 0xD26B400D, 0xA4B6B964, 0x7B6EBBAB};
    virtual IContextMenu* createContextMenu(IPlugView* plugView, const ParamID* paramID) = 0;
};
} // namespace Vst

// The run loop a Linux host offers through its host context (and an editor's frame):
// there is no process-wide event loop on Linux, so timers and descriptor events that must
// run on the host's UI thread are registered with it.
namespace Linux
{
using TimerInterval = uint64;
using FileDescriptor = int;

class IEventHandler : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983};
    virtual void onFDIsSet(FileDescriptor fd) = 0;
};

class ITimerHandler : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9};
    virtual void onTimer() = 0;
};

class IRunLoop : public FUnknown
{
public:
    static constexpr YInterfaceId iid{0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389};
    virtual tresult registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
    virtual tresult unregisterEventHandler(IEventHandler* handler) = 0;
    virtual tresult registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
    virtual tresult unregisterTimer(ITimerHandler* handler) = 0;
};
} // namespace Linux

// The records that hosts read across the boundary.
static_assert(sizeof(PFactoryInfo) == 452);
static_assert(sizeof(PClassInfo) == 116);
static_assert(sizeof(PClassInfo2) == 440);
static_assert(sizeof(PClassInfoW) == 696 && offsetof(PClassInfoW, name) == 52);
static_assert(sizeof(Vst::BusInfo) == 276 && offsetof(Vst::BusInfo, busType) == 268);
static_assert(sizeof(Vst::ProcessSetup) == 24 && offsetof(Vst::ProcessSetup, sampleRate) == 16);
static_assert(sizeof(Vst::AudioBusBuffers) == 24 && offsetof(Vst::AudioBusBuffers, channelBuffers32) == 16);
static_assert(sizeof(Vst::ProcessData) == 80 && offsetof(Vst::ProcessData, inputs) == 24 &&
              offsetof(Vst::ProcessData, processContext) == 72);
static_assert(sizeof(Vst::ProcessContext) == 112 && offsetof(Vst::ProcessContext, tempo) == 72 &&
              offsetof(Vst::ProcessContext, timeSigNumerator) == 80 &&
              offsetof(Vst::ProcessContext, samplesToNextClock) == 104);
static_assert(sizeof(Vst::Event) == 48 && offsetof(Vst::Event, type) == 18 && offsetof(Vst::Event, noteOn) == 24);
static_assert(sizeof(Vst::NoteOnEvent) == 20 && sizeof(Vst::DataEvent) == 16 && sizeof(Vst::LegacyMIDICCOutEvent) == 4);
static_assert(sizeof(Vst::ParameterInfo) == 792 && offsetof(Vst::ParameterInfo, stepCount) == 772 &&
              offsetof(Vst::ParameterInfo, defaultNormalizedValue) == 776 && offsetof(Vst::ParameterInfo, flags) == 788);
static_assert(sizeof(ViewRect) == 16 && sizeof(Vst::IContextMenuItem) == 264);
static_assert(sizeof(Vst::UnitInfo) == 268 && sizeof(Vst::ProgramListInfo) == 264);
} // namespace Steinberg
