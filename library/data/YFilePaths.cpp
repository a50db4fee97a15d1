// The path texts of YFile: canonical form, joining, splitting and name parts.
#include "data/YFile.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YStringArray.h"
#include "core/YStringCompare.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace
{
// Given to Mid as the count where the rest of the text is wanted.
constexpr int32_t ToEnd = 0x7fffffff;

bool IsSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

// The index of the last "/" or "\", or -1.
int32_t LastSeparator(const YTextView& text)
{
    for (int32_t i = text.Length - 1; i >= 0; --i)
        if (IsSeparator(text[i]))
            return i;
    return -1;
}

int32_t LastIndexOf(const YTextView& text, char16_t c)
{
    for (int32_t i = text.Length - 1; i >= 0; --i)
        if (text[i] == c)
            return i;
    return -1;
}

// A lone "\" counts as the root too; JoinPath turns it into "/" when it comes first.
bool IsSingleSeparator(const YString& text)
{
    return text.GetLength() == 1 && IsSeparator(text.View()[0]);
}

// Whether the text begins with a ".." step: ".." alone or followed by a slash.
bool BeginsWithParentStep(const YString& text)
{
    const YTextView view = text.View();
    // The third character decides: "../x" and ".." alone are steps, while "..x" is an ordinary
    // name.
    return view.Length >= 2 && view[0] == u'.' && view[1] == u'.' && (view.Length == 2 || view[2] == u'/');
}

YString WithoutParentStep(const YString& text)
{
    // Call this only after BeginsWithParentStep said yes, since three characters are dropped
    // unseen: "../a" becomes "a". The texts ".." and "../" have nothing left and give an empty
    // text.
    return text.GetLength() <= 3 ? YString() : text.Mid(3, ToEnd);
}

// Whether the folder text ends with a ".." step of its own ("../" alone or after "/"):
// it already climbs above its start, so a further ".." cannot take a step off it.
bool EndsWithParentStep(const YString& folder)
{
    const YTextView view = folder.View();
    const int32_t n = view.Length;
    // The character before the dots must be a slash or not exist: "a/../" ends with a step, but
    // "a../" ends with a folder named "a..".
    return n >= 3 && view[n - 3] == u'.' && view[n - 2] == u'.' && view[n - 1] == u'/' &&
           (n == 3 || view[n - 4] == u'/');
}

YString CurrentDirectory()
{
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size()))
    {
        // ERANGE means only that the buffer was too small, so it is doubled and the call repeated.
        // With any other error the folder cannot be told and the result is empty.
        if (errno != ERANGE)
            return YString();
        buffer.resize(buffer.size() * 2);
    }
    return YString::FromUtf8(buffer.data());
}
} // namespace

// Works on the text alone, so "." and ".." steps and symbolic links stay as they are. In the
// folder "/home", the path "a\b\" becomes "/home/a/b". An empty path stays empty and does not turn
// into the current folder.
YString YFile::MakeAbsolutePath(const YString& path)
{
    if (path.GetLength() == 0)
        return path;
    YString result = path;
    result.ReplaceChar(u'\\', u'/');
    if (result.View()[0] != u'/')
    {
        YString directory = CurrentDirectory();
        // The current folder may be "/" itself, which already ends with the slash. If the folder
        // is unknown, nothing is put in front and the path stays relative.
        if (directory.GetLength() > 0 && directory.View()[directory.GetLength() - 1] != u'/')
            directory += u'/';
        result = directory + result.View();
    }
    const int32_t length = result.GetLength();
    // Only one closing slash is taken off, and a lone "/" is kept because it is the root.
    if (length > 1 && result.View()[length - 1] == u'/')
        result.SetLength(length - 1);
    return result;
}

// Joins as text and lets leading ".." steps of the second path take folders off the first: "/a/b"
// and "../c" give "/a/c". Steps that find nothing more to take off a relative path remain, so "a"
// and "../../c" give "../c". A ".." further inside the second path is not resolved.
YString YFile::JoinPath(const YString& first, const YString& second)
{
    if (first.GetLength() == 0)
        return second;
    if (second.GetLength() == 0 || IsSingleSeparator(second))
        return first;

    YString left = IsSingleSeparator(first) ? YString("/") : first;
    if (left.View()[left.GetLength() - 1] != u'/')
        left += u'/';
    // One leading slash is dropped, so a second path such as "/x" is placed below the first and
    // does not replace it.
    YString right = second.View()[0] == u'/' ? second.Mid(1, ToEnd) : second;

    // Through the loop left is either empty or ends with a slash. The length test stops it at ""
    // and at "/", which have no folder to give up.
    while (left.GetLength() >= 2 && BeginsWithParentStep(right))
    {
        // Here the steps must add up: "../" and "../x" give "../../x". Taking one off the other
        // would wrongly cancel both.
        if (EndsWithParentStep(left))
            break;
        right = WithoutParentStep(right);
        // The slash before the last component (left ends with its own slash).
        const YTextView view = left.View();
        const int32_t slash = LastIndexOf(YTextView(view.Data, view.Length - 1, view.Wide), u'/');
        left = slash >= 0 ? left.Mid(0, slash + 1) : YString();
    }
    // Nothing lies above the root.
    if (left == "/")
        while (BeginsWithParentStep(right))
            right = WithoutParentStep(right);
    return left + right.View();
}

