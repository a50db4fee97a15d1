/*
 * Turns envelope points into CSV text and back, and wraps both directions in file dialogs. Export
 * formats the points under a shared lock and writes the file after releasing it. Import copies the
 * value ranges under a shared lock, reads and checks the file with no lock held, then stores the
 * points under the exclusive lock and announces the change last. Failures travel as YException up
 * to the two dialog methods, which show them in an error box.
 */
#include "editors/YEnvelopeCsv.h"

#include "controls/YCheckBox.h"
#include "controls/YPanel.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YScopedLock.h"
#include "core/YTextConversions.h"
#include "data/YEnvelope.h"
#include "data/YFileStream.h"
#include "data/YFileTypeGroup.h"
#include "dialogs/YFileDialogs.h"
#include "dialogs/YFileSelectionWindow.h"
#include "dialogs/YStandardDialogs.h"
#include "editors/YEnvelopeGraph.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
constexpr size_t ReadBlockSize = 64 * 1024;
// Two numbers and a separator need a few dozen characters; longer lines are no points.
constexpr size_t MaxLineLength = 64 * 1024;

// The value held to [low, high]; a field that is no number counts as 0.
double HoldTo(double value, double low, double high)
{
    // Without this test NaN would come out as high, because std::min returns its first argument
    // when the comparison is false. In a range of 0.5 to 1 a NaN becomes 0 here and is then raised
    // to 0.5.
    if (std::isnan(value))
        value = 0.0;
    return std::max(low, std::min(high, value));
}

// TextToDouble of the field; plain decimals ('-', digits, '.') are read directly.
double ReadNumber(const char* begin, const char* end)
{
    // An empty field does not count as plain, nor does one with a space, a plus sign, an exponent
    // or a decimal comma; these go to TextToDouble.
    bool plain = begin < end;
    for (const char* p = begin; p < end && plain; ++p)
        plain = (*p >= '0' && *p <= '9') || *p == '.' || *p == '-';
    if (plain)
    {
        double value = 0.0;
        // from_chars does not depend on the locale. A field it cannot read, such as a lone '-',
        // falls through to TextToDouble.
        const auto result = std::from_chars(begin, end, value);
        if (result.ec == std::errc())
            return value;
    }
    // The length is passed as 32 bits, so a longer field is cut to INT32_MAX instead of wrapping
    // to a negative length.
    return TextToDouble(YTextView(begin, static_cast<int32_t>(std::min<ptrdiff_t>(end - begin, INT32_MAX)), false));
}

void AppendFixed(std::string& text, double value)
{
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that makes 317 characters, so any finite value fits.
    char digits[400];
    // Values that round to zero are written without a sign.
    if (std::fabs(value) < 0.0000005)
        value = 0.0;
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    // The second test catches a negative value at the edge of the threshold above that still
    // rounds to zero. The length is compared first, so memcmp reads only characters that were
    // written.
    if (result.ec != std::errc() || (result.ptr - digits == 9 && std::memcmp(digits, "-0.000000", 9) == 0))
    {
        text += "0.000000";
        return;
    }
    text.append(digits, result.ptr);
}

// The first line end (CR, LF or a zero byte) at or after begin, or end.
const char* FindLineEnd(const char* begin, const char* end)
{
    for (const char* p = begin; p < end; ++p)
        if (*p == '\n' || *p == '\r' || *p == '\0')
            return p;
    return end;
}

// The one filter of the selection windows.
struct CsvFiles : YFileTypeGroup
{
    explicit CsvFiles(const char* extensions) { AddFilter(YString("CSV files"), YString(extensions)); }
};

void ShowFailure(YControl* owner, const YException& failure)
{
    ShowErrorBox(owner, YItemContentRef::MakeText(failure.GetMessage()), YString());
}

[[noreturn]] void FailImport(const YString& message)
{
    throw YException(YString(), message, YErrorInvalidArgument);
}

// The points of the file, read block by block: only complete lines are parsed, and
// reading stops once readLimit points are read.
std::vector<YEnvelopeCsv::Position> ReadPoints(const YString& path, const YEnvelopeGraph::Range& ranges,
                                               size_t readLimit)
{
    std::vector<YEnvelopeCsv::Position> points;
    YFileStream file(path, YFileStream::ReadExisting);
    std::string pending;
    std::vector<char> block(ReadBlockSize);
    int64_t total = 0;
    while (points.size() < readLimit)
    {
        const int64_t got = file.Read(block.data(), static_cast<int64_t>(block.size()));
        if (got <= 0)
            break;
        total += got;
        // The limit equals 256 full blocks: a file of exactly that size passes, one byte more
        // throws.
        if (total > YEnvelopeCsv::MaxFileSize)
            FailImport(YFormat("The file is larger than {0} bytes, more than a CSV file of points can "
                               "need. No point has been imported.")
                           .ArgInt(YEnvelopeCsv::MaxFileSize)
                           .GetText());
        // The unfinished line of the previous block is still in pending, so a line split between
        // blocks is joined here: "0.5;0." followed by "25" and a line end is parsed as 0.5 and
        // 0.25.
        pending.append(block.data(), static_cast<size_t>(got));
        // The view's length is given because its third character is a zero byte, at which a length
        // counted from the literal would stop. If a block ends between CR and LF, the LF later
        // yields an empty line, which is skipped.
        const size_t lastEnd = pending.find_last_of(std::string_view("\n\r\0", 3));
        // Without a line end nothing is parsed or erased, so this test keeps pending from growing
        // block by block up to the file limit.
        if (lastEnd == std::string::npos && pending.size() > MaxLineLength)
            FailImport(YFormat("The file holds a line longer than {0} characters. It is no CSV file of "
                               "points; no point has been imported.")
                           .ArgInt(int64_t(MaxLineLength))
                           .GetText());
        if (lastEnd == std::string::npos)
            continue;
        YEnvelopeCsv::ParseText(pending.data(), lastEnd + 1, ranges, readLimit, points);
        pending.erase(0, lastEnd + 1);
    }
    // What remains is a last line without an end. If the loop stopped at readLimit, this call adds
    // nothing, because points already holds the limit.
    YEnvelopeCsv::ParseText(pending.data(), pending.size(), ranges, readLimit, points);
    file.Close();
    return points;
}

