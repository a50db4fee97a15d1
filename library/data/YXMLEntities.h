#pragma once

#include "core/YString.h"

// The escaping of texts in XML documents and its inverse.
//
// Besides the six entities of the table (amp, lt, gt, apos, quot and #10 for the line
// feed), the writer uses numeric character references for every character that the
// reader would otherwise change: control characters, white space that the reader
// collapses or trims, lone surrogates and the byte-order mark that the UTF-8 decoder
// drops. Decode turns both back, so every text written reads back unchanged.
class YXMLEntities
{
public:
    // An attribute value inside quotation marks: the six entities plus references for
    // control characters other than tab (the reader keeps tabs and blanks there).
    static YString EscapeAttribute(const YString& text);
    // An element's text: as an attribute value, and additionally tabs and every blank
    // that is first, last or follows another blank, since the reader collapses runs of
    // white space and trims both ends of element text.
    static YString EscapeText(const YString& text);
    // An element or attribute name: as an attribute value, and additionally white
    // space, the special characters ! / = and a leading '?' (which starts a declaration).
    static YString EscapeName(const YString& text);

    // Replaces entities by their characters. The six names match without regard to case
    // and take the one character after the name with them (the semicolon); numeric
    // references (&#N; and &#xH;) become their character. An ampersand that starts
    // nothing known stays.
    static YString Decode(const YString& text);
};

// The text with the characters of the entity table replaced (the attribute-value form).
YString EscapeXMLText(const YString& text);
