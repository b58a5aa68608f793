// The updater's settings file, its base-address choice, the command-line switches and the
// session log, in the test's own folder with the fake clock.

#include "updater/UpdaterSettings.h"

#include "updater/UpdaterLog.h"

#include "platform/testing/clock.h"
#include "tests/support/ScratchFolder.h"

#include "tests/updater/UpdaterFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace updatersettings_test {
namespace {

using updater_test::ReadWholeFile;

// The temporary stream closes at the end of the statement, so the file is complete before a later
// call reads it. Opening truncates, so nothing of an earlier case's longer text remains, and
// binary mode keeps the line ends as given.
void WriteFile(const std::string& kName, const std::string& kBytes)
{
    std::ofstream(kName, std::ios::binary) << kBytes;
}

// The platform's rand after srand(seed): state * 214013 + 2531011, bits 16..30.
unsigned FirstRand(unsigned uiSeed)
{
    // Unsigned arithmetic wraps modulo 2^32, which large seeds rely on. Seed 0 gives 2531011 >> 16
    // = 38; seed 1 gives 2745024 >> 16 = 41.
    return ((uiSeed * 214013u + 2531011u) >> 16) & 0x7fffu;
}

class UpdaterSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::testing::ResetClock();
        plat::testing::UseFakeClock();
        // The settings are shared by the whole process, so values of an earlier test would
        // otherwise still be in force here.
        ResetUpdaterSettings();
        std::remove(UPDATER_SETTINGS_FILE);
        std::remove(UPDATER_LOG_FILE);
    }
    void TearDown() override
    {
        plat::testing::ResetClock();
        std::remove(UPDATER_SETTINGS_FILE);
        std::remove(UPDATER_LOG_FILE);
    }
    // The program start's order: first scan, settings file, second scan.
    CommandLineAction Start(const std::string& kSettings, const char* pcCommandLine)
    {
        // The default file is written even when the command line names another one with /P; a test
        // can then tell by the host which of the two was read.
        WriteFile(UPDATER_SETTINGS_FILE, kSettings);
        ResetUpdaterSettings();
        // Has to run before the load, because /P decides which file the load opens.
        ScanSettingsFileSwitch(pcCommandLine);
        EXPECT_TRUE(LoadUpdaterSettings());
        // Runs after the load so that switches win over the file: DataFile=list.dat with "/d
        // other.dat" ends as other.dat.
        return ApplyCommandLine(pcCommandLine);
    }
};