// Throws for a file of no point and for one of more points than an envelope keeps.
void CheckPointCount(const std::vector<YEnvelopeCsv::Position>& points, const YString& path)
{
    if (points.empty())
        FailImport(YString("The file \"") + path +
                   "\" holds no point: no line has two numbers separated by ';', ',' or a tab. The "
                   "envelope has not been changed.");
    // This can be true only when the graph's own limit is above MaxStoredPoints. With a lower
    // limit the reading stopped there, and the rest of the file was not counted.
    if (points.size() > static_cast<size_t>(YEnvelope::MaxStoredPoints))
        FailImport(YFormat("The file holds more than {0} points, more than an envelope can keep. No point has "
                           "been imported.")
                       .ArgInt(YEnvelope::MaxStoredPoints)
                       .GetText());
}

// Puts the points into the graph's envelope under the exclusive lock, up to limit in all;
// returns how many it took.
int32_t StorePoints(YEnvelopeGraph& graph, const std::vector<YEnvelopeCsv::Position>& points, bool replace,
                    size_t limit)
{
    // Files written by the export are in order already; sorting them again changes nothing.
    const bool inOrder = std::is_sorted(points.begin(), points.end(),
                                        [](const YEnvelopeCsv::Position& a, const YEnvelopeCsv::Position& b)
                                        { return a.X < b.X; });
    YEnvelope& envelope = *graph.GetEnvelope();
    // Held to the end of the function, so other holders of the lock see the deletion, the new
    // points and the sorting as one change.
    YScopedLock held(graph.GetEnvelopeLock(), true, true);
    if (replace)
    {
        envelope.DeletePoints();
        envelope.AdvanceChangeCounter();
    }
    // Points that stay in the envelope can lie between the new ones, so even a file in order needs
    // a sort then: old points at 0 and 1 with new ones at 0.25 and 0.5 would otherwise stand as 0,
    // 1, 0.25, 0.5.
    const bool appended = envelope.GetPointCount() > 0;
    // The inner min keeps the unsigned subtraction from wrapping when the envelope already holds
    // more than limit. With a limit of 100 and 98 points there is room for 2, so 2 of 5 points are
    // taken; with 120 points the room is 0.
    const size_t room = limit - std::min(limit, static_cast<size_t>(envelope.GetPointCount()));
    const int32_t imported = static_cast<int32_t>(std::min(room, points.size()));
    envelope.ReservePoints(envelope.GetPointCount() + imported);
    for (int32_t i = 0; i < imported; ++i)
        envelope.AddPoint(YEnvelope::Point(points[size_t(i)].X, points[size_t(i)].Y, 0.0));
    if (appended || !inOrder)
        envelope.SortPoints();
    envelope.UpdatePoints();
    return imported;
}
} // namespace

void YEnvelopeCsv::AppendLine(std::string& text, double x, double y)
{
    AppendFixed(text, x);
    text += ';';
    AppendFixed(text, y);
}

std::string YEnvelopeCsv::Format(const YEnvelope& envelope)
{
    std::string text;
    // Two numbers below 10 take 8 characters each, which with the separator and CR LF makes 19, so
    // 20 a point often spares a reallocation. Longer numbers just let the string grow.
    text.reserve(size_t(envelope.GetPointCount()) * 20);
    for (int32_t i = 0; i < envelope.GetPointCount(); ++i)
    {
        const YEnvelope::Point& point = envelope.GetPoint(i);
        AppendLine(text, point.X, point.Y);
        text += "\r\n";
    }
    return text;
}

