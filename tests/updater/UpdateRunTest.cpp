// The update run end to end against the tests' loopback server, in a temporary game folder.

#include "tests/updater/OneProcessor.h"
#include "tests/updater/UpdateRunFixture.h"

#include <wincrypt.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace updaterun_test {
namespace {

using updater_test::ReadWholeFile;
using updater_test::UpdateRunFixture;

bool Exists(const std::string& kPath)
{
    struct stat kStatus;
    // lstat looks at a link itself, not at its target, so a link counts as present even when it
    // points nowhere. DeleteEntries needs this to tell a removed link from a removed target.
    return lstat(kPath.c_str(), &kStatus) == 0;
}

void WriteGameFile(const std::string& kPath, const std::string& kBytes)
{
    std::filesystem::path kFile(kPath);
    // A bare name such as "readme.txt" has an empty parent path, which is no folder to create.
    if (kFile.has_parent_path())
        std::filesystem::create_directories(kFile.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the caller starts a run. An existing file is truncated first.
    std::ofstream(kPath, std::ios::binary) << kBytes;
}

class UpdateRunTest : public UpdateRunFixture
{
};

// The FILE pass as it runs with more processors than one (reading ahead) and on one only
// (reading each file at its turn): the same judgements either way.
class UpdateRunProcessorsTest : public UpdateRunFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // A thread inherits the processors of the thread that starts it, so the pin has to be in place
    // before RunUpdate starts the worker. The base SetUp goes first, since the settings and the
    // folder are the same for both parameters.
    void SetUp() override
    {
        UpdateRunFixture::SetUp();
        if (GetParam()) {
            m_pkOne = std::make_unique<updater_test::OneProcessor>();
            ASSERT_TRUE(m_pkOne->Pinned());
        }
    }
    void TearDown() override
    {
        // The pin sits on the thread that also runs the other tests. Dropping it first gives that
        // thread its processors back before the rest is torn down.
        m_pkOne.reset();
        UpdateRunFixture::TearDown();
    }

private:
    // Null for the parameter false, when the run may use every processor the process has.
    std::unique_ptr<updater_test::OneProcessor> m_pkOne;
};

INSTANTIATE_TEST_SUITE_P(Processors, UpdateRunProcessorsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& kInfo) {
                             // Becomes the last part of the test's name, so a failure shows which
                             // way of reading was in use.
                             return kInfo.param ? "OneProcessor" : "AllProcessors";
                         });

TEST_F(UpdateRunTest, FullRunFromAnEmptyFolderThenARerun)
{
    // 50000 equal bytes shrink a lot, so the payload and the content differ in both size and
    // digest, and mixing up the two pairs in the list line would fail the run.
    const std::string kBig(50000, 'z');
    ServeList(ServeFile("data\\packed.bin", kBig, true) + ServeFile("readme.txt", "hello") +
              ServeFile("sub\\md5.txt", "md5 listed", false, true));
    RunUpdate();
    EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
    EXPECT_EQ(kBig, ReadWholeFile("data/packed.bin"));
    EXPECT_EQ("hello", ReadWholeFile("readme.txt"));
    EXPECT_EQ("md5 listed", ReadWholeFile("sub/md5.txt"));
    EXPECT_FALSE(Exists("readme.txt" UPDATE_TEMPORARY_SUFFIX));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(LogHas("GetMissingFile() : Update Completed.\n"));
    EXPECT_TRUE(LogHas("Update Success : file data\\packed.bin \n"));
    // Shorter paths first; the compressed payload under its own name; one connection.
    const std::vector<std::string> kExpected = {"/up/hashlist.dat", "/up/readme.txt", "/up/sub/md5.txt",
                                                "/up/data/packed.bin.compressed"};
    EXPECT_EQ(kExpected, RequestedPaths());
    // The server numbers its connections. The value 1 on every request shows that the list and the
    // files came over the same one.
    for (const auto& kRequest : m_kServer.Requests())
        EXPECT_EQ(1, kRequest.connection);
    const std::string kCache = ReadWholeFile(VERIFY_CACHE_FILE);
    EXPECT_NE(std::string::npos, kCache.find("data\\packed.bin "));
    EXPECT_NE(std::string::npos, kCache.find(" 1\r\n"));
    // A new file gets no execute bit.
    struct stat kStatus;
    ASSERT_EQ(0, stat("readme.txt", &kStatus));
    // 0111 covers the execute bits of owner, group and others.
    EXPECT_EQ(0u, kStatus.st_mode & 0111);

    // The rerun asks for the list only.
    m_kServer.ClearRequests();
    // The files and the cache of the first run are still in place, which is what makes a request
    // for the list alone enough.
    RunUpdate();
    EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
    EXPECT_EQ(std::vector<std::string>{"/up/hashlist.dat"}, RequestedPaths());
}

// Local files are digested whole, whatever their size: around the sizes a read takes at once
// and past them. Only a file whose last byte differs is fetched.
TEST_P(UpdateRunProcessorsTest, LocalFilesOfEverySizeAreDigestedWhole)
{
    std::string kList;
    for (size_t stSize : {size_t{0}, size_t{1}, size_t{262143}, size_t{262144}, size_t{262145}, size_t{700001}}) {
        std::string kBytes(stSize, '\0');
        for (size_t i = 0; i < stSize; ++i)
            kBytes[i] = static_cast<char>((i * 131 + stSize) >> 3);
        const std::string kName = "size" + std::to_string(stSize) + ".bin";
        // Even sizes are listed with MD5 and odd ones with SHA-1, so 0 and 262144 take the first
        // kind and the other four sizes the second.
        kList += ServeFile(kName, kBytes, false, stSize % 2 == 0);
        WriteGameFile(kName, kBytes);
    }
    const std::string kLast(300000, 'l');
    kList += ServeFile("last.bin", kLast);
    // The size stays 300000, so comparing sizes can't find the change. The differing byte lies
    // past offset 262144, so a digest that stopped there would miss it as well.
    WriteGameFile("last.bin", kLast.substr(0, kLast.size() - 1) + "x");
    ServeList(kList);
    RunUpdate();
    EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
    // The six intact files appear in no request: their digests matched on disk.
    EXPECT_EQ((std::vector<std::string>{"/up/hashlist.dat", "/up/last.bin"}), RequestedPaths());
    EXPECT_EQ(kLast, ReadWholeFile("last.bin"));
    EXPECT_TRUE(LogHas("Unmatch HashData : File last.bin will be update. \n"));
}

