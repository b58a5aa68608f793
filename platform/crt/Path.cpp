/*
 * Splits a path into drive, directory, name and extension, and joins such parts again. Both
 * directions work on bytes and accept either slash as a separator.
 */
#include "win32/crt.h"

#include <cerrno>

namespace {

bool IsPathSeparator(char c)
{
    return c == '/' || c == '\\';
}

// A part that is too long is cut to capacity - 1 bytes, so the output is always terminated. The
// capacity must be at least 1, or the subtraction would wrap.
void CopyPathPart(char* out, size_t capacity, const char* begin, size_t length)
{
    if (!out)
        return;
    size_t kept = length < capacity - 1 ? length : capacity - 1;
    memcpy(out, begin, kept);
    out[kept] = '\0';
}

// Appends to a _MAX_PATH buffer; false once the text (and its terminator) no longer fits.
struct PathBuilder
{
    char text[_MAX_PATH];
    size_t length = 0;

    bool Append(const char* part, size_t count)
    {
        // The >= keeps one byte free for the terminator. It also holds length below the array
        // size, so the subtraction cannot wrap.
        if (count >= sizeof(text) - length)
            return false;
        memcpy(text + length, part, count);
        length += count;
        return true;
    }
    bool Append(char c) { return Append(&c, 1); }
};

} // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext)
{
    if (!path) {
        errno = EINVAL;
        path = "";
    }
    const char* rest = path;
    if (rest[0] != '\0' && rest[1] == ':') {
        CopyPathPart(drive, _MAX_DRIVE, rest, 2);
        rest += 2;
    } else {
        CopyPathPart(drive, _MAX_DRIVE, rest, 0);
    }

    const char* nameStart = rest;
    const char* lastDot = nullptr;
    const char* end = rest;
    for (; *end; ++end) {
        if (IsPathSeparator(*end)) {
            nameStart = end + 1;
            // A dot in a directory name is no extension, so each separator forgets it.
            // "C:\a.b\f.tar.gz" splits into "C:", "\a.b\", "f.tar" and ".gz".
            lastDot = nullptr;
        } else if (*end == '.') {
            lastDot = end;
        }
    }
    const char* extStart = lastDot ? lastDot : end;
    CopyPathPart(dir, _MAX_DIR, rest, static_cast<size_t>(nameStart - rest));
    CopyPathPart(fname, _MAX_FNAME, nameStart, static_cast<size_t>(extStart - nameStart));
    CopyPathPart(ext, _MAX_EXT, extStart, static_cast<size_t>(end - extStart));
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext)
{
    if (!path) {
        errno = EINVAL;
        return;
    }
    // The result is built apart and copied last, so path may be the same buffer as one of the
    // parts.
    PathBuilder out;
    bool fits = true;
    // Only the first character of drive counts: "C" and "C:" both give "C:".
    if (drive && *drive)
        fits = out.Append(drive[0]) && out.Append(':');
    if (fits && dir && *dir) {
        size_t length = strlen(dir);
        fits = out.Append(dir, length) && (IsPathSeparator(dir[length - 1]) || out.Append('\\'));
    }
    if (fits && fname)
        fits = out.Append(fname, strlen(fname));
    if (fits && ext && *ext)
        fits = (ext[0] == '.' || out.Append('.')) && out.Append(ext, strlen(ext));
    if (!fits) {
        errno = ERANGE;
        path[0] = '\0';
        return;
    }
    memcpy(path, out.text, out.length);
    path[out.length] = '\0';
}
