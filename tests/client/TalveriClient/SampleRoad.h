#pragma once
// The road tests' fixture: the real TalveriClient run on the sample folder against the sample server, both as
// children of the test, and steered while they run. A test walks a player's steps: it waits for the server to
// have taken a request, does the next input (the platform takes it at the client's next turn), tells the server's
// areas what to do, and at each checkpoint leaves a picture of the screen with a dump of the shown windows. After
// the run (or during it) it checks the requests the server logged, in order and with their bytes, and the
// server's data in each dump.
//
//     SampleRun kRun(m_kFolder);
//     ASSERT_TRUE(kRun.EnterZone());                   // login, the first character started, the field faded in
//     kRun.Do("hold W 30");                            // the player's input
//     ASSERT_TRUE(kRun.WaitForRequest("game 28"));
//     kRun.Server("field status 80 40");               // an event for an area of the server
//     const std::string kDump = kRun.WaitForDump("hud", "\"80\"");
//     EXPECT_TRUE(RequestsInOrder(kRun.Requests(), {{"game 28", ""}, {"game 5", PacketBytes().Int(6).Hex()}}));

#include "tests/support/ChildProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sampleroad_test {

// A picture the platform left, as 8-bit RGB; empty when it cannot be read.
struct Picture
{
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint8_t> kRgb;

    explicit Picture(const std::string& kPath);

    // The pixels of the rectangle [iLeft, iRight) x [iTop, iBottom) that the test takes.
    template <class Test> int Count(int iLeft, int iTop, int iRight, int iBottom, Test tTest) const
    {
        int iCount = 0;
        for (int y = std::max(iTop, 0); y < std::min(iBottom, iHeight); ++y)
            for (int x = std::max(iLeft, 0); x < std::min(iRight, iWidth); ++x) {
                const uint8_t* pucRgb = &kRgb[3 * (static_cast<size_t>(y) * iWidth + x)];
                iCount += tTest(pucRgb[0], pucRgb[1], pucRgb[2]) ? 1 : 0;
            }
        return iCount;
    }

    // The distinct colours of the rectangle.
    size_t Colours(int iLeft, int iTop, int iRight, int iBottom) const;
};

// The sample zone's colours by their hues, in the sun or in the shade: its grass (84, 142, 58) and its sky-blue
// fog (150, 190, 225).
inline bool Grass(int r, int g, int b)
{
    return g > r + 25 && g > b + 40;
}
inline bool Sky(int r, int g, int b)
{
    return b > 180 && b > g && g > r && r > 100;
}

// The body of a packet as the wire carries it (plain fields, little-endian; a String is a u16 length, the text
// and its NUL), written in hexadecimal as the server's log gives request bodies.
class PacketBytes
{
public:
    PacketBytes& Char(int8_t cValue) { return Put(static_cast<uint8_t>(cValue), 1); }
    PacketBytes& UChar(uint8_t ucValue) { return Put(ucValue, 1); }
    PacketBytes& Short(int16_t sValue) { return Put(static_cast<uint16_t>(sValue), 2); }
    PacketBytes& UShort(uint16_t usValue) { return Put(usValue, 2); }
    PacketBytes& Int(int32_t iValue) { return Put(static_cast<uint32_t>(iValue), 4); }
    PacketBytes& UInt(uint32_t uiValue) { return Put(uiValue, 4); }
    PacketBytes& LongLong(int64_t llValue) { return Put(static_cast<uint64_t>(llValue), 8); }
    PacketBytes& Float(float fValue);
    PacketBytes& String(const std::string& kText);
    const std::string& Hex() const { return m_kHex; }

private:
    PacketBytes& Put(uint64_t ullValue, int iBytes);
    std::string m_kHex;
};

// A request the server logged: "lobby 3" or "game 28", and its body in hexadecimal.
struct Request
{
    std::string kName;
    std::string kBody;
};

// An expected request: its name, and its body in hexadecimal ("" takes any body; a body ending in "*" takes any
// body that starts with the rest).
struct ExpectedRequest
{
    std::string kName;
    std::string kBody;
};

// Whether the requests hold these in this order (others may come between), each with its body.
::testing::AssertionResult RequestsInOrder(const std::vector<Request>& kRequests,
                                           const std::vector<ExpectedRequest>& kExpected);
// Whether a window dump shows every text given, and no text the game could not find ("<<NO_DATA>>",
// "<<NO DATA>>").
::testing::AssertionResult DumpShows(const std::string& kDump, const std::vector<std::string>& kTexts);
// The part of a dump that belongs to the window of this class and name ("RvUI_Window_Information
// \"PlayerInformation\""): its line and the lines of its controls (a control's text of several lines whole); ""
// when it is not shown.
std::string WindowInDump(const std::string& kDump, const std::string& kWindow);
// The lines of a numbered cell of a window's dump (the control "NameN"), up to the next cell's; "" when it is not
// there.
std::string CellInDump(const std::string& kDump, const std::string& kName, int iCell);

// A control of a window dump: its depth, class, name, rectangle on the screen and text.
struct DumpControl
{
    size_t stDepth = 0;
    std::string kClass;
    std::string kName;
    int iLeft = 0;
    int iTop = 0;
    int iRight = 0;
    int iBottom = 0;
    std::string kLine;
};
// The dump's controls with their rectangles on the screen (a child's rectangle is written relative to its parent).
std::vector<DumpControl> ReadDump(const std::string& kDump);
// The centre of the control reached from the window ("Class \"Name\"" as the dump writes it) through the names of
// its descendants in turn, as a click step ("click X Y"); "" when the dump lacks it.
std::string ClickOn(const std::string& kDump, const std::string& kWindow, const std::vector<std::string>& kPath);