// The lines the pass writes for its files, without their time prefix.
std::vector<std::string> FileLines(const std::string& kLog)
{
    // The beginnings of the lines that judge or fetch a file. Other lines of the session log are
    // dropped, so a test can compare the whole result with an exact list.
    static const char* const apcKinds[] = {"Correct Hash",       "Difference Hash",  "CompareHash",
                                           "Couldn't find File", "Unmatch HashData", "Update Success"};
    std::vector<std::string> kLines;
    std::istringstream kIn(kLog);
    for (std::string kLine; std::getline(kIn, kLine);) {
        // Cuts at the first "] ", which ends the time prefix. Later ones, as in "[local] vs", stay
        // in the text. The log should come from Log(), whose lines have lost their "\r"; otherwise
        // it would stay at the end of each line.
        const std::string kText = kLine.substr(kLine.find("] ") + 2);
        for (const char* pcKind : apcKinds)
            if (kText.compare(0, std::strlen(pcKind), pcKind) == 0)
                kLines.push_back(kText);
    }
    // The lines keep the order of the log, which is what the callers check.
    return kLines;
}

// Files are read ahead of their turn, yet each is judged as it is at its turn and in list order:
// missing ones, one that cannot be read and ones that differ are fetched, each where it comes.
TEST_P(UpdateRunProcessorsTest, FilesAreJudgedInTurnWhileTheNextAreReadAhead)
{
    // What the disk holds for an entry when the run starts. The server has the right content in
    // all four cases.
    enum Kind
    {
        Intact,
        Missing,
        Unreadable,
        Changed
    };
    std::string kList;
    std::vector<std::string> kExpected;
    std::vector<std::string> kFetched = {"/up/hashlist.dat"};
    for (int i = 0; i < 60; ++i) {
        // Two missing files follow each other, and the other odd ones stand apart with intact
        // files between them. Of the 60 files 55 are intact and 5 have to be fetched.
        const Kind eKind = i == 5 || i == 6 ? Missing : i == 11 ? Unreadable : i == 17 || i == 40 ? Changed : Intact;
        char acName[16];
        std::snprintf(acName, sizeof(acName), "f%02d.bin", i);
        // The lengths grow by 997 a file, from 1000 to 59823 before the name is added. The letter
        // repeats after 26 files, but the name at the end differs for each, so a file judged with
        // another's bytes would show a wrong digest.
        const std::string kContent = std::string(1000 + i * 997 % 60000, static_cast<char>('a' + i % 26)) + acName;
        const std::string kDigest = updater_test::HexDigest(kContent);
        kList += ServeFile(acName, kContent);
        if (eKind != Missing)
            WriteGameFile(acName, eKind == Changed ? "changed" : kContent);
        // The file is written intact above and only reading it fails, so a fetch here comes from
        // the failed read and not from a difference in content.
        if (eKind == Unreadable)
            plat::testing::FailFileOperation(plat::testing::FileOp::Read, acName, ERROR_READ_FAULT);
        const std::string kCorrect = "Correct Hash : " + kDigest + " [local] vs " + kDigest + " [reference]";
        // An intact file leaves a single line and no request.
        if (eKind == Intact) {
            kExpected.push_back(kCorrect);
            continue;
        }
        // Only a changed file has a local digest to compare, and so logs the three lines of a
        // mismatch. An unreadable file is logged like a missing one, with "Couldn't find File".
        if (eKind == Changed) {
            kExpected.push_back("Difference Hash Error : " + updater_test::HexDigest("changed") + " [local] vs " +
                                kDigest + " [reference]");
            kExpected.push_back("CompareHash() Error : Code = -9");
            kExpected.push_back("Unmatch HashData : File " + std::string(acName) + " will be update. ");
        } else
            kExpected.push_back("Couldn't find File : File " + std::string(acName) + " will be update. ");
        // A fetched file logs two matches before its success line. They are identical here because
        // the payload is uncompressed, so both digests in its list line are the same.
        kExpected.insert(kExpected.end(), {kCorrect, kCorrect, "Update Success : file " + std::string(acName) + " "});
        kFetched.push_back("/up/" + std::string(acName));
    }
    ServeList(kList);
    // The whole log is compared below, so it has to hold this run only.
    std::remove(UPDATER_LOG_FILE);
    RunUpdate();
    EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
    // Equality of the two lists checks the order too: a line written when a file was read ahead,
    // and not at its turn, would stand in the wrong place.
    EXPECT_EQ(kExpected, FileLines(Log()));
    EXPECT_EQ(kFetched, RequestedPaths());
    EXPECT_NE("changed", ReadWholeFile("f17.bin"));
}

// A file fetched under one name is the file another entry names in another case: that entry
// sees the new content, not what was read ahead before the fetch.
TEST_F(UpdateRunTest, AFetchedFileIsSeenUnderItsOtherName)
{
    WriteGameFile("A/same.txt", "old content");
    // The server has a route for each spelling, so a second fetch would succeed and show up as a
    // third request. Judging the second entry by the old bytes would cause just that.
    ServeList(ServeFile("A\\same.txt", "new content") + ServeFile("a\\same.txt", "new content"));
    RunUpdate();
    EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
    EXPECT_EQ("new content", ReadWholeFile("A/same.txt"));
    EXPECT_EQ((std::vector<std::string>{"/up/hashlist.dat", "/up/A/same.txt"}), RequestedPaths());
}

