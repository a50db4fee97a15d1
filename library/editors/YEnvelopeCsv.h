#pragma once

#include "core/YString.h"
#include "editors/YEnvelopeGraph.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class YControl;
class YEnvelope;

// Envelope points as CSV text: one point a line, x and y with six decimals joined by
// ';' and ended by CR LF, no header. Reading is wider: ';', ',' or a tab separates (the
// first of them found in that order), ',' may be the decimal point, lines without a
// separator are skipped and a field that is no number reads as 0. Files are outside
// input: an import reads and checks the whole file before the envelope changes, and
// takes no more points than the layer allows.
class YEnvelopeCsv
{
public:
    struct Position
    {
        double X = 0, Y = 0;
    };
    // The name of the file selection window both operations share.
    static constexpr const char* WindowName = "ImportCSV";
    // The most bytes an import reads, whatever size the file reports: the points an
    // envelope keeps take some hundred kilobytes, a thousand times that is no CSV file of
    // points (nor is a file of the proc file system that never ends).
    static constexpr int64_t MaxFileSize = int64_t(16) << 20;

    // The CSV text of the envelope's points in their order; the caller holds the lock.
    static std::string Format(const YEnvelope& envelope);
    // One line without its end: "x;y" with six decimals, never "-0.000000".
    static void AppendLine(std::string& text, double x, double y);

    // Reads the point of one line (without its end) held to the value ranges; false for
    // an empty line or one without a separator.
    static bool ParseLine(const char* begin, const char* end, const YEnvelopeGraph::Range& ranges, Position& point);
    // The points of the lines of the bytes (CR, LF, CR LF or a zero byte ends a line, the
    // last line needs no end), appended to points until they hold limit.
    static void ParseText(const char* data, size_t size, const YEnvelopeGraph::Range& ranges, size_t limit,
                          std::vector<Position>& points);

    // Writes every point of the graph's envelope to the file (under the lock, shared).
    // Throws the stream's YException when the file cannot be written.
    static void Export(YEnvelopeGraph& graph, const YString& path);
    // Reads the whole file, then under the exclusive lock replaces the points (or adds to
    // them), sorted once and held to the layer's MaxPointCount; the change is announced
    // after the lock is released. Returns the number of points added. A file that cannot
    // be read, or holds no point, or more points than an envelope keeps (YEnvelope::MaxStoredPoints:
    // "The file holds more than {0} points, more than an envelope can keep. No point has
    // been imported."), or a line longer than 64 KiB, or more than MaxFileSize bytes,
    // throws before the envelope is touched.
    static int32_t Import(YEnvelopeGraph& graph, const YString& path, bool replace);

    // The menu commands: the file chosen in the window "ImportCSV", errors shown in an
    // error box over the owner. The import offers "Replace existing points" (on at first),
    // repaints the given control and reports "{0} points have been imported.".
    static void ExportWithDialog(YControl* owner, YEnvelopeGraph& graph);
    static void ImportWithDialog(YControl* owner, YEnvelopeGraph& graph, YControl* repainted);
};
