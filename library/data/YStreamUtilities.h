#pragma once

#include "data/YStream.h"

// Conversions between streams and texts, and copying between streams.

// Throws "Could not read the required data from stream." (code 256); readers that need
// an exact number of bytes call it when a read comes back short.
[[noreturn]] void ThrowStreamReadError();

// Reads one line, each byte becoming the character of the same code. Returns false only
// when the stream was already at its end. A line longer than maxLength characters throws
// "A line of the data is longer than {0} characters." (code 256) once that many are read.
bool ReadTextLine(YStream& stream, YString& text, int64_t maxLength = INT64_MAX);
// The next line; throws "Could not load a line from stream." (code 256) at the end.
YString LoadTextLine(YStream& stream, int64_t maxLength = INT64_MAX);

// Copies up to count bytes in pieces of 64 KiB; returns the number copied.
int64_t CopyStream(YStream& source, YStream& target, int64_t count);
// Copies what is left of the source, reading at most limit + 1 bytes whatever size the
// source reports: false when it holds more than limit bytes (the target then holds some
// of them, never more than limit). Reads through YBoundedStream, as every reader of
// outside data does.
bool CopyStreamWithin(YStream& source, YStream& target, int64_t limit);

// Little-endian integers of stored formats; a short read throws ThrowStreamReadError.
uint32_t ReadUInt32LE(YStream& stream);
uint64_t ReadUInt64LE(YStream& stream);
void WriteUInt32LE(YStream& stream, uint32_t value);
void WriteUInt64LE(YStream& stream, uint64_t value);

// Base64 with the framework's alphabet (value 62 is '+', value 63 is '-'); padded with '='.
// Returns the number of characters written to output (4 per started group of 3 bytes).
int64_t EncodeBase64(const uint8_t* bytes, int64_t count, char16_t* output);
// The stream's bytes as base64, after "$" when withPrefix is set.
void EncodeStreamToText(YStream& stream, YString& text, bool fromStart, bool withPrefix);
// Writes the bytes of a base64 text (or, with allowHex, of a hexadecimal text unless it
// starts with "$") to the stream; returns their number. Base64 decoding stops quietly at
// the first character outside its alphabet; a bad hexadecimal digit throws.
int64_t DecodeTextToStream(YStream& stream, const YString& text, bool allowHex);
// Every byte as two upper-case hexadecimal digits.
YString StreamToHexText(YStream& stream, bool fromStart);
// Every byte as the character of the same code; a zero byte becomes a line feed, and
// control characters other than tab and line feed are dropped.
YString StreamToPlainText(YStream& stream, bool fromStart);