// The status text's control: asks for a cancel when it names the fourth entry.
LRESULT CALLBACK CancellingStatusProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The 15 characters take in both spaces before the 3 and the " / " after it, so neither 13 nor
    // 30 matches. Counting starts at zero, which makes 3 the fourth entry.
    if (uMsg == WM_SETTEXT && lParam && std::strncmp(reinterpret_cast<const char*>(lParam), "Verifying  3 / ", 15) == 0)
        RequestUpdateCancel();
    // The default procedure stores the text, which the test reads back with GetWindowTextA.
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A cancel in the middle of the FILE pass ends it before the next entry, with the reader that
// runs ahead stopped: the entry it was asked at is the last one verified and remembered.
TEST_F(UpdateRunTest, CancelInTheMiddleOfThePass)
{
    // Each file on disk matches its entry, so the pass has nothing to fetch and only the cancel
    // can end it early. 300 entries leave plenty to read ahead when it comes at the fourth.
    std::string kList;
    for (int i = 0; i < 300; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "f%03d.bin", i);
        const std::string kContent(3000 + i * 37, static_cast<char>(i));
        kList += ServeFile(acName, kContent);
        WriteGameFile(acName, kContent);
    }
    // The list is parsed straight from memory and not served, as this test calls the pass itself
    // without the worker.
    ASSERT_TRUE(ParseHashList(kList.data(), kList.size()));
    WNDCLASSA kClass = {};
    kClass.lpfnWndProc = CancellingStatusProc;
    kClass.lpszClassName = "CancellingStatus";
    ASSERT_TRUE(RegisterClassA(&kClass));
    HWND hWindow =
        CreateWindowExA(0, "CancellingStatus", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWindow);
    // For a child window the menu argument is its control identifier, so this is the control that
    // IDC_STATUS_TEXT names within hWindow.
    HWND hStatus = CreateWindowExA(0, "CancellingStatus", "", WS_CHILD, 0, 0, 10, 10, hWindow,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(IDC_STATUS_TEXT)), nullptr, nullptr);
    ASSERT_NE(nullptr, hStatus);
    SetUpdaterWindow(hWindow);
    std::remove(UPDATER_LOG_FILE);
    // RunUpdate is not used here, so the test sets the running state by hand.
    SetUpdateState(UPDATE_STATE_RUNNING);

    // The pass runs on the thread that owns the windows, so a text it sends to the control reaches
    // CancellingStatusProc at once, with no message loop.
    EXPECT_FALSE(VerifyAndDownloadFiles(GetUpdateFileSet()));
    EXPECT_EQ(UPDATE_STATE_CANCEL, GetUpdateState());
    // One "Correct Hash" line for each of f000 to f003. The entry at which the cancel came is
    // still finished, and f004 is not begun.
    EXPECT_EQ(4u, FileLines(Log()).size());
    EXPECT_EQ(4u, GetVerifyCache().size());
    EXPECT_EQ(1u, GetVerifyCache().count("f003.bin"));
    char acText[64] = {};
    GetWindowTextA(hStatus, acText, sizeof(acText));
    // The control still shows the entry of the cancel, so no later entry was announced.
    EXPECT_STREQ("Verifying  3 / 300 \nf003.bin", acText);

    // The updater must let go of the window before it is destroyed, and the class can be
    // unregistered only when no window uses it. A class left behind would make a repeat of this
    // test fail to register it.
    SetUpdaterWindow(nullptr);
    DestroyWindow(hWindow);
    UnregisterClassA("CancellingStatus", nullptr);
}

TEST_F(UpdateRunTest, CachedChangesAreSeenAfterFullCheckOrAChangedLine)
{
    // All the contents used here are 11 characters long, "tampered!!!" included, so no step of the
    // test can be decided by the file's size.
    const std::string kLine = ServeFile("game.dat", "version one");
    ServeList(kLine);
    RunUpdate();
    // Changed on disk, cached with the same line: not noticed.
    WriteGameFile("game.dat", "tampered!!!");
    m_kServer.ClearRequests();
    RunUpdate();
    EXPECT_EQ("tampered!!!", ReadWholeFile("game.dat"));
    // The one request is for the list.
    EXPECT_EQ(1u, RequestedPaths().size());
    // A full check starts without the cache and digests every file.
    std::remove(VERIFY_CACHE_FILE);
    // The setting holds until a run succeeds, so it covers just the next one.
    SetFullCheck(true);
    RunUpdate();
    EXPECT_EQ("version one", ReadWholeFile("game.dat"));
    EXPECT_FALSE(IsFullCheck()); // cleared after it succeeded
    // A changed line is digested again and fetched.
    ServeList(ServeFile("game.dat", "version two"));
    // The cache still knows the file by its old line. The new line has another digest, so that
    // entry no longer vouches for the file.
    RunUpdate();
    EXPECT_EQ("version two", ReadWholeFile("game.dat"));
}

