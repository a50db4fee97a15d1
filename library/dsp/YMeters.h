#pragma once

#include "core/YEventSubscriber.h"
#include "core/YRelaxed.h"
#include "data/YDataNode.h"
#include "dsp/YGuideLineLayer.h"
#include "dsp/YMeterScales.h"
#include "dsp/YTimeCursorLayer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class YControlInterface;
class YGraphLayerOwner;
class YLevelSource;
class YLock;
class YMeterControls;
class YMeterDisplay;
class YMeterSettings;
class YPitchDetector;
struct YStoreContext;

// The measuring hub behind live displays: it owns the level sources that the audio thread
// feeds, the meter displays and the time-graph layers over them, and answers before each
// feed whether a display is on screen or a layer must be computed. It keeps the time
// graph's settings (time step, mode, four guides) and stores them with its items'.
// Set-up (channels and rate), reset and the periodic update run off the audio thread;
// the two questions only read flags, so a stale answer feeds or skips one block.
class YMeters : public YEventSubscriber
{
public:
    // Sources receive the fed values in pieces of at most this many samples.
    static constexpr int32_t FeedPieceLength = 64;
    // DisplayFlags bits.
    enum DisplayFlag : uint8_t
    {
        HorizontalBars = 0x01,
        TotalValueButton = 0x02,
        ChannelValueLabels = 0x04,
        ValueUnits = 0x08
    };
    // OptionalKeys bits.
    enum OptionalKey : uint8_t
    {
        StoreDetectSecondsPerPixel = 0x01,
        StoreTempoSyncValue = 0x02
    };
    // StoredItems bit: "Mode" is stored.
    static constexpr uint8_t StoreMode = 0x08;

    YMeters();
    ~YMeters() override;
    YMeters(const YMeters&) = delete;
    YMeters& operator=(const YMeters&) = delete;

    // The meters own what they are given; each gets these meters as its owner.
    YLevelSource& AddSource(std::unique_ptr<YLevelSource> source);
    // Also gives the display the channel count and rate and, while a meter panel is
    // attached, builds its control there.
    YMeterDisplay& AddMeter(std::unique_ptr<YMeterDisplay> display);
    YMeterSettings& AddTimeGraphLayer(std::unique_ptr<YMeterSettings> layer);
    // A line the owner keeps (not owned), such as a level setting's marker; it must
    // outlive the meters' time graph.
    void AddTimeGraphMarker(YGraphLayer& marker) { markers.push_back(&marker); }
    int32_t GetSourceCount() const { return int32_t(sources.size()); }
    int32_t GetDisplayCount() const { return int32_t(displays.size()); }
    YMeterDisplay& GetDisplay(int32_t index) const { return *displays[size_t(index)]; }

    // The GUI: the meter panel that takes the displays' controls (built now for every
    // display registered), and the controls that build them. Both must stay until
    // DetachPanel.
    void AttachPanel(YControlInterface& panel, YMeterControls& controls);
    // The window with the view and panel goes: every link into it is cleared and the
    // displays forget their controls.
    void DetachPanel();
    YControlInterface* GetMeterPanel() const { return meterPanel; }
    YMeterControls* GetControls() const { return controls; }

    // Configure: at most MaxChannels channels (the first shown kept within the count),
    // then the rate.
    void SetChannels(int32_t channels, double rate);
    // The time-graph step from SecondsPerPixel (at least 1 sample); from a rate of 1 on,
    // every source, display and layer takes ChannelCount channels at the rate (the sources
    // with their blocks sized); then the pitch detector and a repaint.
    void SetSampleRate(double rate);
    // Every source and display back to rest, under Lock when one is set; then a repaint.
    void Reset();
    // Shows the time graph in a graph editor: the layers' curves, the markers, the four
    // guide lines and the write cursor, in this order.
    void AttachTimeGraph(YGraphLayerOwner& editor);
    // The periodic refresh: while a rate is set, the view's visibility is taken again;
    // while the meters are active, enabled and visible, the displays update their views
    // when no view shows the time graph, and the layers when no view shows the meters;
    // then a repaint.
    void Update();

