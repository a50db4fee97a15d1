#pragma once

#include "core/YKeywordSet.h"

// The shared keyword sets of the framework's stored choice values. Each is one static
// object, usable from any thread and from static initialisers; the comment names its readers.
struct YKeywordSets
{
    static const YKeywordSet<2>& SmoothingType(); // envelope model, key "SmoothingType"
    static const YKeywordSet<2>& TriggerSource(); // modulator settings, key "Trigger"
    static const YKeywordSet<2>& CurveDomain(); // curve parameter settings, key "Domain"
    static const YKeywordSet<2>& GeneratorMode(); // signal generator settings, key "Mode"
    static const YKeywordSet<3>& ColorizeAlgorithm(); // bitmap colourising, key "ColorizeAlgorithm"; textured style
    static const YKeywordSet<3>& Smoothness(); // modulator settings, key "Smoothness"
    static const YKeywordSet<3>& TVOBy(); // module slot settings, key "TVOBy"
    static const YKeywordSet<3>& PitchDetectionMode(); // tuner settings, key "PitchDetectionMode"; a list parameter
    static const YKeywordSet<3>& HarmonicsDetectionMode(); // harmonics generator settings, key "DetectionMode"; a list parameter
    static const YKeywordSet<3>& FontLayout(); // font layout of a custom editor element, key "fontlayout"
    static const YKeywordSet<3>& HorizontalAlign(); // mark-up text, key "align"; GUI description value type
    static const YKeywordSet<3>& VerticalAlign(); // mark-up text, key "valign"; GUI description value type
    static const YKeywordSet<3>& CheckState(); // GUI description value type
    static const YKeywordSet<4>& FollowerMode(); // modulator settings, key "FollowerMode"
    static const YKeywordSet<4>& TransientMode(); // modulator settings, key "TransientMode"
    static const YKeywordSet<4>& AnalyzerChannelMode(); // analyser settings, key "AnalyzerChannelMode"
    static const YKeywordSet<9>& WindowType(); // analyser settings, key "WindowType"
    static const YKeywordSet<4>& Inversion(); // textured style
    static const YKeywordSet<4>& CaptionType(); // control properties, key "captiontype"; GUI description value type
    static const YKeywordSet<5>& MultiParameterMode(); // multiparameter settings, key "Mode"
    static const YKeywordSet<5>& ModulatorMode(); // modulator settings, key "Mode"
    static const YKeywordSet<5>& ModulationOp(); // parameter modulation settings, keys "op" + slot
    static const YKeywordSet<5>& TextureFill(); // textured style, keys "fill", "hfill", "vfill"
    static const YKeywordSet<5>& StandardBitmap(); // item content, key "bitmap"; mark-up text; GUI description value type
    static const YKeywordSet<5>& MarkupColor(); // mark-up text colours; GUI description value type
    static const YKeywordSet<5>& ModalValue(); // button control, key "modalvalue"; GUI description value type
    static const YKeywordSet<6>& ReleaseTimeMode(); // modulator settings, key "ReleaseTimeMode"
    static const YKeywordSet<7>& NoteAction(); // modulator settings, keys "ActionOn" and "ActionOff"
    static const YKeywordSet<7>& Priority(); // a list parameter
    static const YKeywordSet<8>& CrossoverMode(); // multiband settings, key "CrossoverMode"
    static const YKeywordSet<14>& CrossoverType(); // multiband settings, key "CrossoverType"
    static const YKeywordSet<8>& FontStyle(); // font styles: item content and control properties, key "font"; file selector tree; textured style, key "captionfont"
    static const YKeywordSet<8>& Orientation(); // textured style
    static const YKeywordSet<8>& FollowerSpeed(); // level follower settings, keys "AttackMode" and "ReleaseMode"; dynamics modules
    static const YKeywordSet<8>& LayoutTarget(); // layouts, key "target"
    static const YKeywordSet<8>& ADSRTempoSync(); // envelope generator settings, key "ADSRTempoSync"
    static const YKeywordSet<25>& TempoSync(); // envelope generator settings, key "TempoSync" (tremolo note values)
    static const YKeywordSet<11>& NoteControllerMode(); // note controller settings, key "Mode"
    static const YKeywordSet<11>& ShapeStyle(); // textured style
    static const YKeywordSet<11>& Placement(); // item content, key "alignment"; control properties, key "layoutplacement" (index: horizontal 0 centre, 1 left, 2 right, plus 4 times vertical 0 centre, 1 top, 2 bottom; "yyy" and "xxx" fill 3 and 7)
    // GUI description vocabulary: value types, control and content attributes, mark-up, style
    static const YKeywordSet<138>& StandardIcon(); // "icon" of contents, list items and mark-up images; the style's icon number
    static const YKeywordSet<16>& CursorShape(); // cursor kinds of the style and the window system; 14 and 15 unnamed
    static const YKeywordSet<142>& Language(); // "language" values
    static const YKeywordSet<241>& Country(); // "country" values
    static const YKeywordSet<25>& ControlLook(); // "controltype": a control's look, which picks its style element
};