// Each case starts from a correct route and a correct list line, damages one of them, and expects
// the old file to survive together with exactly one box. The exception is the body that is longer
// than announced, which has to succeed.
TEST_F(UpdateRunTest, BadDownloadsKeepTheOldFile)
{
    using talveri::test::HttpTestRoute;
    struct Case
    {
        const char* pcName;
        // Gets copies of the route and the line and may change either. Neither has reached the
        // server in its changed form yet.
        void (*pfnBreak)(HttpTestRoute& kRoute, std::string& kLine);
        // The text of the one box expected, or null when the run has to succeed.
        const char* pcBox;
    } akCases[] = {
        {"corrupted payload", [](HttpTestRoute& k, std::string&) { k.body[3] ^= 1; }, "mismatch occured in data file"},
        {"payload digest of another file",
         [](HttpTestRoute& k, std::string& kLine) {
             // The first ", " follows the path, so the 40 characters after it are the payload's
             // SHA-1. The new value is a real digest, only of other bytes.
             kLine.replace(kLine.find(", ") + 2, 40, updater_test::HexDigest(k.body + "x"));
         },
         "mismatch occured in data file"},
        {"output digest wrong",
         [](HttpTestRoute&, std::string& kLine) {
             // The line ends in "digest, size, digest, size". The inner rfind finds the comma
             // before the last size, the outer one the comma before the content's digest, and 2
             // steps over ", ". The payload still matches its own digest, so the mismatch can only
             // show after inflating.
             const size_t stAt = kLine.rfind(", ", kLine.rfind(", ") - 1) + 2;
             kLine.replace(stAt, 40, std::string(40, 'A'));
         },
         "mismatch occured in data file"},
        {"file size larger than the inflated bytes",
         [](HttpTestRoute&, std::string& kLine) { kLine.insert(kLine.size() - 2, "0"); }, "mismatch occured in data file"},
        {"truncated body", [](HttpTestRoute& k, std::string&) { k.cutAfter = 10; },
         "server connection has been closed.\nplease execute this program after while."},
        {"too long body",
         [](HttpTestRoute& k, std::string&) {
             // The length is taken before the extra bytes are added, so the header announces
             // exactly the right payload.
             k.length = HttpTestRoute::Length::Given;
             k.lengthValue = std::to_string(k.body.size());
             k.body += "trailing bytes";
         },
         nullptr}, // nothing past Content-Length is read: the file is whole
        {"no Content-Length", [](HttpTestRoute& k, std::string&) { k.length = HttpTestRoute::Length::Absent; },
         "server connection has been closed.\nplease execute this program after while."},
        {"huge Content-Length",
         [](HttpTestRoute& k, std::string&) {
             // One byte more than 1 GiB, announced only: the body itself stays small.
             k.length = HttpTestRoute::Length::Given;
             k.lengthValue = "1073741825";
         },
         "server connection has been closed.\nplease execute this program after while."},
        {"negative Content-Length",
         [](HttpTestRoute& k, std::string&) {
             k.length = HttpTestRoute::Length::Given;
             k.lengthValue = "-5";
         },
         "server connection has been closed.\nplease execute this program after while."},
        {"missing on the server", [](HttpTestRoute& k, std::string&) { k.status = 404; },
         "following files are missing on the server.\nFile : data\\keep.binpossibly during maintenance."},
    };
    const std::string kNew(3000, 'n');
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        WriteGameFile("data/keep.bin", "the old content");
        // The case with the too long body succeeds and remembers the line that the next case uses
        // again. With that entry kept, the old content written above would pass as verified and
        // nothing would be fetched.
        std::remove(VERIFY_CACHE_FILE);
        ForgetBoxes();
        std::string kLine = ServeFile("data\\keep.bin", kNew, true);
        HttpTestRoute kRoute;
        // Compressing the same content again gives the payload that ServeFile put into the line,
        // so before pfnBreak the two agree.
        kRoute.body = updater_test::Compress(kNew);
        kCase.pfnBreak(kRoute, kLine);
        // Replaces the good route that ServeFile set. This and ServeList have to come after
        // pfnBreak, which may have changed the route, the line or both.
        m_kServer.SetRoute("/up/data/keep.bin.compressed", kRoute);
        ServeList(kLine);
        RunUpdate();
        if (!kCase.pcBox) {
            EXPECT_EQ(kNew, ReadWholeFile("data/keep.bin"));
            continue;
        }
        EXPECT_EQ("the old content", ReadWholeFile("data/keep.bin"));
        EXPECT_NE(UPDATE_STATE_FINISHED, GetUpdateState());
        // A refused download must not be remembered, or the next run would take the old file for
        // the new one.
        EXPECT_EQ(std::string::npos, ReadWholeFile(VERIFY_CACHE_FILE).find("keep.bin"));
        EXPECT_EQ(std::vector<std::string>{kCase.pcBox}, BoxTexts());
        EXPECT_FALSE(Exists("data/keep.bin" UPDATE_TEMPORARY_SUFFIX));
    }
}

TEST_F(UpdateRunTest, FailedWriteKeepsTheOldFileAndItsPermissions)
{
    WriteGameFile("tool", "old program");
    // 0750 is not what a newly created file gets, so finding it again at the end shows that the
    // bits were carried over from the old file.
    ASSERT_EQ(0, chmod("tool", 0750));
    ServeList(ServeFile("tool", "new program"));
    // The failure is tied to the temporary's name, so the write fails while the old file is still
    // untouched.
    plat::testing::FailFileOperation(plat::testing::FileOp::Write, "tool" UPDATE_TEMPORARY_SUFFIX, ERROR_DISK_FULL);
    RunUpdate();
    EXPECT_EQ("old program", ReadWholeFile("tool"));
    ASSERT_EQ(1u, BoxTexts().size());
    // A position of 0 means that the box begins with this text; the system's error message after
    // it is not compared.
    EXPECT_EQ(0u, BoxTexts()[0].find("error occured while processing tool\nerror messages below:"));
    // 112 is the value of ERROR_DISK_FULL, the error set above.
    EXPECT_TRUE(LogHas("WriteFile() : file tool : Err = 112 \n"));
    EXPECT_FALSE(Exists("tool" UPDATE_TEMPORARY_SUFFIX));
    // Without the failure the new content takes the old file's place and its bits, which come
    // without a copy of the old bytes.
    plat::testing::ResetFileSteering();
    // A copy of the old file would now fail, and the run with it. Success shows that the bits were
    // taken over in some other way.
    plat::testing::FailFileOperation(plat::testing::FileOp::Copy, "tool", ERROR_DISK_FULL);
    RunUpdate();
    EXPECT_EQ("new program", ReadWholeFile("tool"));
    struct stat kStatus;
    ASSERT_EQ(0, stat("tool", &kStatus));
    EXPECT_EQ(0750u, kStatus.st_mode & 0777);
}

// The names of the files in the game folder (the session log and the cache aside).
std::vector<std::string> GameFolderNames()
{
    std::vector<std::string> kNames;
    // Looks at the top level only, and folders are listed like files.
    for (const auto& kItem : std::filesystem::directory_iterator(".")) {
        const std::string kName = kItem.path().filename().string();
        if (kName != UPDATER_LOG_FILE && kName != VERIFY_CACHE_FILE)
            kNames.push_back(kName);
    }
    // A folder is iterated in no fixed order. Callers compare with a literal list, which must
    // therefore be written in byte order, upper case before lower case.
    std::sort(kNames.begin(), kNames.end());
    return kNames;
}

TEST_F(UpdateRunTest, AReplacementTouchesNoOtherFile)
{
    // The player's own files with the names the temporary and a backup would have had.
    WriteGameFile("readme.txt", "old");
    // With this name taken, the run has to use another one for its temporary. Overwriting the
    // file, or deleting it as a leftover, would lose the player's text.
    WriteGameFile("readme.txt" UPDATE_TEMPORARY_SUFFIX, "the player's notes");
    WriteGameFile("readme.txt.old", "the player's copy");
    ServeList(ServeFile("readme.txt", "new"));
    RunUpdate();
    EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
    EXPECT_EQ("new", ReadWholeFile("readme.txt"));
    EXPECT_EQ("the player's notes", ReadWholeFile("readme.txt" UPDATE_TEMPORARY_SUFFIX));
    EXPECT_EQ("the player's copy", ReadWholeFile("readme.txt.old"));
    const std::vector<std::string> kExpected = {"readme.txt", "readme.txt.old", "readme.txt" UPDATE_TEMPORARY_SUFFIX};
    // A temporary under any other name would show as a fourth entry.
    EXPECT_EQ(kExpected, GameFolderNames()) << "no temporary and no note are left";
}

