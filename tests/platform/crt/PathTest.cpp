/*
 * Checks _splitpath and _makepath one at a time against tables and then as a pair. Split and Make
 * wrap the C calls with buffers of the library's maximum sizes and return strings, so a row
 * compares whole results. Between them the tables settle who owns the punctuation: splitting
 * leaves colon, separators and dot attached to their parts, and making adds them only where they
 * are missing.
 */
#include "win32/crt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

struct PathParts
{
    std::string drive, dir, fname, ext;
    bool operator==(const PathParts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PathParts& parts)
{
    return out << '[' << parts.drive << "][" << parts.dir << "][" << parts.fname << "][" << parts.ext << ']';
}

PathParts Split(const char* path)
{
    // _splitpath is told no sizes, so each buffer must have the full size the library names for
    // its part.
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(path, drive, dir, fname, ext);
    return {drive, dir, fname, ext};
}

std::string Make(const char* drive, const char* dir, const char* fname, const char* ext)
{
    char path[_MAX_PATH];
    // With the fill in place, an empty result proves that the call wrote the terminator itself,
    // which the rows without any part and the overlong path rely on.
    memset(path, '#', sizeof(path));
    _makepath(path, drive, dir, fname, ext);
    return path;
}

TEST(PathTest, SplitTable)
{
    struct Case
    {
        const char* path;
        PathParts parts;
        const char* what;
    } cases[] = {
        {"C:\\game\\data/map.nif", {"C:", "\\game\\data/", "map", ".nif"}, "drive, both separators, extension"},
        {"Map/Zone/Model/abc.nif", {"", "Map/Zone/Model/", "abc", ".nif"}, "relative path keeps its trailing '/'"},
        {"abc.nif", {"", "", "abc", ".nif"}, "a bare name"},
        {"archive.tar.gz", {"", "", "archive.tar", ".gz"}, "the last dot starts the extension"},
        {"dir.v2\\readme", {"", "dir.v2\\", "readme", ""}, "a dot in a folder is no extension"},
        {"folder\\", {"", "folder\\", "", ""}, "only a folder"},
        {".\\.profile", {"", ".\\", "", ".profile"}, "a name that starts with its dot is all extension"},
        {"C:name.txt", {"C:", "", "name", ".txt"}, "drive without a separator"},
        {"\\\\host\\share\\f", {"", "\\\\host\\share\\", "f", ""}, "no drive letter: all of it is folder"},
        {"x.", {"", "", "x", "."}, "a trailing dot is an empty extension"},
        {"", {"", "", "", ""}, "empty path"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.path), c.parts) << c.what;
}

TEST(PathTest, SplitToleratesNullPartsAndCutsLongParts)
{
    char fname[_MAX_FNAME];
    _splitpath("C:\\dir\\only.name", nullptr, nullptr, fname, nullptr);
    EXPECT_STREQ(fname, "only");

    char ext[_MAX_EXT];
    // The extension is the dot and 300 letters. _MAX_EXT also counts the terminator, so the dot
    // and _MAX_EXT - 2 letters remain.
    std::string longExt = "a." + std::string(300, 'e');
    _splitpath(longExt.c_str(), nullptr, nullptr, nullptr, ext);
    EXPECT_EQ(std::string(ext), "." + std::string(_MAX_EXT - 2, 'e')) << "cut to 255 characters, dot included";
}

TEST(PathTest, MakeTable)
{
    // One place is kept for the terminator and four for ".ext", so this name fills the path
    // exactly; ".exte" is one character too many.
    std::string longest(_MAX_PATH - 1 - 4, 'd');
    struct Case
    {
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
        std::string path;
        const char* what;
    } cases[] = {
        {"C", "\\game", "map", "nif", "C:\\game\\map.nif", "colon, separator and dot are added"},
        {"C:", "game/", "map", ".nif", "C:game/map.nif", "and not doubled when present"},
        {nullptr, "Model/", "abc", ".nif", "Model/abc.nif", "the cache key: folder part, name, extension"},
        {"", "", "abc", "", "abc", "empty parts are left out"},
        {nullptr, nullptr, nullptr, nullptr, "", "nothing at all"},
        {"C:", "\\dir\\", nullptr, nullptr, "C:\\dir\\", "drive and folder only keep the separator"},
        {nullptr, nullptr, longest.c_str(), ".ext", longest + ".ext", "259 characters fit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Make(c.drive, c.dir, c.fname, c.ext), c.path) << c.what;

    // Cleared first, because a successful call need not reset errno and an old ERANGE would
    // satisfy the check.
    errno = 0;
    // A path that is too long comes back empty rather than cut, so a shortened name is never
    // mistaken for a real one.
    EXPECT_EQ(Make(nullptr, nullptr, longest.c_str(), ".exte"), "") << "260 characters do not";
    EXPECT_EQ(errno, ERANGE);
}

TEST(PathTest, SplitThenMakeGivesThePathBack)
{
    // These paths survive because the parts keep their punctuation and an empty part adds nothing:
    // "dir\\" splits into a folder alone and is joined without a name or dot.
    for (const char* path : {"C:\\game\\data/map.nif", "Map/Zone/abc.nif", "name", "dir\\", "x.tar.gz"}) {
        PathParts parts = Split(path);
        EXPECT_EQ(Make(parts.drive.c_str(), parts.dir.c_str(), parts.fname.c_str(), parts.ext.c_str()), path);
    }
}

} // namespace
