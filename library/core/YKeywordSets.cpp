#include "core/YKeywordSets.h"

namespace
{
constexpr const char* SmoothingTypeNames[] = {"Mode 1", "Mode 2"};
constinit const YKeywordSet<2> g_SmoothingType(SmoothingTypeNames);
constexpr const char* TriggerSourceNames[] = {"MIDI", "Audio"};
constinit const YKeywordSet<2> g_TriggerSource(TriggerSourceNames);
constexpr const char* CurveDomainNames[] = {"Off", "Linear frequency"};
constinit const YKeywordSet<2> g_CurveDomain(CurveDomainNames);
constexpr const char* GeneratorModeNames[] = {"Normal", "Harmonics"};
constinit const YKeywordSet<2> g_GeneratorMode(GeneratorModeNames);
constexpr const char* ColorizeAlgorithmNames[] = {"Full brightness", "Linear brightness", "Brightness only saturated"};
constinit const YKeywordSet<3> g_ColorizeAlgorithm(ColorizeAlgorithmNames);
constexpr const char* SmoothnessNames[] = {"Smooth", "Steps", "Change on MIDI note"};
constinit const YKeywordSet<3> g_Smoothness(SmoothnessNames);
constexpr const char* TVOByNames[] = {"Note-on velocity", "Constant", "Length"};
constinit const YKeywordSet<3> g_TVOBy(TVOByNames);
constexpr const char* PitchDetectionModeNames[] = {"Robust", "Spectrum", "Loudest frequency"};
constinit const YKeywordSet<3> g_PitchDetectionMode(PitchDetectionModeNames);
constexpr const char* HarmonicsDetectionModeNames[] = {"Quick", "Accurate by detection", "Accurate by pitch"};
constinit const YKeywordSet<3> g_HarmonicsDetectionMode(HarmonicsDetectionModeNames);
constexpr const char* FontLayoutNames[] = {"Left", "Center", "Right"};
constinit const YKeywordSet<3> g_FontLayout(FontLayoutNames);
constexpr const char* HorizontalAlignNames[] = {"Left", "Center", "Right"};
constinit const YKeywordSet<3> g_HorizontalAlign(HorizontalAlignNames);
constexpr const char* VerticalAlignNames[] = {"Top", "Center", "Bottom"};
constinit const YKeywordSet<3> g_VerticalAlign(VerticalAlignNames);
constexpr const char* CheckStateNames[] = {"off", "on", "grayed"};
constinit const YKeywordSet<3> g_CheckState(CheckStateNames);
constexpr const char* FollowerModeNames[] = {"Linear", "Squared", "Logarithmic", "Direct"};
constinit const YKeywordSet<4> g_FollowerMode(FollowerModeNames);
constexpr const char* TransientModeNames[] = {"Enhanced", "Basic", "Enhanced (attack only)", "Basic (attack only)"};
constinit const YKeywordSet<4> g_TransientMode(TransientModeNames);
constexpr const char* AnalyzerChannelModeNames[] = {"Left", "Right", "Mix", "Left and right"};
constinit const YKeywordSet<4> g_AnalyzerChannelMode(AnalyzerChannelModeNames);
constexpr const char* WindowTypeNames[] = {"Rectangular", "Hamming", "Hann",     "Blackman", "Cosine",
                                           "Lanczos",     "Bartlett", "Gauss", "Kaiser"};
constinit const YKeywordSet<9> g_WindowType(WindowTypeNames);
constexpr const char* InversionNames[] = {"Not inverted", "Inverted", "By the parent", "Automatic"};
constinit const YKeywordSet<4> g_Inversion(InversionNames);
constexpr const char* CaptionTypeNames[] = {"none", "small", "normal", "large"};
constinit const YKeywordSet<4> g_CaptionType(CaptionTypeNames);
constexpr const char* MultiParameterModeNames[] = {"Normal", "Switch", "Trigger", "Banks", "Meter"};
constinit const YKeywordSet<5> g_MultiParameterMode(MultiParameterModeNames);
constexpr const char* ModulatorModeNames[] = {"Normal", "Envelope", "MIDI Envelope", "Random", "Pitch"};
constinit const YKeywordSet<5> g_ModulatorMode(ModulatorModeNames);
constexpr const char* ModulationOpNames[] = {"Mul", "Add", "Sub", "Max", "Min"};
constinit const YKeywordSet<5> g_ModulationOp(ModulationOpNames);
constexpr const char* TextureFillNames[] = {"Stretch", "HPattern", "VPattern", "Pattern", "Disabled"};
constinit const YKeywordSet<5> g_TextureFill(TextureFillNames);
constexpr const char* StandardBitmapNames[] = {"yes", "no", "notice", "question", "exclamation"};
constinit const YKeywordSet<5> g_StandardBitmap(StandardBitmapNames);
constexpr const char* MarkupColorNames[] = {"text", "shape", "red", "green", "blue"};
constinit const YKeywordSet<5> g_MarkupColor(MarkupColorNames);
constexpr const char* ModalValueNames[] = {"none", "ok", "cancel", "yes", "no"};
constinit const YKeywordSet<5> g_ModalValue(ModalValueNames);
constexpr const char* ReleaseTimeModeNames[] = {"Manual", "Automatic", "Automatic fast", "Linear 1", "Linear 2", "Opto"};
constinit const YKeywordSet<6> g_ReleaseTimeMode(ReleaseTimeModeNames);
constexpr const char* NoteActionNames[] = {"Start single", "Start", "Start forced", "Start legato", "Stop single", "Stop", "Ignore"};
constinit const YKeywordSet<7> g_NoteAction(NoteActionNames);
constexpr const char* PriorityNames[] = {"Idle", "Lowest", "Low", "Normal", "High", "Highest", "Critical"};
constinit const YKeywordSet<7> g_Priority(PriorityNames);
constexpr const char* CrossoverModeNames[] = {"6dB/oct A", "6dB/oct B", "12dB/oct", "24dB/oct", "48dB/oct", "72dB/oct", "96dB/oct", "120dB/oct"};
constinit const YKeywordSet<8> g_CrossoverMode(CrossoverModeNames);
constexpr const char* CrossoverTypeNames[] = {"Analog", "Analog LP", "Linear-phase", "Hybrid", "Level", "Panorama", "Mid/Side", "Parallel", "Spectrum", "Tonal/Transient", "Serial", "Reserved 2", "Reserved 3", "Reserved 4"};
constinit const YKeywordSet<14> g_CrossoverType(CrossoverTypeNames);
constexpr const char* FontStyleNames[] = {"normal", "bold", "italic", "small", "large1", "large2", "large3", "large4"};
constinit const YKeywordSet<8> g_FontStyle(FontStyleNames);
constexpr const char* OrientationNames[] = {"Vertical", "Vertical inverted", "Vertical double", "Vertical double inverted", "Horizontal", "Horizontal inverted", "Horizontal double", "Horizontal double inverted"};
constinit const YKeywordSet<8> g_Orientation(OrientationNames);
constexpr const char* FollowerSpeedNames[] = {"Slowest", "Slow", "Medium", "Fast", "Fastest", "Extreme", "Custom", "Custom (logarithmic)"};
constinit const YKeywordSet<8> g_FollowerSpeed(FollowerSpeedNames);
constexpr const char* LayoutTargetNames[] = {"corner0", "corner1", "corner2", "corner3", "left", "top", "right", "bottom"};
constinit const YKeywordSet<8> g_LayoutTarget(LayoutTargetNames);
constexpr const char* ADSRTempoSyncNames[] = {"Off", "Straight", "Straight & Triplets (4)", "Straight & Triplets (8)", "Straight & Triplets (16)", "1/16", "1/8", "1/4"};
constinit const YKeywordSet<8> g_ADSRTempoSync(ADSRTempoSyncNames);
constexpr const char* TempoSyncNames[] = {"Off", "32", "32 T", "16", "16 T", "8", "8 T", "4", "4 T", "2", "2 T", "1", "1 T", "1/2", "1/2 T", "1/4", "1/4 T", "1/8", "1/8 T", "1/16", "1/16 T", "1/32", "1/32 T", "1/64", "1/64 T"};
constinit const YKeywordSet<25> g_TempoSync(TempoSyncNames);
constexpr const char* NoteControllerModeNames[] = {"Key", "Key (in octave)", "Linear", "Logarithmic", "On/Off", "On/Off (all octaves)", "Switch", "Switch (all octaves)", "Velocity", "Velocity (on)", "Velocity (off)"};
constinit const YKeywordSet<11> g_NoteControllerMode(NoteControllerModeNames);
constexpr const char* ShapeStyleNames[] = {"Normal", "Round", "Round exterior", "Round left line", "Round right line", "Round left & right line", "Round top line", "Round bottom line", "Round top & bottom line", "Triangle", "Triangle exterior"};
constinit const YKeywordSet<11> g_ShapeStyle(ShapeStyleNames);
constexpr const char* PlacementNames[] = {"center,center", "left,center", "right,center", "yyy", "center,top", "left,top", "right,top", "xxx", "center,bottom", "left,bottom", "right,bottom"};
constinit const YKeywordSet<11> g_Placement(PlacementNames);
}