TEST_F(UpdateRunTest, AFailedRenameKeepsTheOldFile)
{
    WriteGameFile("tool", "old program");
    ServeList(ServeFile("tool", "new program"));
    // The failure names the file being replaced. By this step the new content has been fetched and
    // written, so the rename is all that is missing.
    plat::testing::FailFileOperation(plat::testing::FileOp::Move, "tool", ERROR_ACCESS_DENIED);
    RunUpdate();
    EXPECT_NE(UPDATE_STATE_FINISHED, GetUpdateState());
    EXPECT_EQ("old program", ReadWholeFile("tool"));
    // 5 is the value of ERROR_ACCESS_DENIED.
    EXPECT_TRUE(LogHas("MoveFileEx() : file tool : Err = 5 \n"));
    ASSERT_EQ(1u, BoxTexts().size());
    EXPECT_EQ(0u, BoxTexts()[0].find("error occured while processing tool\n"));
    const std::vector<std::string> kExpected = {"tool"};
    EXPECT_EQ(kExpected, GameFolderNames()) << "the run's temporary and its note are gone";
}

// The run is cut short (the process ends) at the rename that would put the new updater in
// place. The old program is still there under its name; the next run removes the temporary
// the crash left and updates again.
TEST_F(UpdateRunTest, ACrashAtTheRenameLeavesTheOldFileAndTheNextRunCleansUp)
{
    // In the fast style the child is a plain fork: it goes on in this scratch folder with the
    // settings from SetUp. The threadsafe style would start the test program anew for the child.
    GTEST_FLAG_SET(death_test_style, "fast");
    WriteGameFile("TalveriUpdate.exe", "old updater");
    // A new file gets no execute bit, so 0755 at the end can only come from the file that was
    // replaced.
    ASSERT_EQ(0, chmod("TalveriUpdate.exe", 0755));
    WriteGameFile("other" UPDATE_TEMPORARY_SUFFIX, "the player's");
    // Built before the fork, so that the child and the later run in the parent use the same line.
    const std::string kLine = ServeFile("TalveriUpdate.exe", "new updater");
    // The forked child has no server thread: it serves the list itself.
    EXPECT_EXIT(
        {
            talveri::test::HttpTestServer kServer;
            talveri::test::HttpTestRoute kRoute;
            kRoute.body = "new updater";
            kServer.SetRoute("/up/TalveriUpdate.exe", kRoute);
            kRoute.body = kLine;
            kServer.SetRoute("/up/hashlist.dat", kRoute);
            GetUpdaterSettings().m_iServerPort = kServer.Port();
            plat::testing::AbortAtFileOperation(plat::testing::FileOp::Move,
                                                "TalveriUpdate.exe" UPDATE_TEMPORARY_SUFFIX);
            UpdateFiles();
            WaitForSingleObject(GetUpdateWorker(), 20000);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(plat::testing::kFileOperationAbortExitCode), "");
    // The child had memory of its own, and only what it did to the disk is seen here. The new
    // content is complete in the temporary, and the note holds that temporary's name and nothing
    // else.
    EXPECT_EQ("old updater", ReadWholeFile("TalveriUpdate.exe"));
    EXPECT_EQ("new updater", ReadWholeFile("TalveriUpdate.exe" UPDATE_TEMPORARY_SUFFIX));
    EXPECT_EQ("TalveriUpdate.exe" UPDATE_TEMPORARY_SUFFIX, ReadWholeFile(UPDATE_TEMPORARY_NOTE));

    ServeList(kLine);
    // The parent's updater has not run yet, so this stands for a fresh process that learns of the
    // crash from the note alone.
    RunUpdate();
    EXPECT_TRUE(LogHas("Removed TalveriUpdate.exe" UPDATE_TEMPORARY_SUFFIX ", left by an interrupted update.\n"));
    EXPECT_EQ("new updater", ReadWholeFile("TalveriUpdate.exe"));
    struct stat kStatus;
    ASSERT_EQ(0, stat("TalveriUpdate.exe", &kStatus));
    EXPECT_EQ(0755u, kStatus.st_mode & 0777) << "the mode of the file it replaced";
    // It has a temporary's suffix, but the note doesn't name it, so the cleaning leaves it alone.
    EXPECT_EQ("the player's", ReadWholeFile("other" UPDATE_TEMPORARY_SUFFIX));
    const std::vector<std::string> kExpected = {"TalveriUpdate.exe", "other" UPDATE_TEMPORARY_SUFFIX};
    EXPECT_EQ(kExpected, GameFolderNames());
}

// The run is cut short at each step of a replacement, the first ones included: between the
// note and the exclusive create of the temporary, and between that create and its first write.
// Whatever the step, the next run finds what the first may have made, and leaves the new file
// alone, with no temporary and no note.
TEST_F(UpdateRunTest, ACrashAtAnyStepOfAReplacementLeavesNothingAfterTheNextRun)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case
    {
        // The child ends when this operation reaches pcPath. The same path appears with different
        // operations, so both are needed to name the step.
        plat::testing::FileOp eOp;
        const char* pcPath;
    } akCases[] = {
        {plat::testing::FileOp::Write, UPDATE_TEMPORARY_NOTE},           // the note is being written
        {plat::testing::FileOp::Create, "tool" UPDATE_TEMPORARY_SUFFIX}, // the temporary is being created
        {plat::testing::FileOp::Write, "tool" UPDATE_TEMPORARY_SUFFIX},  // created, nothing written yet
        {plat::testing::FileOp::Move, "tool" UPDATE_TEMPORARY_SUFFIX},   // written, not yet renamed
    };
    const std::string kLine = ServeFile("tool", "new program");
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::string(kCase.pcPath) + " " + std::to_string(static_cast<int>(kCase.eOp)));
        WriteGameFile("tool", "old program");
        // The exit code proves that the step was reached: a run that got past it would end with 0
        // and fail the case.
        EXPECT_EXIT(
            {
                talveri::test::HttpTestServer kServer;
                talveri::test::HttpTestRoute kRoute;
                kRoute.body = "new program";
                kServer.SetRoute("/up/tool", kRoute);
                kRoute.body = kLine;
                kServer.SetRoute("/up/hashlist.dat", kRoute);
                GetUpdaterSettings().m_iServerPort = kServer.Port();
                plat::testing::AbortAtFileOperation(kCase.eOp, kCase.pcPath);
                UpdateFiles();
                WaitForSingleObject(GetUpdateWorker(), 20000);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(plat::testing::kFileOperationAbortExitCode), "");
        // The rename is the last of the four steps, so up to there the old program has to be
        // whole.
        EXPECT_EQ("old program", ReadWholeFile("tool"));

        ServeList(kLine);
        RunUpdate();
        EXPECT_EQ("new program", ReadWholeFile("tool"));
        const std::vector<std::string> kExpected = {"tool"};
        // Covers both kinds of leftover: a temporary made by the child, and a note whose temporary
        // was not created yet.
        EXPECT_EQ(kExpected, GameFolderNames());
        // The next case puts the old program back under the same list line. A cache entry kept in
        // memory, which the child would inherit, or in the file would let that old program pass as
        // verified.
        ResetUpdateRun();
        GetVerifyCache().clear();
        std::remove(VERIFY_CACHE_FILE);
    }
}

