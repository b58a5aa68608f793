#include <shlwapi.h>

#include <gtest/gtest.h>

namespace {

TEST(PathMatchSpec, WholePathAgainstPatternLists)
{
    struct Case
    {
        const char* pcPath;
        const char* pcSpec;
        bool bMatch;
    } akCases[] = {
        {".\\logs\\a.log", "*.log", true},      // '*' runs over separators
        {".\\logs\\A.LOG", "*.log", true},      // case is ignored
        {".\\logs\\a.log.txt", "*.log", false}, // the whole path must match
        {".\\README", "*.*", true},             // "*.*" is every file
        {".\\a.tmp", "*.log;*.tmp", true},      // a list
        {".\\a.tmp", "*.log; *.tmp", true},     // blanks before an item
        {".\\a.bin", "*.log;*.tmp", false},     //
        {".\\ab.dat", ".\\a?.dat", true},       // '?' is one character
        {".\\abc.dat", ".\\a?.dat", false},     //
        {".\\a.log", "", false},                // an empty pattern matches nothing
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(kCase.bMatch, PathMatchSpecA(kCase.pcPath, kCase.pcSpec) != FALSE)
            << kCase.pcPath << " ~ " << kCase.pcSpec;
}

} // namespace