class SampleRun
{
public:
    static constexpr const char* CLIENT_FOLDER = "Game/Client";
    // The title's login: the opening skipped, the sample account's id and password typed and sent.
    static constexpr const char* LOGIN =
        "30 key SPACE; 60 text sample; 70 click 500 405; 75 text sample-pass; 80 key RETURN";

    // Copies the sample folder the build wrote into the folder (the client's options removed: the server writes
    // them).
    explicit SampleRun(const talveri::test::ScratchFolder& kFolder);
    ~SampleRun();
    SampleRun(const SampleRun&) = delete;
    SampleRun& operator=(const SampleRun&) = delete;

    // Starts the server with the extra arguments, then the client with the input script and the shots at fixed
    // turns, closed after iFrames turns (0: only when the run ends it). False when either could not start.
    bool Start(const std::vector<std::string>& kServerArgs, const std::string& kScript = LOGIN,
               const std::string& kShots = "", int iFrames = 0,
               const std::vector<std::pair<std::string, const char*>>& kEnvironment = {});
    // Start, then the first character of the list started and the zone entered: the server has taken 90 and the
    // field has faded in (the dump "zone" holds the HUD). False (with the reason in the test's output) otherwise.
    bool EnterZone(const std::vector<std::string>& kServerArgs = {});
    // From the character list: the first character started, the server has taken one more 90 and the field has
    // faded in (the dump "zone" holds the HUD). False (with the reason in the test's output) otherwise.
    bool EnterFromList();

    // The player's steps, ";" between them: "key NAME", "hold NAME TURNS", "text WORD", "click X Y", "move X Y" (the
    // pointer only), "rclick X Y", "drag X1 Y1 X2 Y2" (the left button held from one place to the other over a few
    // turns; "drag X1 Y1 X2 Y2 TURNS" a slow one over that many), "rdrag ..." (the same with the right button),
    // "wheel X Y NOTCHES" (the wheel turned there, back for a negative count), "close", and
    // "wait TURNS", which puts the steps after it that many turns later (so that a click is released before the
    // next one); a wait with no step after it fails the test, as it would wait for nothing.
    void Do(const std::string& kSteps);
    // A line for an area of the server: "AREA EVENT ARGUMENTS...".
    void Server(const std::string& kLine);

    // Waits until the server's log holds a line that starts with the text ("game 28", not "game 280"), counting
    // only lines after the first iSkip that do; false after the seconds.
    bool WaitForRequest(const std::string& kStart, double dSeconds = 60.0, int iSkip = 0);
    // The number of the server's log lines that start with the text as whole words.
    int CountLog(const std::string& kStart) const;
    // A checkpoint: the picture NAME.png and the dump NAME.txt in the folder, written at the client's next frame;
    // the dump's text ("" when it did not come within the seconds). One under the name of the checkpoint just before
    // it comes at least 250 ms after that one.
    std::string Checkpoint(const std::string& kName, double dSeconds = 30.0);
    // Checkpoints under the name until the dump holds the text, or the seconds are over; the last dump. The picture
    // is that of the dump that holds the text (of the last one when none did).
    std::string WaitForDump(const std::string& kName, const std::string& kText, double dSeconds = 60.0);
    // Clicks until the dump holds the text (a click the client takes while it is busy is lost, as a player's would
    // be, and the player clicks again), each time waiting the seconds; the last dump.
    std::string ClickUntil(const std::string& kClick, const std::string& kName, const std::string& kText,
                           int iTries = 3, double dSeconds = 8.0);
    // The item of a combo box of the window (its path in the dump) chosen from its list, which drops below the box
    // with its n items of one height each; the dump under the name that shows the text.
    std::string ChooseFromList(const std::string& kDump, const std::string& kWindow, std::vector<std::string> kPath,
                               size_t stItem, size_t stItems, const std::string& kName, const std::string& kText);
    std::string PicturePath(const std::string& kName) const;
    // Checkpoints under the name until its picture passes the test (a bool of the Picture), or the seconds are
    // over; whether it passed.
    template <class Test> bool WaitForPicture(const std::string& kName, Test tTest, double dSeconds = 20.0)
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
        do {
            Checkpoint(kName);
            if (tTest(Picture(PicturePath(kName))))
                return true;
        } while (std::chrono::steady_clock::now() < kDeadline && m_spClient && m_spClient->IsRunning());
        return false;
    }

    // Closes the client's window (as its close box) and waits for both programs to end; the client's exit code
    // (-1 when it did not end by itself).
    int Finish(double dSeconds = 60.0);
    // Waits for the client to end by itself (the run ended it); its exit code, or -1.
    int WaitForExit(double dSeconds = 60.0);

    // What the server logged: its request names and bodies, and the whole log.
    std::vector<Request> Requests() const;
    std::string ServerLog() const;
    std::string ClientLog() const;
    const talveri::test::ScratchFolder& Folder() const { return m_kFolder; }

private:
    // A checkpoint whose picture is written only when its dump holds the text ("": always).
    std::string Checkpoint(const std::string& kName, double dSeconds, const std::string& kPictureWhen);
    void Append(const std::string& kFile, const std::string& kLine);
    // With TALVERI_KEEP_SHOTS=FOLDER, the run's pictures, dumps and logs are copied to FOLDER/SUITE.TEST, to look at
    // them after the test.
    void Keep() const;

    const talveri::test::ScratchFolder& m_kFolder;
    bool m_bMade = false;
    std::unique_ptr<talveri::test::ChildProcess> m_spServer;
    std::unique_ptr<talveri::test::ChildProcess> m_spClient;
    int m_iShots = 0;
    std::string m_kLastCheckpoint;
    std::chrono::steady_clock::time_point m_kLastCheckpointDone;
};

} // namespace sampleroad_test