// A list entry for the updater's own note, under any name the file system finds it by, is not
// taken (logged): fetched, it would go with the note at once and be fetched again at every run;
// a file below it would make a folder where the note goes, and a deletion would take the note.
// A file of that name in a folder is an ordinary file.
TEST_F(UpdateRunTest, AnEntryNamingTheNoteIsRefused)
{
    // The first five entries vary the name by case, a leading ".\", trailing dot and space, and a
    // path below it; the two DEL lines repeat this for deletions. The last two entries are
    // ordinary and must still be fetched.
    const std::string kList = ServeFile(UPDATE_TEMPORARY_NOTE, "a") + ServeFile("talveriupdate.TMP", "b") +
                              ServeFile(".\\TalveriUpdate.tmp", "c") + ServeFile("TalveriUpdate.tmp. ", "d") +
                              ServeFile("TalveriUpdate.tmp\\inner.txt", "e") + "DEL : TalveriUpdate.tmp, F\r\n" +
                              "DEL : ./talveriupdate.tmp/x, F\r\n" +
                              ServeFile("data\\TalveriUpdate.tmp", "in a folder") + ServeFile("data.bin", "data");
    ServeList(kList);
    // The second run shows that nothing is fetched over and over.
    for (int iRun = 0; iRun < 2; ++iRun) {
        SCOPED_TRACE(iRun);
        RunUpdate();
        EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
        ResetUpdateRun();
    }
    EXPECT_EQ("in a folder", ReadWholeFile("data/TalveriUpdate.tmp"));
    EXPECT_EQ("data", ReadWholeFile("data.bin"));
    // The first run asks for the list and two files, the second for the list alone.
    const std::vector<std::string> kFetched = {"/up/hashlist.dat", "/up/data/TalveriUpdate.tmp", "/up/data.bin",
                                               "/up/hashlist.dat"};
    EXPECT_EQ(kFetched, RequestedPaths()) << "fetched once, then trusted; the note's names never";
    const std::string kLog = Log();
    size_t stRefused = 0;
    // Going on one character past the match keeps find from returning the same one again.
    for (size_t stAt = 0; (stAt = kLog.find("is the updater's own note", stAt)) != std::string::npos; ++stAt)
        ++stRefused;
    EXPECT_EQ(14u, stRefused) << "seven entries, two runs";
    EXPECT_FALSE(Exists(UPDATE_TEMPORARY_NOTE));
}

TEST_F(UpdateRunTest, ARunRemovesOnlyTheTemporaryThatAnInterruptedRunNoted)
{
    struct Case
    {
        const char* pcWhat;
        // A string and not a pointer, because the last case puts its text together at run time.
        std::string kNote;
        // True only for the first case. The last one leads to the very same temporary by way of
        // "..", yet it has to stay: such a path is not followed even when it ends in the game
        // folder.
        bool bRemoved; // the file the note names is deleted
    } akCases[] = {
        {"a temporary of the run", "data\\a.bin.3" UPDATE_TEMPORARY_SUFFIX, true},
        {"a name that is not a temporary's", "data\\a.bin", false},
        {"a folder", "data\\dir" UPDATE_TEMPORARY_SUFFIX, false},
        {"a file that is no longer there", "data\\gone" UPDATE_TEMPORARY_SUFFIX, false},
        {"the temporary, named through the folder above",
         "..\\" + std::filesystem::current_path().filename().string() + "\\data\\a.bin.3" UPDATE_TEMPORARY_SUFFIX, false},
    };
    // With no entries, any change to the folder's files comes from the cleaning.
    ServeList("");
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Written again for each case, since the first one removes the temporary.
        WriteGameFile("data/a.bin", "game data");
        WriteGameFile("data/a.bin.3" UPDATE_TEMPORARY_SUFFIX, "half written");
        std::filesystem::create_directories("data/dir" UPDATE_TEMPORARY_SUFFIX);
        WriteGameFile(UPDATE_TEMPORARY_NOTE, kCase.kNote);
        RunUpdate();
        // Looks at the same temporary in each case, also when the note names something else, so a
        // cleaning that took more than the noted file would show.
        EXPECT_EQ(kCase.bRemoved, !Exists("data/a.bin.3" UPDATE_TEMPORARY_SUFFIX));
        EXPECT_TRUE(Exists("data/a.bin"));
        EXPECT_TRUE(Exists("data/dir" UPDATE_TEMPORARY_SUFFIX));
        EXPECT_FALSE(Exists(UPDATE_TEMPORARY_NOTE)) << "the note goes in every case";
    }
}

