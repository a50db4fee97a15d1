#pragma once

#include "core/YString.h"

#include <cstdint>
#include <string>
#include <vector>

// The text rules of host parameter names: the hash of the name index, the short form
// that hosts show, and the rewrites that turn a name stored by an older version into
// today's form. Names are 8-bit texts, as the host parameter table keeps them.
struct YParameterNameRules
{
    // The one-at-a-time hash of the name with 'A'..'Z' folded to 'a'..'z'.
    static uint32_t Hash(const char* name);
    // The 8-bit form of a text: characters from 256 up become their base letter (or
    // their low byte when they have none), as in the table's name pool.
    static std::string ToNarrow(const YString& text);

    // "A - B - C" becomes "C (A - B)"; a name without " - " stays as it is.
    static std::string ShortForm(const std::string& name);
    // A sub-plug-in's row shown under a host name of its own: the row's name up to its
    // last " - ", then the host name, every " - " turned into a blank.
    static std::string WithHostName(const std::string& name, const std::string& hostName);

    // The rewrites of ResolveParameterName, in the order it applies them.
    // Every "Equalizer band" (any ASCII case) becomes "EQ".
    static void ReplaceEqualizerBand(std::string& name);
    // A name ending in " - Velocity max" (any case or accents) ends in " - Enable".
    static void ReplaceVelocityMax(std::string& name);
    // "Threshold (Band 1)" becomes "Band 1 Threshold": the text in brackets moves in
    // front of the word that the brackets follow, for every pair of brackets.
    static void MoveBracketedText(std::string& name);
    // "MIDI controllers - Controller " and "MIDI note controllers - Note controller "
    // lose their second word.
    static void ShortenControllerPrefixes(std::string& name);
    // The first "MultiParameter " (any ASCII case) becomes "Param "; at the very start,
    // and with ten or more characters left, "MultiParameters - " goes in front.
    static void RenameMultiParameter(std::string& name);
    // "LFO 2 - Value" and "Modulators - LFO 2 - Value" become
    // "Modulators - Mod 2 - Parameter 1 Value".
    static void RenameModulator(std::string& name);
    // After "MultiParameters - Param <n> - ", a rest of "Value", "MaxValue" or "Range"
    // becomes "Parameter 1 " and the rest; false when the name holds no such prefix.
    static bool RenameMultiParameterValue(std::string& name);
    // Whether text contains part, ASCII case ignored.
    static bool ContainsNoCase(const std::string& text, const std::string& part);

    // The words of a name for the similarity search: maximal runs of ASCII letters and
    // digits (brackets and everything else separate them, accents are folded first); a
    // run of digits alone joins the word before it with one blank ("Band - 2 Gain" gives
    // "Band 2" and "Gain").
    static std::vector<std::string> SplitWords(const std::string& name);
};
