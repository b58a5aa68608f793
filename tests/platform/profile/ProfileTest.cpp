/*
 * Reads INI-style settings through GetPrivateProfileStringA and GetPrivateProfileIntA and compares
 * the results with tables of expected values. Each test gets its own scratch folder with the
 * settings text, and a subfolder of it poses as the Windows folder for file names without a path.
 * Nearly all the expectations rest on the one settings text, so text and tables have to be changed
 * together.
 */
#include "win32/profile.h"

#include "platform/testing/modules.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using talveri::test::ScratchFolder;

// The order of the lines matters. [Other] with its own BaseURL0 comes first, so a reader that
// ignored sections would return the wrong address, and the repeated section comes last. Most lines
// end in CR LF and one in LF alone, so both endings are covered.
const char kSettings[] = "; the updater's settings\r\n"
                         "[Other]\r\n"
                         "BaseURL0=http://other.example/\r\n"
                         "  [ setting ]  \r\n"
                         "  BaseURL0  =  http://a.example/patch/  \r\n"
                         "baseurl1=\"http://b.example/\"\r\n"
                         "Quoted='single'\r\n"
                         "Inner=say \"hi\" there\r\n"
                         "Half=\"open\r\n"
                         "Empty=\r\n"
                         "Blank=   \r\n"
                         "Twice=first\r\n"
                         "Twice=second\r\n"
                         "Long=0123456789abcdefghij\r\n"
                         "Count=42 apples\r\n"
                         "Hex=0x1F\r\n"
                         "Minus=-7\n"
                         "NoEquals\r\n"
                         "[Setting]\r\n"
                         "Later=from a second section of the same name\r\n";

class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder.Write("TalveriUpdate.dat", kSettings);
        m_folder.Write("windows/system.ini", "[Setting]\nWhere=windows folder\n");
        plat::testing::SetWindowsDirectory((m_folder.Path() + "/windows").c_str());
    }
    // The override points into m_folder and outlives the test unless it is dropped. This runs
    // before the fixture's members are destroyed, so it never names a folder that is gone.
    void TearDown() override { plat::testing::SetWindowsDirectory(nullptr); }

    ScratchFolder m_folder;
};

TEST_F(ProfileTest, ValuesFollowThePlatformRules)
{
    // Joined with a backslash here and with a slash in the next test, so both separators must
    // reach the file.
    const std::string file = m_folder.Path() + "\\TalveriUpdate.dat";
    // The middle line is 5002 characters long. With a key on each side, the table can tell
    // skipping that one line from giving up on the rest of the file.
    const std::string longLine = "[Setting]\nBefore=1\n" + std::string(5000, 'k') + "=v\nAfter=2\n";
    m_folder.Write("long.ini", longLine);
    const std::string longFile = m_folder.Path() + "\\long.ini";

    struct Case
    {
        const char* section;
        const char* key;
        const char* fallback;
        // The size told to the function, not that of the real buffer; it must not exceed the 256
        // bytes of the buffer below.
        DWORD size;
        std::string file;
        std::string value;
        const char* what;
    } cases[] = {
        {"Setting", "BaseURL0", "", 256, file, "http://a.example/patch/", "blanks around names and values trimmed"},
        {"SETTING", "BASEURL1", "", 256, file, "http://b.example/", "names ignore case; quotes stripped"},
        {"Setting", "Quoted", "", 256, file, "single", "single quotes too"},
        {"Setting", "Inner", "", 256, file, "say \"hi\" there", "quotes inside a value stay"},
        {"Setting", "Half", "", 256, file, "\"open", "an unpaired quote stays"},
        {"Setting", "Empty", "dflt", 256, file, "", "an empty value is a value, not the default"},
        {"Setting", "Blank", "dflt", 256, file, "", "so is one of blanks"},
        {"Setting", "Twice", "", 256, file, "first", "the first key of a name counts"},
        {"Setting", "Later", "dflt", 256, file, "dflt", "only the first section of a name counts"},
        {"Other", "BaseURL0", "", 256, file, "http://other.example/", "keys belong to their section"},
        {"Setting", "Missing", "fallback  ", 256, file, "fallback",
         "a missing key gives the default, trailing blanks cut"},
        {"Setting", "Missing", nullptr, 256, file, "", "a null default is empty"},
        {"Setting", "NoEquals", "dflt", 256, file, "dflt", "a line without '=' is no key"},
        {"Setting", "Long", "", 11, file, "0123456789", "cut to size - 1"},
        {"Setting", "Missing", "much too long", 5, file, "much", "the default is cut too"},
        {"Setting", "BaseURL0", "dflt", 256, m_folder.Path() + "\\none.dat", "dflt",
         "a missing file gives the default"},
        {"Setting", "Where", "", 256, "system.ini", "windows folder", "a bare name is read in the Windows folder"},
        {"Setting", "After", "", 256, longFile, "2", "an over-long line is skipped"},
        {"Setting", "Before", "", 256, longFile, "1", "lines before it are read"},
    };
    for (const Case& c : cases) {
        char buffer[256];
        // The filler shows which bytes the call wrote. With size 11 the value "0123456789" takes
        // bytes 0 to 9 and the terminator byte 10, so byte 11 must still be '#'.
        std::memset(buffer, '#', sizeof buffer);
        DWORD copied = GetPrivateProfileStringA(c.section, c.key, c.fallback, buffer, c.size, c.file.c_str());
        EXPECT_EQ(std::string(buffer), c.value) << c.what;
        // The count leaves out the terminator, also for a value that was cut: 10 for size 11.
        EXPECT_EQ(copied, c.value.size()) << c.what;
        // At size 256 there is no byte after the given size to look at; buffer[256] would lie
        // outside the array.
        if (c.size < sizeof buffer) {
            EXPECT_EQ(buffer[c.size], '#') << c.what << ": nothing written past the size";
        }
    }
}

TEST_F(ProfileTest, IntegersAndDegenerateCalls)
{
    const std::string file = m_folder.Path() + "/TalveriUpdate.dat";
    struct Case
    {
        const char* key;
        INT fallback;
        // The function returns an unsigned number, so -7 arrives as 4294967289.
        UINT value;
        const char* what;
    } cases[] = {
        {"Count", 5, 42, "reading stops at the first other character"}, {"Hex", 5, 31, "0x is hexadecimal"},
        {"Minus", 5, static_cast<UINT>(-7), "a leading minus"},         {"BaseURL0", 5, 0, "no digit is 0"},
        {"Missing", 5, 5, "a missing key gives the default"},
    };
    // The default stands in for a missing key only: BaseURL0 exists but has no leading digit, so
    // it gives 0 and not 5.
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileIntA("Setting", c.key, c.fallback, file.c_str()), c.value) << c.what;

    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(GetPrivateProfileStringA("Setting", "Count", "", buffer, 0, file.c_str()), 0u);
    EXPECT_STREQ(buffer, "xxxxxxx") << "a size of 0 writes nothing";
    // Without a buffer the call reports 0 characters, even though the key exists and the size is
    // not 0.
    EXPECT_EQ(GetPrivateProfileStringA("Setting", "Count", "", nullptr, 8, file.c_str()), 0u);
    // With neither section nor key the result is empty although the file has sections. Unlike the
    // call with size 0, this one does write a terminator over the old text.
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str()), 0u);
    EXPECT_STREQ(buffer, "");
}

} // namespace