TEST_F(UpdateRunTest, StallingServerFailsWithinTheTimeout)
{
    talveri::test::HttpTestRoute kRoute;
    kRoute.body = std::string(5000, 's');
    // The line describes all 5000 bytes and is made before the route is cut, so the list is in
    // order and only the transfer goes wrong.
    std::string kLine = ServeFile("slow.bin", kRoute.body);
    kRoute.cutAfter = 100;
    // The connection stays open after 100 bytes, so the run can't tell from a close that the rest
    // will not come; only a time-out ends the wait.
    kRoute.stallAfterCut = true;
    m_kServer.SetRoute("/up/slow.bin", kRoute);
    ServeList(kLine);
    const auto kStart = std::chrono::steady_clock::now();
    RunUpdate();
    // Well under the 20 seconds that RunUpdate waits, so a run that hangs until that bound is told
    // from one that timed out.
    EXPECT_LT(std::chrono::steady_clock::now() - kStart, std::chrono::seconds(5));
    EXPECT_FALSE(Exists("slow.bin"));
    EXPECT_TRUE(LogHas("[Error] InternetReadFile() :: slow.bin : 100\n"));
}

TEST_F(UpdateRunTest, UnreadableListsTouchNothing)
{
    using talveri::test::HttpTestRoute;
    // Acting on even a part of this list would leave a trace: the first line deletes a file and
    // the second fetches one that the server really has.
    const std::string kList = "DEL : victim.txt, F\r\n" + ServeFile("new.txt", "new");
    struct Case
    {
        const char* pcName;
        void (*pfnBreak)(HttpTestRoute& kRoute);
    } akCases[] = {
        {"truncated", [](HttpTestRoute& k) { k.cutAfter = 5; }},
        {"no Content-Length", [](HttpTestRoute& k) { k.length = HttpTestRoute::Length::Absent; }},
        {"chunked without a length", [](HttpTestRoute& k) { k.chunked = true; }},
        {"huge Content-Length",
         [](HttpTestRoute& k) {
             k.length = HttpTestRoute::Length::Given;
             // One byte more than 8 MiB.
             k.lengthValue = "8388609";
         }},
        {"a line over 511 characters", [](HttpTestRoute& k) { k.body += std::string(600, 'x') + "\n"; }},
        {"missing", [](HttpTestRoute& k) { k.status = 404; }},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        WriteGameFile("victim.txt", "stays");
        ForgetBoxes();
        // A new route for each case, so that the damage of one doesn't carry over to the next.
        HttpTestRoute kRoute;
        kRoute.body = kList;
        kCase.pfnBreak(kRoute);
        m_kServer.SetRoute("/up/hashlist.dat", kRoute);
        m_kServer.ClearRequests();
        RunUpdate();
        EXPECT_EQ("stays", ReadWholeFile("victim.txt"));
        EXPECT_FALSE(Exists("new.txt"));
        // Neither a second try for the list nor a request for new.txt.
        EXPECT_EQ(std::vector<std::string>{"/up/hashlist.dat"}, RequestedPaths());
        // The same box for every case, whether the list is absent or only unusable.
        EXPECT_EQ(std::vector<std::string>{"following files are missing on the server.\nFile : "
                                           "/up/hashlist.datpossibly during maintenance."},
                  BoxTexts());
    }
}

TEST_F(UpdateRunTest, HostileListStaysInTheGameFolder)
{
    // Lies in the parent of the game folder, as the target of the entries that climb out of it.
    WriteGameFile("../outside.txt", "outside");
    // The text ends at a zero byte: nothing after it is read.
    static const char kNulLine[] = "X\0FILE : after.nul, A, 1, B, 1\r\n";
    // The good entry comes after the refused ones, which shows that a refused line is skipped and
    // doesn't end the list. The size is passed for the last piece because it holds a zero byte;
    // the 1 taken off is the literal's own terminator.
    const std::string kList = "FILE : ..\\outside.txt, A, 1, B, 1\r\n"
                              "FILE : /etc/passwd, A, 1, B, 1\r\n"
                              "FILE : C:\\boot.ini, A, 1, B, 1\r\n"
                              "DEL : ..\\outside.txt, F\r\n"
                              "DEL : sub\\..\\..\\outside.txt, F\r\n"
                              "EXE : ..\\evil.exe\r\n"
                              "FILE : " + std::string(300, 'p') + ", A, 1, B, 1\r\n" +
                              ServeFile("fine.txt", "fine") + std::string(kNulLine, sizeof(kNulLine) - 1);
    ServeList(kList);
    RunUpdate();
    EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
    EXPECT_EQ("outside", ReadWholeFile("../outside.txt"));
    EXPECT_EQ("fine", ReadWholeFile("fine.txt"));
    // The EXE entry was refused, so the program to start keeps its default name.
    EXPECT_EQ("TalveriClient.exe", GetUpdaterSettings().m_kClientProgram);
    const std::vector<std::string> kExpected = {"/up/hashlist.dat", "/up/fine.txt"};
    // The refused FILE entries are not even asked for.
    EXPECT_EQ(kExpected, RequestedPaths());
    // Not within the game folder, so the test removes it itself.
    std::remove("../outside.txt");
}

TEST_F(UpdateRunTest, DeleteEntries)
{
    WriteGameFile("old.txt", "x");
    WriteGameFile("olddir/a.txt", "x");
    WriteGameFile("olddir/deeper/b.txt", "x");
    WriteGameFile("logs/one.log", "x");
    WriteGameFile("two.log", "x");
    WriteGameFile("keep.txt", "x");
    WriteGameFile("../outside/secret.log", "x");
    WriteGameFile("../outside/inner.txt", "x");
    // The target holds secret.log, which matches "*.log": if the R pass went through this link,
    // that file would be gone.
    std::filesystem::create_directory_symlink("../outside", "linked");
    std::filesystem::create_directory_symlink("../outside", "linkdir");
    // "F" names one file or folder, and a folder goes with all it holds; "R" applies a pattern in
    // the game folder and the folders below it.
    ServeList("DEL : old.txt, F\r\nDEL : olddir, F\r\nDEL : *.log, R\r\nDEL : linkdir, F\r\n");
    RunUpdate();
    EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
    EXPECT_FALSE(Exists("old.txt"));
    EXPECT_FALSE(Exists("olddir"));
    EXPECT_FALSE(Exists("logs/one.log"));
    EXPECT_TRUE(Exists("logs")); // "R" removes files, no folder
    EXPECT_FALSE(Exists("two.log"));
    EXPECT_TRUE(Exists("keep.txt"));
    // A link is never entered: the one the R pass met stays with what it points to, the
    // one named by the list goes as an entry.
    EXPECT_TRUE(Exists("linked"));
    // Exists doesn't follow links, so this is about the link itself; the next two lines check what
    // it pointed to.
    EXPECT_FALSE(Exists("linkdir"));
    EXPECT_TRUE(Exists("../outside/secret.log"));
    EXPECT_TRUE(Exists("../outside/inner.txt"));
    std::filesystem::remove_all("../outside");
}