const YKeywordSet<2>& YKeywordSets::SmoothingType() { return g_SmoothingType; }
const YKeywordSet<2>& YKeywordSets::TriggerSource() { return g_TriggerSource; }
const YKeywordSet<2>& YKeywordSets::CurveDomain() { return g_CurveDomain; }
const YKeywordSet<2>& YKeywordSets::GeneratorMode() { return g_GeneratorMode; }
const YKeywordSet<3>& YKeywordSets::ColorizeAlgorithm() { return g_ColorizeAlgorithm; }
const YKeywordSet<3>& YKeywordSets::Smoothness() { return g_Smoothness; }
const YKeywordSet<3>& YKeywordSets::TVOBy() { return g_TVOBy; }
const YKeywordSet<3>& YKeywordSets::PitchDetectionMode() { return g_PitchDetectionMode; }
const YKeywordSet<3>& YKeywordSets::HarmonicsDetectionMode() { return g_HarmonicsDetectionMode; }
const YKeywordSet<3>& YKeywordSets::FontLayout() { return g_FontLayout; }
const YKeywordSet<3>& YKeywordSets::HorizontalAlign() { return g_HorizontalAlign; }
const YKeywordSet<3>& YKeywordSets::VerticalAlign() { return g_VerticalAlign; }
const YKeywordSet<3>& YKeywordSets::CheckState() { return g_CheckState; }
const YKeywordSet<4>& YKeywordSets::FollowerMode() { return g_FollowerMode; }
const YKeywordSet<4>& YKeywordSets::TransientMode() { return g_TransientMode; }
const YKeywordSet<4>& YKeywordSets::AnalyzerChannelMode() { return g_AnalyzerChannelMode; }
const YKeywordSet<9>& YKeywordSets::WindowType() { return g_WindowType; }
const YKeywordSet<4>& YKeywordSets::Inversion() { return g_Inversion; }
const YKeywordSet<4>& YKeywordSets::CaptionType() { return g_CaptionType; }
const YKeywordSet<5>& YKeywordSets::MultiParameterMode() { return g_MultiParameterMode; }
const YKeywordSet<5>& YKeywordSets::ModulatorMode() { return g_ModulatorMode; }
const YKeywordSet<5>& YKeywordSets::ModulationOp() { return g_ModulationOp; }
const YKeywordSet<5>& YKeywordSets::TextureFill() { return g_TextureFill; }
const YKeywordSet<5>& YKeywordSets::StandardBitmap() { return g_StandardBitmap; }
const YKeywordSet<5>& YKeywordSets::MarkupColor() { return g_MarkupColor; }
const YKeywordSet<5>& YKeywordSets::ModalValue() { return g_ModalValue; }
const YKeywordSet<6>& YKeywordSets::ReleaseTimeMode() { return g_ReleaseTimeMode; }
const YKeywordSet<7>& YKeywordSets::NoteAction() { return g_NoteAction; }
const YKeywordSet<7>& YKeywordSets::Priority() { return g_Priority; }
const YKeywordSet<8>& YKeywordSets::CrossoverMode() { return g_CrossoverMode; }
const YKeywordSet<14>& YKeywordSets::CrossoverType() { return g_CrossoverType; }
const YKeywordSet<8>& YKeywordSets::FontStyle() { return g_FontStyle; }
const YKeywordSet<8>& YKeywordSets::Orientation() { return g_Orientation; }
const YKeywordSet<8>& YKeywordSets::FollowerSpeed() { return g_FollowerSpeed; }
const YKeywordSet<8>& YKeywordSets::LayoutTarget() { return g_LayoutTarget; }
const YKeywordSet<8>& YKeywordSets::ADSRTempoSync() { return g_ADSRTempoSync; }
const YKeywordSet<25>& YKeywordSets::TempoSync() { return g_TempoSync; }
const YKeywordSet<11>& YKeywordSets::NoteControllerMode() { return g_NoteControllerMode; }
const YKeywordSet<11>& YKeywordSets::ShapeStyle() { return g_ShapeStyle; }
const YKeywordSet<11>& YKeywordSets::Placement() { return g_Placement; }