    bool IsTimeGraphItemShown(const YMeterSettings& display) const;
    // With ProcessHiddenGraphs every layer counts while the meters are visible; otherwise
    // a layer is computed while it is shown and visible and no view shows the meters.
    bool IsTimeGraphItemProcessed(const YMeterSettings& layer) const;

    // Saves or loads the settings: while inactive the kept node passes through unchanged;
    // otherwise the keys, the guides and a subitem per display ("M") and layer ("T").
    void Store(YStoreContext& context);
    // The subitem name of an item: its name without white space or anything that is not
    // an ASCII letter or digit, followed by the suffix.
    static YString GetItemKey(const YString& name, char suffix);

    // Configures the pitch detector (when one exists and its key is enabled) for the
    // rate: a fixed analysis, a frame of 4096 samples at 48 kHz taken to the nearest power
    // of two.
    void SetupPitchDetector();
    // The frame of the detector at a rate (4096 at 48 kHz, to the nearest power of two,
    // a tie taking the lower).
    static int32_t GetPitchFrameSize(double rate);

    // The time-graph mode flag may be shared with another object; null: the own one.
    void ShareMode(YRelaxed<bool>* flag) { mode = flag ? flag : &Mode; }
    bool IsTimeGraphMode() const { return *mode; }

    // Set while an editor uses the meters; nothing is fed or updated without it.
    YRelaxed<bool> Active = false;
    YRelaxed<bool> Enabled = true;
    // The view that shows the meters or the time graph (not owned; the audio side asks
    // whether one is set), and whether it is on screen (taken by Update while a view and
    // controls are attached).
    YRelaxed<YControlInterface*> View = nullptr;
    YRelaxed<bool> ViewVisible = true;
    // Repainted after every update, reset and rate change (not owned).
    std::array<YControlInterface*, 2> RepaintTargets{};
    // The control whose window style colours the time-graph curves (not owned).
    YControlInterface* StyleControl = nullptr;
    // false: the view shows the meter displays; true: the time graph.
    YRelaxed<bool> Mode = false;
    YRelaxed<bool> ProcessHiddenGraphs = false;
    YLock* Lock = nullptr;
    double SampleRate = 0;
    int32_t ChannelCount = 2;
    int32_t FirstChannel = 0;
    int32_t MaxChannels = 8;
    double SecondsPerPixel = 0.005;
    bool DetectSecondsPerPixel = false;
    int32_t TempoSyncValue = 0;
    // Samples that make one time-graph column; at least 1 once a rate is known.
    int32_t SamplesPerPixel = 0;
    // While set, a source keeps its history in place and reports its write offset here.
    YRelaxed<bool> TimeGraphStatic = true;
    bool StoreTimeGraphStatic = true;
    YRelaxed<int32_t> StaticWritePosition = 0;
    // Lowest level of the time graph in decibels.
    int32_t TimeGraphFloor = -40;
    // The guide values (keys "Guide0" to "Guide3") and their lines.
    std::array<double, 4> Guides{1.0, 1.0, 1.0, 1.0};
    YMeterGuideLayers GuideLayers{Guides};
    YTimeCursorLayer TimeCursor;
    std::array<YMeterScales, 2> Scales;
    // Optional, set by the owner.
    std::unique_ptr<YPitchDetector> PitchDetector;
    // Settings loaded while inactive, kept verbatim.
    YDataNode KeptSettings;
    bool SettingsPending = false;
    // The layout of the displays' panels (DisplayFlag bits, font numbers, widths).
    uint8_t DisplayFlags = TotalValueButton;
    int32_t NameFont = 1;
    int32_t ValueFont = 0;
    int32_t ValueWidth = 40;
    int32_t NameWidth = 80;
    uint8_t OptionalKeys = 0;
    uint8_t StoredItems = 0x1F;

private:
    void InvalidateTargets();
    void StoreGuides(YStoreContext& context);
    void StoreItem(YStoreContext& context, YMeterSettings& item, char suffix, bool isLayer);

    YControlInterface* meterPanel = nullptr;
    YMeterControls* controls = nullptr;
    YRelaxed<bool>* mode = &Mode;
    std::vector<std::unique_ptr<YLevelSource>> sources;
    std::vector<std::unique_ptr<YMeterDisplay>> displays;
    std::vector<std::unique_ptr<YMeterSettings>> layers;
    std::vector<YGraphLayer*> markers;
};