TEST_F(UpdateRunTest, CredentialsOnlyOnChallengeAndNeverLogged)
{
    GetUpdaterSettings().m_kUserName = "player";
    GetUpdaterSettings().m_kPassword = "pa55word";
    talveri::test::HttpTestRoute kRoute;
    // ServeFile gives the file a route of its own without a user, so only the list asks for
    // credentials.
    kRoute.body = ServeFile("a.txt", "a");
    kRoute.user = "player";
    kRoute.password = "pa55word";
    m_kServer.SetRoute("/up/hashlist.dat", kRoute);
    RunUpdate();
    EXPECT_EQ(UPDATE_STATE_FINISHED, GetUpdateState());
    EXPECT_EQ("a", ReadWholeFile("a.txt"));
    const auto kSent = plat::testing::RecordedInternetRequests();
    // The list is requested twice, first plainly and then, after the challenge, with the
    // credentials. The file makes the third request.
    ASSERT_EQ(3u, kSent.size());
    EXPECT_FALSE(kSent[0].credentials);
    EXPECT_TRUE(kSent[1].credentials);  // the challenged list
    EXPECT_FALSE(kSent[2].credentials); // the file asked for none
    // The user name may appear in the log; the password may not.
    EXPECT_TRUE(LogHas("(User:player)"));
    EXPECT_EQ(std::string::npos, Log().find("pa55word"));
}

TEST_F(UpdateRunTest, SelfUpdateStopsTheRun)
{
    // Both files are missing on disk, so later.txt would be fetched too if the run went on after
    // the updater.
    ServeList(ServeFile("TalveriUpdate.exe", "new updater") + ServeFile("later.txt", "later"));
    RunUpdate();
    EXPECT_TRUE(IsSelfUpdated());
    EXPECT_EQ("new updater", ReadWholeFile("TalveriUpdate.exe"));
    EXPECT_FALSE(Exists("later.txt"));
    EXPECT_EQ(std::vector<std::string>{"update client has been updated\nnow trying to restart the update process"},
              BoxTexts());
    EXPECT_TRUE(LogHas("update program has been updated. need to run new patcher.\n"));
    // The updater is remembered although the run stopped early, so that the restarted program
    // finds itself listed as verified.
    EXPECT_NE(std::string::npos, ReadWholeFile(VERIFY_CACHE_FILE).find("TalveriUpdate.exe"));
}

TEST_F(UpdateRunTest, ConnectionFailures)
{
    ServeList(ServeFile("a.txt", "a"));
    plat::testing::FailInternetOpen(0x2EFD);
    RunUpdate();
    EXPECT_TRUE(LogHas("InternetOpen() : FAILED : Status = 2EFD\n"));
    // The run after this gets as far as connecting, so the failure set for opening no longer
    // applies to it.
    plat::testing::FailInternetConnect(0x2EFD);
    RunUpdate();
    const std::vector<std::string> kExpected = {
        "possibly you have troube internet connection",
        "can't establish connection to the server\npossibly during maintenance."};
    // The boxes are not forgotten between the runs, so both are here, in the order of the
    // failures.
    EXPECT_EQ(kExpected, BoxTexts());
    EXPECT_FALSE(Exists("a.txt"));
    // The failed connect comes after a successful open, whose handle has to be closed on that path
    // too.
    EXPECT_EQ(0, plat::testing::OpenInternetHandles());
}

// Has no fixture and so works in the current folder of the test program, which is why the log is
// removed both before and after.
TEST(VerifyHash, DigestsAndFailures)
{
    std::remove(UPDATER_LOG_FILE);
    const std::string kBytes = "abc";
    // The length of the reference picks the algorithm: 32 digits mean MD5 and 40 mean SHA-1. Both
    // are digests of "abc".
    EXPECT_TRUE(VerifyHash(kBytes.data(), kBytes.size(), "900150983CD24FB0D6963F7D28E17F72"));  // MD5 by length
    EXPECT_TRUE(VerifyHash(kBytes.data(), kBytes.size(), "A9993E364706816ABA3E25717850C26C9CD0D89D")); // SHA-1
    EXPECT_FALSE(VerifyHash(kBytes.data(), kBytes.size(), "a9993e364706816aba3e25717850c26c9cd0d89d")); // lower case
    EXPECT_FALSE(VerifyHash(kBytes.data(), kBytes.size(), ""));
    // Set to fail one time only, so the check succeeds if the provider is asked for again.
    plat::testing::FailCryptStep(plat::testing::CryptStep::Acquire, static_cast<DWORD>(NTE_BAD_KEYSET), 1);
    EXPECT_TRUE(VerifyHash(kBytes.data(), kBytes.size(), "900150983CD24FB0D6963F7D28E17F72")); // the retry
    // Also fails one time only, but here a single failure is enough to fail the check.
    plat::testing::FailCryptStep(plat::testing::CryptStep::HashData, 87, 1);
    EXPECT_FALSE(VerifyHash(kBytes.data(), kBytes.size(), "900150983CD24FB0D6963F7D28E17F72"));
    plat::testing::ResetCrypt();
    // The failed checks, too, must have released their handles.
    EXPECT_EQ(0, plat::testing::LiveCryptHandles());
    const std::string kLog = ReadWholeFile(UPDATER_LOG_FILE);
    // Read without Log(), so the lines still end in "\r\n".
    EXPECT_NE(std::string::npos, kLog.find("VerifyHash() : Error in CryptHashData() : Code = 87\r\n"));
    EXPECT_NE(std::string::npos, kLog.find("CompareHash() Error : Code = -9\r\n"));
    std::remove(UPDATER_LOG_FILE);
}

} // namespace
} // namespace updaterun_test