TEST_F(UpdaterSettingsTest, SettingsFileAndSwitches)
{
    struct Case
    {
        const char* pcWhat;
        // Null means that no settings file exists at all, unlike a file with an empty section.
        const char* pcFile;
        const char* pcCommandLine;
        const char* pcHost;
        int iPort;
        const char* pcUser;
        const char* pcPath;
        const char* pcDataFile;
        const char* pcId;
    } akCases[] = {
        {"host, colon and port", "[Setting]\nServerAddress=patch.example:8080\n", "", "patch.example", 8080, "", "",
         "hashlist.dat", ""},
        {"no colon: the port stays 0", "[Setting]\nServerAddress=patch.example\n", "", "patch.example", 0, "", "",
         "hashlist.dat", ""},
        {"a colon and a letter: port 0", "[Setting]\nServerAddress=patch.example:x80\n", "", "patch.example", 0, "", "",
         "hashlist.dat", ""},
        {"an empty DataFile is the default", "[Setting]\nDataFile=\nData=/patch\nFTPUserName=joe\n", "", "", 0, "joe",
         "/patch", "hashlist.dat", ""},
        {"a reserved user name is not used", "[Setting]\nFTPUserName=GUEST\nFTPPassword=pw\n", "", "", 0, "", "",
         "hashlist.dat", ""},
        {"reserved names compare with case", "[Setting]\nFTPUserName=Guest\n", "", "", 0, "Guest", "", "hashlist.dat",
         ""},
        {"lower-case /i and /d", "[Setting]\nDataFile=list.dat\n", "/i player7 /d other.dat", "", 0, "", "",
         "other.dat", "player7"},
        {"/B replaces host and path, the port stays; /Q and its token are skipped",
         "[Setting]\nServerAddress=old.example:81\nData=/old\n", "/B http://new.example:99/new/path?x /Q token",
         "new.example", 81, "", "/new/path", "hashlist.dat", ""},
        {"a /B the cracker rejects is ignored", "[Setting]\nServerAddress=old.example:81\nData=/old\n", "/B not-a-url",
         "old.example", 81, "", "/old", "hashlist.dat", ""},
        {"no settings file", nullptr, "", "", 0, "", "", "hashlist.dat", ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Start cannot serve the null case: it builds a std::string from the text and expects the
        // load to succeed. The other branch does the same steps with the file removed and leaves
        // the load's result unchecked.
        if (kCase.pcFile)
            Start(kCase.pcFile, kCase.pcCommandLine);
        else {
            std::remove(UPDATER_SETTINGS_FILE);
            ResetUpdaterSettings();
            LoadUpdaterSettings();
            ApplyCommandLine(kCase.pcCommandLine);
        }
        const UpdaterSettings& kSettings = GetUpdaterSettings();
        EXPECT_EQ(kCase.pcHost, kSettings.m_kServerHost);
        EXPECT_EQ(kCase.iPort, kSettings.m_iServerPort);
        EXPECT_EQ(kCase.pcUser, kSettings.m_kUserName);
        // A query is not part of the path: /B with /new/path?x leaves /new/path.
        EXPECT_EQ(kCase.pcPath, kSettings.m_kDataPath);
        EXPECT_EQ(kCase.pcDataFile, kSettings.m_kDataFile);
        EXPECT_EQ(kCase.pcId, kSettings.m_kId);
        EXPECT_EQ(UPDATER_SETTINGS_FILE, kSettings.m_kSettingsFile);
        EXPECT_EQ("TalveriClient.exe", kSettings.m_kClientProgram);
    }
}

TEST_F(UpdaterSettingsTest, ReservedUserNamesKeepThePassword)
{
    // The comparison is case-sensitive, so the names stand here in the exact upper-case form that
    // is refused. Only the name is blanked; the password read from the same file stays.
    for (const char* pcName : {"ANONYMOUS", "GUEST", "ADMIN", "ROOT", "TEST"}) {
        Start(std::string("[Setting]\nFTPUserName=") + pcName + "\nFTPPassword=pw\n", "");
        EXPECT_EQ("", GetUpdaterSettings().m_kUserName) << pcName;
        EXPECT_EQ("pw", GetUpdaterSettings().m_kPassword);
    }
}

TEST_F(UpdaterSettingsTest, BaseAddressChosenByTheTickCount)
{
    // BaseURL3 is absent, so BaseURL4 is never read: two entries
    const char* pcFile = "[Setting]\nServerAddress=plain.example:81\nData=/plain\n"
                         "BaseURL1=http://one.example/a\nBaseURL2=http://two.example:8000/b?q\n"
                         "BaseURL4=http://four.example/d\n";
    // The first random values for these ticks are 38, 41, 7584 and 13603, so the even ones choose
    // BaseURL1 and the odd ones BaseURL2, each twice. The last tick also exercises the 32-bit
    // wrap.
    for (unsigned uiTick : {0u, 1u, 12345u, 86400000u}) {
        // The tick count must be in place before Start, since the choice is made while the
        // settings load.
        plat::testing::SetFakeTickCount(uiTick);
        Start(pcFile, "");
        const bool bSecond = FirstRand(uiTick) % 2 == 1;
        const UpdaterSettings& kSettings = GetUpdaterSettings();
        EXPECT_EQ(bSecond ? "two.example" : "one.example", kSettings.m_kServerHost) << uiTick;
        // A base address without a port means 80. The 81 of ServerAddress and the path /plain are
        // replaced along with the host.
        EXPECT_EQ(bSecond ? 8000 : 80, kSettings.m_iServerPort);
        EXPECT_EQ(bSecond ? "/b" : "/a", kSettings.m_kDataPath);
    }
    // a rejected value is skipped and logged; the next key is still read
    Start("[Setting]\nServerAddress=plain.example\nBaseURL1=nonsense\nBaseURL2=http://two.example/b\n", "");
    // With BaseURL1 rejected only one entry is left, so this result does not depend on the tick
    // count.
    EXPECT_EQ("two.example", GetUpdaterSettings().m_kServerHost);
    EXPECT_NE(std::string::npos, ReadWholeFile(UPDATER_LOG_FILE).find("BaseURL1 : URL of 8 characters not understood"));
}

TEST_F(UpdaterSettingsTest, SettingsFileSwitchAndActions)
{
    // a name without a folder part would be looked for in the Windows folder
    WriteFile("other.ini", "[Setting]\nServerAddress=from.other\n");
    // the later /P wins; /C ends the scan
    CommandLineAction kAction = Start("[Setting]\nServerAddress=default\n", "/P first.ini /p ./other.ini /C /I late");
    // The switch letter is accepted in either case, and first.ini need not exist because the later
    // name replaces it before the load.
    EXPECT_EQ("./other.ini", GetUpdaterSettings().m_kSettingsFile);
    EXPECT_EQ("from.other", GetUpdaterSettings().m_kServerHost);
    EXPECT_TRUE(kAction.m_bCleanup);
    // "/I late" stands behind /C and is therefore not read.
    EXPECT_EQ("", GetUpdaterSettings().m_kId);
    std::remove("other.ini");

    // /R keeps the rest of the line, and the scan goes on over it
    kAction = Start("[Setting]\n", "/R /I abc /D x.dat");
    EXPECT_TRUE(kAction.m_bRestart);
    EXPECT_FALSE(kAction.m_bCleanup);
    // The kept text starts after "/R ", so it can be handed on without carrying the restart switch
    // along.
    EXPECT_EQ("/I abc /D x.dat", kAction.m_kKeptArguments);
    EXPECT_EQ("abc", GetUpdaterSettings().m_kId);
    EXPECT_EQ("x.dat", GetUpdaterSettings().m_kDataFile);

    // a switch's value is never taken for a switch
    Start("[Setting]\n", "/H /I /D y.dat");
    // /H takes the next token whatever it looks like, so "/I" becomes its value and the scan
    // resumes at /D.
    EXPECT_EQ("/I", GetUpdaterSettings().m_kInformation);
    EXPECT_EQ("", GetUpdaterSettings().m_kId);
    EXPECT_EQ("y.dat", GetUpdaterSettings().m_kDataFile);

    // a value of 260 characters is refused and logged; 259 are taken
    Start("[Setting]\n", ("/I " + std::string(260, 'x') + " /D ok.dat").c_str());
    EXPECT_EQ("", GetUpdaterSettings().m_kId);
    // The refused value is still consumed as one token; otherwise the scan would not find /D
    // behind it.
    EXPECT_EQ("ok.dat", GetUpdaterSettings().m_kDataFile);
    EXPECT_NE(std::string::npos, ReadWholeFile(UPDATER_LOG_FILE).find("Option /I : value longer than 259 characters"));
    Start("[Setting]\n", ("/I " + std::string(259, 'x')).c_str());
    EXPECT_EQ(std::string(259, 'x'), GetUpdaterSettings().m_kId);
}

TEST_F(UpdaterSettingsTest, SessionLog)
{
    plat::testing::SetFakeTimeZoneOffset(540);
    // Written before the log is initialized. The expected text starts with the initialization line
    // at offset 0, so InitUpdaterLog must discard this entry.
    WriteUpdaterLog("before %d\n", 1);
    InitUpdaterLog();
    // An empty command line gets an entry of its own, compared below byte for byte; the escapes
    // there must survive any re-encoding of this source.
    ApplyCommandLine("");
    ApplyCommandLine("/I someone");
    Start("[Setting]\nFTPPassword=hunter2\n", "/I x");
    // This text has no line end, so the log ends in the middle of a line. The prefix takes 22
    // characters, which leaves 4095 - 22 = 4073 of the 5000.
    WriteUpdaterLog("%s", std::string(5000, 'y').c_str());
    const std::string kLog = ReadWholeFile(UPDATER_LOG_FILE);
    const std::string kPrefix = "[2009/01/01 09:00:00] ";
    const std::string kExpected = kPrefix + "==== LogFile Initialized. ====\r\n" + kPrefix +
                                  "\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x82\xCC\x8E\x77\x92\xE8\x82\xCD\x82\xA0"
                                  "\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\r\n" +
                                  kPrefix + "ID = someone\r\n" + kPrefix + "ID = x\r\n";
    // Must be an ASSERT: substr throws when its start lies past the end of a shorter log.
    ASSERT_GE(kLog.size(), kExpected.size());
    EXPECT_EQ(kExpected, kLog.substr(0, kExpected.size()));
    // the long entry is cut to 4,095 characters with its prefix; the password never appears
    EXPECT_EQ(kPrefix + std::string(4095 - kPrefix.size(), 'y'), kLog.substr(kExpected.size()));
    EXPECT_EQ(std::string::npos, kLog.find("hunter2"));
}

TEST_F(UpdaterSettingsTest, LogThatCannotBeOpened)
{
    // A folder under the log's name makes opening fail; both log calls must then return normally
    // and leave the folder alone.
    std::filesystem::create_directory(UPDATER_LOG_FILE);
    InitUpdaterLog();
    WriteUpdaterLog("dropped\n");
    EXPECT_TRUE(std::filesystem::is_directory(UPDATER_LOG_FILE));
    std::filesystem::remove(UPDATER_LOG_FILE);
}

// The log file stays open between entries, yet every entry lands in the "session.log" of the
// current folder at the time of the entry: after a deletion, a change of folder, a folder in the
// file's place and the log's end.
TEST_F(UpdaterSettingsTest, LogFollowsItsFileBetweenEntries)
{
    plat::testing::SetFakeTimeZoneOffset(540);
    const std::string kPrefix = "[2009/01/01 09:00:00] ";
    const std::filesystem::path kHome = std::filesystem::current_path();
    InitUpdaterLog();
    WriteUpdaterLog("one\n");
    EXPECT_EQ(kPrefix + "==== LogFile Initialized. ====\r\n" + kPrefix + "one\r\n", ReadWholeFile(UPDATER_LOG_FILE));

    // Removed while the log may still hold it open. The next entry has to go to a new file, and
    // that file gets no initialization line.
    std::remove(UPDATER_LOG_FILE);
    WriteUpdaterLog("two\n");
    EXPECT_EQ(kPrefix + "two\r\n", ReadWholeFile(UPDATER_LOG_FILE));

    {
        talveri::test::ScratchFolder kOther;
        std::filesystem::current_path(kOther.Path());
        WriteUpdaterLog("three\n");
        // Back to the home folder before kOther goes out of scope, so the test does not stay in a
        // folder it no longer owns.
        std::filesystem::current_path(kHome);
        EXPECT_EQ(kPrefix + "three\r\n", kOther.Read(UPDATER_LOG_FILE));
    }
    WriteUpdaterLog("four\n");
    // Coming back appends to the existing file: "two" is still there and "three" is not.
    EXPECT_EQ(kPrefix + "two\r\n" + kPrefix + "four\r\n", ReadWholeFile(UPDATER_LOG_FILE));

    std::remove(UPDATER_LOG_FILE);
    std::filesystem::create_directory(UPDATER_LOG_FILE);
    WriteUpdaterLog("dropped\n");
    EXPECT_TRUE(std::filesystem::is_directory(UPDATER_LOG_FILE));
    std::filesystem::remove(UPDATER_LOG_FILE);
    WriteUpdaterLog("five\n");
    CloseUpdaterLog();
    // An entry after CloseUpdaterLog opens the file again and appends, so "five" survives. That
    // leaves the log open once more, hence the second close.
    WriteUpdaterLog("six\n");
    CloseUpdaterLog();
    EXPECT_EQ(kPrefix + "five\r\n" + kPrefix + "six\r\n", ReadWholeFile(UPDATER_LOG_FILE));
}

} // namespace
} // namespace updatersettings_test