// Joins a name that has to stay below the base, and throws for one that would climb or start
// elsewhere. The check reads the text only and does not look at symbolic links; StaysInside
// resolves those.
YString YFile::JoinPathInside(const YString& base, const YString& relativeName)
{
    YString relative = relativeName;
    // Done before the checks, so that a name like "a\..\b" shows its ".." as a component.
    relative.ReplaceChar(u'\\', u'/');
    const int32_t length = relative.GetLength();
    const YTextView view = relative.View();
    // A drive letter ("C:\x", "c:x") names a place outside the base on the systems that
    // wrote such names.
    const char16_t first = length > 0 ? char16_t(view[0] | 0x20) : u'\0';
    const bool drive = length >= 2 && view[1] == u':' && first >= u'a' && first <= u'z';
    bool valid = length > 0 && view[0] != u'/' && view[length - 1] != u'/' && !drive;
    // A control character names no file a user made; U+0000 would even cut the name
    // short where the system reads it.
    for (int32_t i = 0; i < length && valid; ++i)
        valid = view[i] >= u' ';
    if (valid)
    {
        YStringArray components;
        relative.Split(u'/', components, YString());
        // Only a component that is exactly ".." is refused; a name such as "..x" passes.
        for (const YString& component : components)
            valid = valid && component.GetLength() > 0 && !(component == "..");
    }
    if (!valid)
        throw YException(YString(), YFormat("Invalid relative path \"{0}\".").InsertArg(GetDisplayPath(relativeName)),
                         YErrorInvalidArgument);
    return JoinPath(base, relative);
}

// Makes a path fit for a message by swapping each control character for its visible Unicode
// picture, for example U+000A for U+240A. The result is for showing only, as it no longer names
// the same file.
YString YFile::GetDisplayPath(const YString& path)
{
    YString shown = path;
    for (char16_t c = 0; c < u' '; ++c)
        shown.ReplaceChar(c, char16_t(0x2400 + c));
    return shown;
}

// System calls read the name up to the first zero byte, so a path holding one would reach a
// different, shorter name. The output is filled even when the answer is false and must not be used
// then.
bool YFile::TryGetSystemPath(const YString& path, std::string& systemPath)
{
    systemPath = path.ToUtf8();
    return systemPath.find('\0') == std::string::npos;
}

// The throwing form of TryGetSystemPath, for callers that cannot go on without a usable name.
std::string YFile::GetSystemPath(const YString& path)
{
    std::string systemPath;
    if (!TryGetSystemPath(path, systemPath))
        throw YException(YString(),
                         YFormat("The path \"{0}\" holds a zero character; no file can have that name.")
                             .InsertArg(GetDisplayPath(path)),
                         YErrorInvalidArgument);
    return systemPath;
}

// Drops the leading components both paths share, climbs once for each one left in the base, then
// descends into the rest of the path. From the base "a/d", the path "a/b/c" shares "a", climbs
// once and gives "../b/c". Components are compared without regard to case and are split at "/"
// only.
YString YFile::MakeRelativePath(const YString& path, const YString& base)
{
    if (CompareNoCase(path.View(), base.View()) == 0)
        return YString();
    if (base.GetLength() == 0)
        return path;
    YStringArray pathParts;
    YStringArray baseParts;
    path.Split(u'/', pathParts, YString());
    base.Split(u'/', baseParts, YString());
    const int32_t limit = std::min(pathParts.GetCount(), baseParts.GetCount());
    int32_t common = 0;
    while (common < limit && CompareNoCase(pathParts[common].View(), baseParts[common].View()) == 0)
        ++common;
    // With nothing in common no relative way is built, and the path comes back unchanged.
    if (common == 0)
        return path;
    YString result;
    // JoinPath keeps a ".." that follows another one, so two rounds give "../..".
    for (int32_t i = common; i < baseParts.GetCount(); ++i)
        result = JoinPath(result, YString(".."));
    for (int32_t i = common; i < pathParts.GetCount(); ++i)
        result = JoinPath(result, pathParts[i]);
    return result;
}

// A path without a folder has an empty parent, and JoinPath then returns the name as it is.
YString YFile::GetSiblingPath(const YString& path, const YString& name)
{
    return JoinPath(GetParentPath(path), name);
}

YString YFile::GetParentPath(const YString& path)
{
    const int32_t separator = LastSeparator(path.View());
    if (separator < 0)
        return YString();
    // The root is the parent of "/a", but "/" has no parent and gives an empty text.
    if (separator == 0)
        return path.GetLength() > 1 ? YString("/") : YString();
    return path.Mid(0, separator);
}

YString YFile::GetFileName(const YString& path)
{
    const int32_t separator = LastSeparator(path.View());
    return separator < 0 ? path : path.Mid(separator + 1, ToEnd);
}

YString YFile::GetExtension(const YString& path)
{
    const YString name = GetFileName(path);
    // Searching the name and not the whole path keeps a dot in a folder out of it: "d.x/file" has
    // no extension. The last dot counts, so "a.tar.gz" gives "gz".
    const int32_t dot = LastIndexOf(name.View(), u'.');
    return dot < 0 ? YString() : name.Mid(dot + 1, ToEnd);
}

YString YFile::GetFileNameWithoutExtension(const YString& path)
{
    const YString name = GetFileName(path);
    const int32_t dot = LastIndexOf(name.View(), u'.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A name whose only dot comes first,
    // such as ".profile", gives an empty text.
    return dot < 0 ? name : name.Mid(0, dot);
}

YString YFile::ReplaceExtension(const YString& path, const YString& extension)
{
    const int32_t separator = LastSeparator(path.View());
    const int32_t dot = LastIndexOf(path.View(), u'.');
    // A dot before the last separator belongs to a folder: in "a.b/c" the dot is at 1 and the
    // separator at 3, so "." is appended and "txt" gives "a.b/c.txt". The extension is passed
    // without its dot.
    YString result = dot > separator ? path.Mid(0, dot + 1) : path + YTextView(".");
    result += extension.View();
    return result;
}