bool YEnvelopeCsv::ParseLine(const char* begin, const char* end, const YEnvelopeGraph::Range& ranges, Position& point)
{
    const size_t length = size_t(end - begin);
    // Looking for ';' first lets a comma serve as the decimal point: "0,5;0,25" splits into "0,5"
    // and "0,25", while "0.5,0.25" has no ';' and splits at its comma. An empty line has length 0,
    // so none of the searches finds anything.
    const char* separator = static_cast<const char*>(std::memchr(begin, ';', length));
    if (!separator)
        separator = static_cast<const char*>(std::memchr(begin, ',', length));
    if (!separator)
        separator = static_cast<const char*>(std::memchr(begin, '\t', length));
    if (!separator)
        return false;
    point.X = HoldTo(ReadNumber(begin, separator), ranges.X0, ranges.X1);
    point.Y = HoldTo(ReadNumber(separator + 1, end), ranges.Y0, ranges.Y1);
    return true;
}

void YEnvelopeCsv::ParseText(const char* data, size_t size, const YEnvelopeGraph::Range& ranges, size_t limit,
                             std::vector<Position>& points)
{
    const char* const end = data + size;
    const char* line = data;
    // The limit counts the points already in the vector, so the calls made for successive blocks
    // share one limit.
    while (line < end && points.size() < limit)
    {
        // The bytes between two line ends are skipped as the empty line they are, so CR LF
        // and a file of line ends alone cost one step a byte.
        const char* lineEnd = FindLineEnd(line, end);
        Position point;
        if (ParseLine(line, lineEnd, ranges, point))
            points.push_back(point);
        // The last line has no end character to step over; going on would move the pointer beyond
        // the end of the data.
        if (lineEnd == end)
            break;
        line = lineEnd + 1;
    }
}

void YEnvelopeCsv::Export(YEnvelopeGraph& graph, const YString& path)
{
    // The text is built in memory first, so the lock is not held during the file work.
    std::string text;
    {
        YScopedLock held(graph.GetEnvelopeLock(), true, false);
        text = Format(*graph.GetEnvelope());
    }
    YFileStream file(path, YFileStream::WriteNew);
    file.Write(text.data(), static_cast<int64_t>(text.size()));
    file.Close();
}

int32_t YEnvelopeCsv::Import(YEnvelopeGraph& graph, const YString& path, bool replace)
{
    // A negative maximum is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const size_t limit = static_cast<size_t>(std::max(graph.MaxPointCount, 0));
    // One point more than an envelope keeps is read, to tell a file that holds too many.
    const size_t readLimit = std::min(limit, static_cast<size_t>(YEnvelope::MaxStoredPoints) + 1);
    // A copy of the ranges, so that parsing needs no lock. They stay as read here even if the
    // envelope is edited in the meantime.
    YEnvelopeGraph::Range ranges;
    {
        YScopedLock held(graph.GetEnvelopeLock(), true, false);
        ranges = graph.GetValueRange();
    }
    // The whole file is read and checked before anything changes.
    const std::vector<Position> points = ReadPoints(path, ranges, readLimit);
    CheckPointCount(points, path);
    // This may be fewer than the points read, even 0, when points are added to an envelope that is
    // nearly or already full.
    const int32_t imported = StorePoints(graph, points, replace, limit);
    graph.NotifyAllChanged();
    return imported;
}

void YEnvelopeCsv::ExportWithDialog(YControl* owner, YEnvelopeGraph& graph)
{
    const CsvFiles files("csv");
    const YString path =
        ChooseFileWithDialog(owner, true, YString("Export a CSV file"), YString(WindowName), &files, YString());
    // An empty path means that no file was chosen, so the command ends without a message.
    if (path.IsEmpty())
        return;
    try
    {
        Export(graph, path);
    }
    catch (const YException& failure)
    {
        ShowFailure(owner, failure);
    }
}

void YEnvelopeCsv::ImportWithDialog(YControl* owner, YEnvelopeGraph& graph, YControl* repainted)
{
    const CsvFiles files("csv;txt");
    // The check box is bound to this variable by address, so it must live until the dialog call
    // has returned; the choice is then read from it.
    uint8_t replace = YCheckBox::Checked;
    const auto addReplaceOption = [&replace](YFileSelectionWindow& window) {
        YPanel& custom = window.GetCustomPanel();
        auto* box = new YCheckBox(&custom, YString("Replace"),
                                  YItemContentRef::MakeText(YString("Replace existing points")),
                                  YValueBinding<uint8_t>::Bind(&replace));
        box->SetHelp(YString("<name>Replace existing points</name> option makes the import replace the existing "
                             "points. If you switch this off, the new points will be added to the current set of "
                             "points."));
        YLayout::Create<YSideLayout>(custom, int32_t(YSideLayout::Top)).Append(*box);
    };
    const YString path = ChooseFileWithDialog(owner, false, YString("Import a CSV file"), YString(WindowName), &files,
                                              YString(), addReplaceOption);
    if (path.IsEmpty())
        return;
    int32_t imported = 0;
    try
    {
        imported = Import(graph, path, replace != YCheckBox::Unchecked);
    }
    catch (const YException& failure)
    {
        ShowFailure(owner, failure);
        // Leaves before the repaint and the report, so an error box is not followed by a count of
        // imported points.
        return;
    }
    if (repainted)
        repainted->Invalidate();
    ShowInformationBox(owner,
                       YItemContentRef::MakeText(
                           YFormat(YTextView("{0} points have been imported.")).ArgInt(imported).GetText()),
                       YString());
}
