/*
 * Keeps the fixed name lists for modes, alignments, GUI words, languages and countries, and turns
 * a stored name into its index and back. Each list is paired with one shared YKeywordSet, which
 * callers reach through a YKeywordSets method that only returns a reference. The first IndexOf on
 * a set builds its hash table under std::call_once; lookups then walk a chain and compare whole
 * names, while GetName reads the list without needing the table. A name's position is its index,
 * so inserting, removing or reordering entries changes what existing indexes mean.
 */
#include "core/YKeywordSets.h"

namespace
{
// The array length must equal the template argument of the set that takes it, because the
// constructor accepts a reference to exactly N names. A name added without changing the count
// there and in the accessor's return type does not compile. The set keeps only a pointer to the
// array, so the array needs static lifetime.
constexpr const char* SmoothingTypeNames[] = {"Mode 1", "Mode 2"};
// With two names no chain can exceed two, so Build settles on a prefix of one character. Both
// names start with 'm': 1 xor 109 * 5 is 544, which is even, so both have home slot 0. "Mode 1"
// takes it, "Mode 2" goes to free slot 1 and is linked behind slot 0, so finding "Mode 2" compares
// two names.
constinit const YKeywordSet<2> g_SmoothingType(SmoothingTypeNames);
constexpr const char* TriggerSourceNames[] = {"MIDI", "Audio"};
// constinit rejects a set that would need run-time initialization, so static objects elsewhere can
// use it while they are being built. The object is const, yet its table members are mutable and
// are filled by the first lookup.
constinit const YKeywordSet<2> g_TriggerSource(TriggerSourceNames);
constexpr const char* CurveDomainNames[] = {"Off", "Linear frequency"};
constinit const YKeywordSet<2> g_CurveDomain(CurveDomainNames);
constexpr const char* GeneratorModeNames[] = {"Normal", "Harmonics"};
// A chain may run backwards through the slots. 'n' gives 551 and 'h' gives 521, both odd, so both
// names want slot 1; "Harmonics" ends up in slot 0 as the successor of slot 1.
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
// The words and their order match the font layout list, but this is a separate set with its own
// table. A change to one list does not reach the other.
constinit const YKeywordSet<3> g_HorizontalAlign(HorizontalAlignNames);
constexpr const char* VerticalAlignNames[] = {"Top", "Center", "Bottom"};
constinit const YKeywordSet<3> g_VerticalAlign(VerticalAlignNames);
constexpr const char* CheckStateNames[] = {"off", "on", "grayed"};
constinit const YKeywordSet<3> g_CheckState(CheckStateNames);
constexpr const char* FollowerModeNames[] = {"Linear", "Squared", "Logarithmic", "Direct"};
constinit const YKeywordSet<4> g_FollowerMode(FollowerModeNames);
constexpr const char* TransientModeNames[] = {"Enhanced", "Basic", "Enhanced (attack only)", "Basic (attack only)"};
// Adding 2 to the index of "Enhanced" or "Basic" gives its "(attack only)" form: 0 becomes 2 and 1
// becomes 3.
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
// In a set of five, a prefix of one character never gives chains of two or less. The first
// character code is multiplied by 5, so after the xor with 1 the remainder by 5 is 4 for an odd
// code and 1 for an even one. Five names in two slots leave a chain of at least three, and Build
// goes on to longer prefixes.
constinit const YKeywordSet<5> g_MultiParameterMode(MultiParameterModeNames);
constexpr const char* ModulatorModeNames[] = {"Normal", "Envelope", "MIDI Envelope", "Random", "Pitch"};
constinit const YKeywordSet<5> g_ModulatorMode(ModulatorModeNames);
constexpr const char* ModulationOpNames[] = {"Mul", "Add", "Sub", "Max", "Min"};
// All five first letters have odd codes and share slot 4, a cost of 4 empty slots * 5 = 20. Two
// characters give the home slots 3, 1, 3, 2, 1 in list order, so the longest chain is two and the
// prefix length becomes 2. "Sub" hashes to 128, starts at slot 3, meets "Mul" there and is found
// in slot 0.
constinit const YKeywordSet<5> g_ModulationOp(ModulationOpNames);
constexpr const char* TextureFillNames[] = {"Stretch", "HPattern", "VPattern", "Pattern", "Disabled"};
constinit const YKeywordSet<5> g_TextureFill(TextureFillNames);
constexpr const char* StandardBitmapNames[] = {"yes", "no", "notice", "question", "exclamation"};
constinit const YKeywordSet<5> g_StandardBitmap(StandardBitmapNames);
constexpr const char* MarkupColorNames[] = {"text", "shape", "red", "green", "blue"};
constinit const YKeywordSet<5> g_MarkupColor(MarkupColorNames);
constexpr const char* ModalValueNames[] = {"none", "ok", "cancel", "yes", "no"};
// "yes" and "no" are 3 and 4 here but 0 and 1 in the standard bitmap list, so an index has a
// meaning only together with its own set.
constinit const YKeywordSet<5> g_ModalValue(ModalValueNames);
constexpr const char* ReleaseTimeModeNames[] = {"Manual", "Automatic", "Automatic fast", "Linear 1", "Linear 2", "Opto"};
constinit const YKeywordSet<6> g_ReleaseTimeMode(ReleaseTimeModeNames);
constexpr const char* NoteActionNames[] = {"Start single", "Start", "Start forced", "Start legato", "Stop single", "Stop", "Ignore"};
// "Start single", "Start forced" and "Start legato" agree in their first six characters. Up to
// that prefix length they share one chain of at least three, so only a prefix of seven or more can
// meet the limit of two.
constinit const YKeywordSet<7> g_NoteAction(NoteActionNames);
constexpr const char* PriorityNames[] = {"Idle", "Lowest", "Low", "Normal", "High", "Highest", "Critical"};
constinit const YKeywordSet<7> g_Priority(PriorityNames);
constexpr const char* CrossoverModeNames[] = {"6dB/oct A", "6dB/oct B", "12dB/oct", "24dB/oct", "48dB/oct", "72dB/oct", "96dB/oct", "120dB/oct"};
// This set uses Build's fallback, as every prefix leaves a chain of three or more. One character
// sends "12dB/oct", "96dB/oct" and "120dB/oct" to slot 4 at a cost of 3 empty slots * 3 = 9, and
// no longer prefix is cheaper, so the length stays 1. Since late names are linked directly behind
// the home slot, that chain is searched in the order 12, 120, 96.
constinit const YKeywordSet<8> g_CrossoverMode(CrossoverModeNames);
constexpr const char* CrossoverTypeNames[] = {"Analog", "Analog LP", "Linear-phase", "Hybrid", "Level", "Panorama", "Mid/Side", "Parallel", "Spectrum", "Tonal/Transient", "Serial", "Reserved 2", "Reserved 3", "Reserved 4"};
// The "Reserved" entries occupy indexes 11 to 13 and are ordinary names to the lookup:
// IndexOf("Reserved 2") returns 11, not -1.
constinit const YKeywordSet<14> g_CrossoverType(CrossoverTypeNames);
constexpr const char* FontStyleNames[] = {"normal", "bold", "italic", "small", "large1", "large2", "large3", "large4"};
constinit const YKeywordSet<8> g_FontStyle(FontStyleNames);
constexpr const char* OrientationNames[] = {"Vertical", "Vertical inverted", "Vertical double", "Vertical double inverted", "Horizontal", "Horizontal inverted", "Horizontal double", "Horizontal double inverted"};
// The index is a sum of independent parts: 1 for inverted, 2 for double, 4 for horizontal.
// "Horizontal double inverted" is 4 + 2 + 1 = 7. A new entry in the middle would break this
// pattern.
constinit const YKeywordSet<8> g_Orientation(OrientationNames);
constexpr const char* FollowerSpeedNames[] = {"Slowest", "Slow", "Medium", "Fast", "Fastest", "Extreme", "Custom", "Custom (logarithmic)"};
constinit const YKeywordSet<8> g_FollowerSpeed(FollowerSpeedNames);
constexpr const char* LayoutTargetNames[] = {"corner0", "corner1", "corner2", "corner3", "left", "top", "right", "bottom"};
constinit const YKeywordSet<8> g_LayoutTarget(LayoutTargetNames);
constexpr const char* ADSRTempoSyncNames[] = {"Off", "Straight", "Straight & Triplets (4)", "Straight & Triplets (8)", "Straight & Triplets (16)", "1/16", "1/8", "1/4"};
// The note lengths run in the opposite direction to the tempo sync list: "1/16" is 5 and "1/4" is
// 7 here, against 19 and 15 there. Convert between the two by name, not by index.
constinit const YKeywordSet<8> g_ADSRTempoSync(ADSRTempoSyncNames);
constexpr const char* TempoSyncNames[] = {"Off", "32", "32 T", "16", "16 T", "8", "8 T", "4", "4 T", "2", "2 T", "1", "1 T", "1/2", "1/2 T", "1/4", "1/4 T", "1/8", "1/8 T", "1/16", "1/16 T", "1/32", "1/32 T", "1/64", "1/64 T"};
// After "Off" at 0 the entries come in pairs, the plain name at an odd index and its " T" form at
// the next even one: "1/4" is 15 and "1/4 T" is 16. New lengths have to be added as pairs to keep
// this.
constinit const YKeywordSet<25> g_TempoSync(TempoSyncNames);
constexpr const char* NoteControllerModeNames[] = {"Key", "Key (in octave)", "Linear", "Logarithmic", "On/Off", "On/Off (all octaves)", "Switch", "Switch (all octaves)", "Velocity", "Velocity (on)", "Velocity (off)"};
constinit const YKeywordSet<11> g_NoteControllerMode(NoteControllerModeNames);
constexpr const char* ShapeStyleNames[] = {"Normal", "Round", "Round exterior", "Round left line", "Round right line", "Round left & right line", "Round top line", "Round bottom line", "Round top & bottom line", "Triangle", "Triangle exterior"};
// Eight of the eleven names begin with "Round", so prefixes of up to five characters put all eight
// into one chain.
constinit const YKeywordSet<11> g_ShapeStyle(ShapeStyleNames);
constexpr const char* PlacementNames[] = {"center,center", "left,center", "right,center", "yyy", "center,top", "left,top", "right,top", "xxx", "center,bottom", "left,bottom", "right,bottom"};
// The index is the horizontal part (center 0, left 1, right 2) plus the vertical part (center 0,
// top 4, bottom 8), so "right,bottom" is 2 + 8 = 10. "yyy" and "xxx" fill the positions 3 and 7
// that no pair produces; without them the later names would move down. Both can still be looked
// up.
constinit const YKeywordSet<11> g_Placement(PlacementNames);
// GUI description vocabulary
constexpr const char* StandardIconNames[] = {"left", "right", "up", "down", "leftthin", "rightthin", "upthin", "downthin", "righttriangle", "lefttriangle", "uptriangle", "downtriangle", "add", "delete", "duplicate", "report", "list", "eye", "rotate-left", "rotate-right", "reorder", "sort", "sortdown", "minus", "mul", "div", "close", "maximize", "unmaximize", "minimize", "help", "collapse", "collapseh", "fullscreen", "showpopup", "load", "save", "saveas", "download", "upload", "export", "import", "directory", "directoryup", "drive", "ok", "cancel", "enable", "pencil", "selector", "eraser", "hand", "aim", "arrow", "undo", "redo", "snaphorizontal", "snapvertical", "grid", "fadeout", "fadein", "lock", "unlock", "clipboardcopy", "clipboardpaste", "play", "mute", "pause", "record", "start", "stop", "repeat", "rewindleft", "rewindright", "nextsong", "prevsong", "input", "sidechain", "output", "invertphase", "panic", "sound", "zoomin", "zoomout", "zoomdefault", "parallel", "serial", "swap", "feedback", "bullet1", "bullet2", "bullet3", "checkboxoff", "checkboxon", "checkboxgrayed", "www", "mail", "message", "phone", "video", "audio", "midi", "facebook", "twitter", "youtube", "thumbup", "thumbdown", "starfull", "starempty", "heartfull", "heartempty", "presets", "randomize", "process", "settings", "menu", "reset", "meters", "metervu", "analyse", "normalize", "search", "dragndrop", "keyboard", "tap", "eq", "graph", "clock", "layout", "morphing", "network", "link", "bypass", "user", "signal", "pin", "bell", "stepsequencer"};
// The arrow groups do not share one order: "left" and "right" are 0 and 1, but "righttriangle"
// comes before "lefttriangle" at 8 and 9. Go through the names rather than adding an offset.
constinit const YKeywordSet<138> g_StandardIcon(StandardIconNames);
// Shapes 14 and 15 have no name: they take slots but no name looks them up.
constexpr const char* CursorShapeNames[] = {"arrow", "wait", "cross", "ibeam", "link", "no", "pen", "eraser", "selection", "move", "size", "arrowud", "arrowlr", "hollow", "", ""};
// An empty name hashes to 1 whatever the prefix length, so both unnamed shapes have home slot 1.
// "arrow", "arrowud" and "arrowlr" share five characters and stay in one chain until the prefix
// reaches six.
constinit const YKeywordSet<16> g_CursorShape(CursorShapeNames);
constexpr const char* LanguageNames[] = {"Default", "C", "Abkhazian", "Afan", "Afar", "Afrikaans", "Albanian", "Amharic", "Arabic", "Armenian", "Assamese", "Aymara", "Azerbaijani", "Bashkir", "Basque", "Bengali", "Bhutani", "Bihari", "Bislama", "Breton", "Bulgarian", "Burmese", "Byelorussian", "Cambodian", "Catalan", "Chinese", "Corsican", "Croatian", "Czech", "Danish", "Dutch", "English", "Esperanto", "Estonian", "Faroese", "Fiji", "Finnish", "French", "Frisian", "Gaelic", "Galician", "Georgian", "German", "Greek", "Greenlandic", "Guarani", "Gujarati", "Hausa", "Hebrew", "Hindi", "Hungarian", "Icelandic", "Indonesian", "Interlingua", "Interlingue", "Inuktitut", "Inupiak", "Irish", "Italian", "Japanese", "Javanese", "Kannada", "Kashmiri", "Kazakh", "Kinyarwanda", "Kirghiz", "Korean", "Kurdish", "Kurundi", "Laothian", "Latin", "Latvian", "Lingala", "Lithuanian", "Macedonian", "Malagasy", "Malay", "Malayalam", "Maltese", "Maori", "Marathi", "Moldavian", "Mongolian", "Nauru", "Nepali", "Norwegian", "Occitan", "Oriya", "Pashto", "Persian", "Polish", "Portuguese", "Punjabi", "Quechua", "RhaetoRomance", "Romanian", "Russian", "Samoan", "Sangho", "Sanskrit", "Serbian", "SerboCroatian", "Sesotho", "Setswana", "Shona", "Sindhi", "Singhalese", "Siswati", "Slovak", "Slovenian", "Somali", "Spanish", "Sundanese", "Swahili", "Swedish", "Tagalog", "Tajik", "Tamil", "Tatar", "Telugu", "Thai", "Tibetan", "Tigrinya", "Tonga", "Tsonga", "Turkish", "Turkmen", "Twi", "Uigur", "Ukrainian", "Urdu", "Uzbek", "Vietnamese", "Volapuk", "Welsh", "Wolof", "Xhosa", "Yiddish", "Yoruba", "Zhuang", "Zulu", "Nynorsk"};
// "Nynorsk" stands last, after "Zulu", at index 141. Sorting it into the alphabetical run would
// shift every language behind its new place.
constinit const YKeywordSet<142> g_Language(LanguageNames);
constexpr const char* CountryNames[] = {"Default", "Afghanistan", "Albania", "Algeria", "AmericanSamoa", "Andorra", "Angola", "Anguilla", "Antarctica", "AntiguaAndBarbuda", "Argentina", "Armenia", "Aruba", "Australia", "Austria", "Azerbaijan", "Bahamas", "Bahrain", "Bangladesh", "Barbados", "Belarus", "Belgium", "Belize", "Benin", "Bermuda", "Bhutan", "Bolivia", "BosniaAndHerzegowina", "Botswana", "BouvetIsland", "Brazil", "BritishIndianOceanTerritory", "BruneiDarussalam", "Bulgaria", "BurkinaFaso", "Burundi", "Cambodia", "Cameroon", "Canada", "CapeVerde", "CaymanIslands", "CentralAfricanRepublic", "Chad", "Chile", "China", "ChristmasIsland", "CocosIslands", "Colombia", "Comoros", "DemocraticRepublicOfCongo", "PeoplesRepublicOfCongo", "CookIslands", "CostaRica", "IvoryCoast", "Croatia", "Cuba", "Cyprus", "CzechRepublic", "Denmark", "Djibouti", "Dominica", "DominicanRepublic", "EastTimor", "Ecuador", "Egypt", "ElSalvador", "EquatorialGuinea", "Eritrea", "Estonia", "Ethiopia", "FalklandIslands", "FaroeIslands", "Fiji", "Finland", "France", "MetropolitanFrance", "FrenchGuiana", "FrenchPolynesia", "FrenchSouthernTerritories", "Gabon", "Gambia", "Georgia", "Germany", "Ghana", "Gibraltar", "Greece", "Greenland", "Grenada", "Guadeloupe", "Guam", "Guatemala", "Guinea", "GuineaBissau", "Guyana", "Haiti", "HeardAndMcDonaldIslands", "Honduras", "HongKong", "Hungary", "Iceland", "India", "Indonesia", "Iran", "Iraq", "Ireland", "Israel", "Italy", "Jamaica", "Japan", "Jordan", "Kazakhstan", "Kenya", "Kiribati", "DemocraticRepublicOfKorea", "RepublicOfKorea", "Kuwait", "Kyrgyzstan", "Lao", "Latvia", "Lebanon", "Lesotho", "Liberia", "LibyanArabJamahiriya", "Liechtenstein", "Lithuania", "Luxembourg", "Macau", "Macedonia", "Madagascar", "Malawi", "Malaysia", "Maldives", "Mali", "Malta", "MarshallIslands", "Martinique", "Mauritania", "Mauritius", "Mayotte", "Mexico", "Micronesia", "Moldova", "Monaco", "Mongolia", "Montserrat", "Morocco", "Mozambique", "Myanmar", "Namibia", "Nauru", "Nepal", "Netherlands", "NetherlandsAntilles", "NewCaledonia", "NewZealand", "Nicaragua", "Niger", "Nigeria", "Niue", "NorfolkIsland", "NorthernMarianaIslands", "Norway", "Oman", "Pakistan", "Palau", "PalestinianTerritory", "Panama", "PapuaNewGuinea", "Paraguay", "Peru", "Philippines", "Pitcairn", "Poland", "Portugal", "PuertoRico", "Qatar", "Reunion", "Romania", "RussianFederation", "Rwanda", "SaintKittsAndNevis", "StLucia", "StVincentAndTheGrenadines", "Samoa", "SanMarino", "SaoTomeAndPrincipe", "SaudiArabia", "Senegal", "Seychelles", "SierraLeone", "Singapore", "Slovakia", "Slovenia", "SolomonIslands", "Somalia", "SouthAfrica", "SouthGeorgiaAndTheSouthSandwichIslands", "Spain", "SriLanka", "StHelena", "StPierreAndMiquelon", "Sudan", "Suriname", "SvalbardAndJanMayenIslands", "Swaziland", "Sweden", "Switzerland", "SyrianArabRepublic", "Taiwan", "Tajikistan", "Tanzania", "Thailand", "Togo", "Tokelau", "Tonga", "TrinidadAndTobago", "Tunisia", "Turkey", "Turkmenistan", "TurksAndCaicosIslands", "Tuvalu", "Uganda", "Ukraine", "UnitedArabEmirates", "UnitedKingdom", "UnitedStates", "UnitedStatesMinorOutlyingIslands", "Uruguay", "Uzbekistan", "Vanuatu", "VaticanCityState", "Venezuela", "VietNam", "BritishVirginIslands", "USVirginIslands", "WallisAndFutunaIslands", "WesternSahara", "Yemen", "Yugoslavia", "Zambia", "Zimbabwe"};
// The first lookup here may try prefixes up to the longest name, 38 characters, and hashes all 241
// names for each one tried. Concurrent first callers wait for that work, which is done once.
constinit const YKeywordSet<241> g_Country(CountryNames);
constexpr const char* ControlLookNames[] = {"empty", "nobackground", "window", "panel", "control", "display", "editor", "static", "button", "captionbutton", "checkbox", "tracker", "vtracker", "rotator", "knob", "hscrollbar", "vscrollbar", "edit", "switcher", "value", "selector", "progressbar", "tabset", "menu", "menubar"};
constinit const YKeywordSet<25> g_ControlLook(ControlLookNames);
}

// The sets cannot be copied, so a caller has to bind the result to a reference. Every call yields
// the same object, and a table built for one caller serves the others. Calling the accessor alone
// builds nothing.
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
// The return type carries the number of names, so it must change together with the list; a caller
// that spells out the type has to follow.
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
const YKeywordSet<138>& YKeywordSets::StandardIcon() { return g_StandardIcon; }
// GetCount gives 16, including the two unnamed shapes. GetName returns "" for 14 and 15, just as
// it does for an index outside the list, so an empty result does not prove that the index is out
// of range.
const YKeywordSet<16>& YKeywordSets::CursorShape() { return g_CursorShape; }
const YKeywordSet<142>& YKeywordSets::Language() { return g_Language; }
const YKeywordSet<241>& YKeywordSets::Country() { return g_Country; }
// IndexOf returns -1 for an unknown name, and GetName turns -1 into "", so a failed lookup can be
// passed on without reading outside the list. GetSlot and GetNext have no such range check.
const YKeywordSet<25>& YKeywordSets::ControlLook() { return g_ControlLook; }
