/*
 * Runs the sample server and the client as child processes in a scratch folder, and lets a test
 * drive and watch them through files. Steps go out as lines appended to two steer files; the
 * results come back in the logs and in the dumps and pictures that checkpoints ask for. The server
 * has to be up first, because the client is started after the options file with the server's port
 * has appeared. Waiting is done by polling until a deadline passes or, in most loops, the client
 * ends. The free functions work on that text: they turn a dump into controls with absolute
 * positions, make click steps from them, and compare logged requests with expected ones.
 */
#include "tests/client/TalveriClient/SampleRoad.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace sampleroad_test {

using talveri::test::ChildProcess;

namespace {

constexpr double SERVER_TIME_LIMIT = 300.0;

using Clock = std::chrono::steady_clock;

// The steady clock keeps a wait from being cut short or stretched when the system time is changed.
// The cast is needed because fractional seconds do not convert implicitly to the clock's whole
// ticks.
Clock::time_point Deadline(double dSeconds)
{
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dSeconds));
}

// The gap between two looks at a file or log: at 20 ms a waiting loop looks at most 50 times a
// second.
void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

// A file that is missing or cannot be decoded returns early, before any member is assigned, so
// callers test iWidth to learn whether there is a picture.
Picture::Picture(const std::string& kPath)
{
    png_image kImage{};
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    kImage.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&kImage, kPath.c_str()))
        return;
    // The format has to be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it. RGB
    // takes three bytes a pixel, so a 100 by 50 picture needs 15000 bytes.
    kImage.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> kPixels(PNG_IMAGE_SIZE(kImage));
    // A row stride of 0 means rows packed without padding, which lets a reader walk kRgb in plain
    // steps of three.
    if (!png_image_finish_read(&kImage, nullptr, kPixels.data(), 0, nullptr))
        return;
    iWidth = static_cast<int>(kImage.width);
    iHeight = static_cast<int>(kImage.height);
    kRgb = std::move(kPixels);
}

size_t Picture::Colours(int iLeft, int iTop, int iRight, int iBottom) const
{
    std::set<uint32_t> kSeen;
    // The callback is used for its side effect: it notes the colour of the pixel it is given and
    // accepts it, and Count's own result is dropped.
    Count(iLeft, iTop, iRight, iBottom, [&kSeen](int r, int g, int b) {
        // Packs the three channels into one key, so 1, 2, 3 becomes 0x010203 and different colours
        // cannot collide.
        kSeen.insert(static_cast<uint32_t>(r << 16 | g << 8 | b));
        return true;
    });
    return kSeen.size();
}

// Appends the lowest iBytes bytes as hex, least significant byte first: Put(0x1234, 2) adds
// "3412". Higher bytes are dropped, so Put(0x1234, 1) adds "34". iBytes must not exceed 8, the
// width of the value being shifted.
PacketBytes& PacketBytes::Put(uint64_t ullValue, int iBytes)
{
    static const char acDigits[] = "0123456789abcdef";
    for (int i = 0; i < iBytes; ++i) {
        const unsigned uiByte = static_cast<unsigned>(ullValue >> (8 * i)) & 0xFFu;
        m_kHex += acDigits[uiByte >> 4];
        m_kHex += acDigits[uiByte & 15];
    }
    return *this;
}

// Writes the float's bit pattern, not its rounded value: 1.0f is 0x3F800000 and comes out as
// "0000803f".
PacketBytes& PacketBytes::Float(float fValue)
{
    uint32_t uiBits = 0;
    std::memcpy(&uiBits, &fValue, sizeof(uiBits));
    return Put(uiBits, 4);
}

// Writes a two-byte length that counts the closing zero, then the bytes, then the zero: "Hi" gives
// "0300486900" and an empty text "010000". The length fits for texts of up to 65534 bytes.
PacketBytes& PacketBytes::String(const std::string& kText)
{
    Put(kText.size() + 1, 2);
    for (char c : kText)
        Put(static_cast<uint8_t>(c), 1);
    return Put(0, 1);
}

::testing::AssertionResult RequestsInOrder(const std::vector<Request>& kRequests,
                                           const std::vector<ExpectedRequest>& kExpected)
{
    const auto Matches = [](const Request& kRequest, const ExpectedRequest& kWanted) {
        if (kRequest.kName != kWanted.kName)
            return false;
        // An empty expected body means any body will do, so this list cannot demand that a request
        // came without one.
        if (kWanted.kBody.empty())
            return true;
        // A closing star asks for a prefix: "0a*" accepts "0a" and "0aff" but not "0b". The star
        // itself is left out of the comparison.
        if (kWanted.kBody.back() == '*')
            return kRequest.kBody.compare(0, kWanted.kBody.size() - 1, kWanted.kBody, 0, kWanted.kBody.size() - 1) == 0;
        return kRequest.kBody == kWanted.kBody;
    };
    // One pass looks for the expected requests as a subsequence. Others may come between them, so
    // A, X, B satisfies A, B; but one request fulfils one expectation, so a single A does not
    // satisfy A, A.
    size_t stNext = 0;
    for (const Request& kRequest : kRequests)
        if (stNext < kExpected.size() && Matches(kRequest, kExpected[stNext]))
            ++stNext;
    if (stNext == kExpected.size())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult kFailure = ::testing::AssertionFailure();
    // stNext is both the index of the first expectation not met and the number met before it.
    kFailure << "no request " << kExpected[stNext].kName << " " << kExpected[stNext].kBody << " after the " << stNext
             << " before it; the requests:\n";
    for (const Request& kRequest : kRequests)
        kFailure << kRequest.kName << " " << kRequest.kBody << "\n";
    return kFailure;
}

::testing::AssertionResult DumpShows(const std::string& kDump, const std::vector<std::string>& kTexts)
{
    // These markers fail the dump even when all the wanted texts are there, so they are looked for
    // first.
    for (const char* pcMissing : {"<<NO_DATA>>", "<<NO DATA>>"})
        if (kDump.find(pcMissing) != std::string::npos) {
            // Cuts out the line around the marker for the message; with no line break before it,
            // the line starts at 0.
            const size_t stLine = kDump.rfind('\n', kDump.find(pcMissing));
            const size_t stStart = stLine == std::string::npos ? 0 : stLine + 1;
            return ::testing::AssertionFailure()
                   << "a text the game lacks: " << kDump.substr(stStart, kDump.find('\n', stStart) - stStart) << "\n"
                   << kDump;
        }
    // The texts may stand anywhere in the dump and in any order.
    for (const std::string& kText : kTexts)
        if (kDump.find(kText) == std::string::npos)
            return ::testing::AssertionFailure() << "not shown: " << kText << "\n" << kDump;
    // Matters when kTexts is empty: the loop above then finds nothing missing, and an empty dump
    // would pass.
    if (kDump.empty())
        return ::testing::AssertionFailure() << "no dump";
    return ::testing::AssertionSuccess();
}

// Returns the controls in dump order with positions made absolute. A dump gives a control's
// rectangle relative to its parent: a child at (10,20,30,40) in a parent at (100,50,300,250)
// becomes (110,70,130,90). Lines that do not have the pattern's form are skipped.
std::vector<DumpControl> ReadDump(const std::string& kDump)
{
    static const std::regex kPattern(R"re(^( *)(\S+) "([^"]*)" \((-?\d+),(-?\d+),(-?\d+),(-?\d+)\))re");
    std::vector<DumpControl> kControls;
    std::vector<size_t> kChain;
    std::istringstream kLines(kDump);
    for (std::string kLine; std::getline(kLines, kLine);) {
        std::smatch kMatch;
        if (!std::regex_search(kLine, kMatch, kPattern))
            continue;
        DumpControl kControl;
        // The dump indents by two spaces a level, so four leading spaces mean depth 2.
        kControl.stDepth = kMatch[1].length() / 2;
        kControl.kClass = kMatch[2];
        kControl.kName = kMatch[3];
        kControl.iLeft = std::stoi(kMatch[4]);
        kControl.iTop = std::stoi(kMatch[5]);
        kControl.iRight = std::stoi(kMatch[6]);
        kControl.iBottom = std::stoi(kMatch[7]);
        kControl.kLine = kLine;
        // kChain holds the open ancestors, outermost first. Dropping those at the same depth or
        // deeper leaves the parent on top. It keeps indices because kControls may move its
        // elements when it grows.
        while (!kChain.empty() && kControls[kChain.back()].stDepth >= kControl.stDepth)
            kChain.pop_back();
        if (!kChain.empty()) {
            // The parent came earlier and is already absolute, so adding it once is enough. Right
            // and bottom are also measured from the parent's left and top corner.
            const DumpControl& kParent = kControls[kChain.back()];
            kControl.iLeft += kParent.iLeft;
            kControl.iTop += kParent.iTop;
            kControl.iRight += kParent.iLeft;
            kControl.iBottom += kParent.iTop;
        }
        kChain.push_back(kControls.size());
        kControls.push_back(kControl);
    }
    return kControls;
}

// Gives the step that clicks the centre of a control, or "" when the window or a name in the path
// is not found. kWindow has the form Class "Name". A path may leave out levels, since each name is
// sought at any depth below the one before; an empty path clicks the window itself. Passing "" on
// to Do sends no step.
std::string ClickOn(const std::string& kDump, const std::string& kWindow, const std::vector<std::string>& kPath)
{
    const std::vector<DumpControl> kControls = ReadDump(kDump);
    size_t stAt = 0;
    while (stAt < kControls.size() && kControls[stAt].kClass + " \"" + kControls[stAt].kName + "\"" != kWindow)
        ++stAt;
    for (const std::string& kName : kPath) {
        if (stAt >= kControls.size())
            return "";
        const size_t stDepth = kControls[stAt].stDepth;
        size_t stNext = stAt + 1;
        // A control's descendants follow it directly and are deeper than it, so the first line
        // back at its depth or above ends the search. The first match in dump order wins.
        while (stNext < kControls.size() && kControls[stNext].stDepth > stDepth && kControls[stNext].kName != kName)
            ++stNext;
        if (stNext >= kControls.size() || kControls[stNext].stDepth <= stDepth)
            return "";
        stAt = stNext;
    }
    if (stAt >= kControls.size())
        return "";
    const DumpControl& kControl = kControls[stAt];
    return "click " + std::to_string((kControl.iLeft + kControl.iRight) / 2) + " " +
           std::to_string((kControl.iTop + kControl.iBottom) / 2);
}

// Returns the lines of the first window whose line holds kWindow, with everything nested in it, or
// "" when there is none. The last line break is left out.
std::string WindowInDump(const std::string& kDump, const std::string& kWindow)
{
    const size_t stStart = kDump.find(kWindow);
    if (stStart == std::string::npos)
        return "";
    const size_t stLine = kDump.rfind('\n', stStart);
    const size_t stBegin = stLine == std::string::npos ? 0 : stLine + 1;
    const size_t stIndent = kDump.find_first_not_of(' ', stBegin) - stBegin;
    // Whether a control's quoted text is still open at the end of the line (a text of several lines goes on in the
    // lines after it, whatever they start with).
    bool bOpen = false;
    const auto Scan = [&](size_t stFrom, size_t stTo) {
        for (size_t st = stFrom; st < stTo && st < kDump.size(); ++st) {
            // A backslash takes the next character with it, so an escaped quote neither opens nor
            // closes a text.
            if (kDump[st] == '\\')
                ++st;
            else if (kDump[st] == '"')
                bOpen = !bOpen;
        }
    };
    // The window's own line, then every line indented deeper than it.
    size_t stEnd = kDump.find('\n', stStart);
    // The window's own line is scanned too, because its quoted text may already run on into the
    // next line.
    Scan(stBegin, stEnd);
    while (stEnd != std::string::npos && stEnd + 1 < kDump.size()) {
        const size_t stNext = stEnd + 1;
        const size_t stDepth = kDump.find_first_not_of(' ', stNext) - stNext;
        // Indentation counts only outside a quoted text; otherwise an unindented line of a long
        // text would end the window too early.
        if (!bOpen && stDepth <= stIndent)
            break;
        stEnd = kDump.find('\n', stNext);
        Scan(stNext, stEnd == std::string::npos ? kDump.size() : stEnd);
    }
    return kDump.substr(stBegin, stEnd == std::string::npos ? std::string::npos : stEnd - stBegin);
}

// Returns the dump from the cell's quoted name up to the next cell's. The closing quote keeps cell
// 1 from matching cell 10. When no cell iCell + 1 follows, the result runs to the end of the dump.
std::string CellInDump(const std::string& kDump, const std::string& kName, int iCell)
{
    const size_t stAt = kDump.find("\"" + kName + std::to_string(iCell) + "\"");
    if (stAt == std::string::npos)
        return "";
    const size_t stEnd = kDump.find("\"" + kName + std::to_string(iCell + 1) + "\"", stAt);
    return kDump.substr(stAt, stEnd == std::string::npos ? std::string::npos : stEnd - stAt);
}

SampleRun::SampleRun(const talveri::test::ScratchFolder& kFolder) : m_kFolder(kFolder)
{
    // The build wrote the sample folder once (its program's output beside it); each run takes a copy of its own.
    std::error_code kError;
    std::filesystem::copy(TALVERI_ROAD_SAMPLE_FOLDER, m_kFolder.Path(), std::filesystem::copy_options::recursive,
                          kError);
    // The copy reports through kError instead of throwing. Start looks at m_bMade and refuses to
    // run in a folder that is not complete.
    m_bMade = !kError && std::filesystem::exists(m_kFolder / CLIENT_FOLDER);
    EXPECT_TRUE(m_bMade) << "the sample folder " << TALVERI_ROAD_SAMPLE_FOLDER
                         << " could not be copied: " << kError.message();
    std::filesystem::remove(m_kFolder / (std::string(CLIENT_FOLDER) + "/TalveriClient.dat"));
    std::filesystem::create_directories(m_kFolder / "locks");
    // Appending an empty text creates the steer files.
    Append("client-steer.txt", "");
    Append("server-steer.txt", "");
}

// The client is asked to close while the server is still there, then the server gets time to end.
// Keep comes last so that the logs it copies include the shutdown.
SampleRun::~SampleRun()
{
    if (m_spClient && m_spClient->IsRunning())
        Finish(20.0);
    m_spClient.reset();
    if (m_spServer)
        m_spServer->Wait(5.0);
    Keep();
}

// Copies the run's results to a folder named after the test, if TALVERI_KEEP_SHOTS names a place
// and a test is running. Copy errors are ignored, so a file that was never written does not fail
// the test.
void SampleRun::Keep() const
{
    const char* pcKeep = std::getenv("TALVERI_KEEP_SHOTS");
    const ::testing::TestInfo* pkTest = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!pcKeep || !*pcKeep || !pkTest)
        return;
    const std::filesystem::path kTo =
        std::filesystem::path(pcKeep) / (std::string(pkTest->test_suite_name()) + "." + pkTest->name());
    std::error_code kError;
    std::filesystem::create_directories(kTo, kError);
    const auto Copy = [&kTo, &kError](const std::filesystem::path& kFrom, const std::string& kName) {
        std::filesystem::copy_file(kFrom, kTo / kName, std::filesystem::copy_options::overwrite_existing, kError);
    };
    for (const auto& kEntry : std::filesystem::directory_iterator(m_kFolder.Path(), kError)) {
        const std::string kExtension = kEntry.path().extension().string();
        if (kExtension == ".png" || kExtension == ".txt" || kExtension == ".log")
            Copy(kEntry.path(), kEntry.path().filename().string());
    }
    // The loop above does not go into subfolders, so the client's two files are fetched by name.
    Copy(m_kFolder / (std::string(CLIENT_FOLDER) + "/TalveriClient.log"), "client-log.txt");
    Copy(m_kFolder / (std::string(CLIENT_FOLDER) + "/client-output.txt"), "client-output.txt");
}

// The stream closes on return, which flushes the line so that the other process can read it.
// Binary mode keeps the line ends as written.
void SampleRun::Append(const std::string& kFile, const std::string& kLine)
{
    std::ofstream kOut(m_kFolder / kFile, std::ios::app | std::ios::binary);
    kOut << kLine;
}

// True means that the client process was launched, not that it has logged in; callers wait for a
// dump or a request to learn that.
bool SampleRun::Start(const std::vector<std::string>& kServerArgs, const std::string& kScript,
                      const std::string& kShots, int iFrames,
                      const std::vector<std::pair<std::string, const char*>>& kEnvironment)
{
    if (!m_bMade)
        return false;
    // A run started again in its folder (the programs before have ended) starts its steps afresh.
    std::ofstream(m_kFolder / "client-steer.txt", std::ios::trunc | std::ios::binary);
    std::ofstream(m_kFolder / "server-steer.txt", std::ios::trunc | std::ios::binary);
    const std::string kOptions = m_kFolder / (std::string(CLIENT_FOLDER) + "/TalveriClient.dat");
    // The server writes the options with its port when it listens; those of a run before name another port.
    std::filesystem::remove(kOptions);
    // Port 0 has the system pick a free port, so runs side by side do not compete for one.
    std::vector<std::string> kArgs = {
        "--port",    "0",      "--time-limit", std::to_string(SERVER_TIME_LIMIT), "--log", m_kFolder / "server.log",
        "--options", kOptions, "--steer",      m_kFolder / "server-steer.txt"};
    kArgs.insert(kArgs.end(), kServerArgs.begin(), kServerArgs.end());
    m_spServer =
        std::make_unique<ChildProcess>(TALVERI_SAMPLE_SERVER, m_kFolder.Path(), kArgs,
                                       std::vector<std::pair<std::string, const char*>>{}, "server-output.txt");
    // Waits up to 200 times 25 ms, five seconds, for options with content, since a file can exist
    // before anything is written to it. exists is asked first because file_size throws for a
    // missing file.
    for (int i = 0; i < 200 && !(std::filesystem::exists(kOptions) && std::filesystem::file_size(kOptions) > 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!std::filesystem::exists(kOptions)) {
        ADD_FAILURE() << "the server did not start\n" << m_kFolder.Read("server-output.txt");
        return false;
    }
    // Without a positive frame count the run gets 100000 frames.
    const std::string kFrames = std::to_string(iFrames > 0 ? iFrames : 100000);
    // kVariables holds bare pointers into these strings, so they have to be named locals that live
    // until the client has been created.
    const std::string kLocks = m_kFolder / "locks";
    const std::string kSteer = m_kFolder / "client-steer.txt";
    std::vector<std::pair<std::string, const char*>> kVariables = {
        {"TALVERI_PLATFORM_FRAMES", kFrames.c_str()}, {"TALVERI_PLATFORM_INPUT", kScript.c_str()},
        {"TALVERI_PLATFORM_SHOTS", kShots.c_str()},   {"TALVERI_PLATFORM_LOCKS", kLocks.c_str()},
        {"TALVERI_PLATFORM_STEER", kSteer.c_str()},   {"TALVERI_PLATFORM_WINDOW", "headless"}};
    kVariables.insert(kVariables.end(), kEnvironment.begin(), kEnvironment.end());
    m_spClient = std::make_unique<ChildProcess>(TALVERI_CLIENT_PROGRAM, m_kFolder / CLIENT_FOLDER,
                                                std::vector<std::string>{}, kVariables, "client-output.txt");
    return true;
}

bool SampleRun::EnterZone(const std::vector<std::string>& kServerArgs)
{
    if (!Start(kServerArgs))
        return false;
    // WaitForDump returns its last dump even when the text never came, so the result is searched
    // again.
    if (WaitForDump("list", "\"アキラ\"", 90.0).find("\"アキラ\"") == std::string::npos) {
        ADD_FAILURE() << "the character list did not come\n" << ServerLog() << ClientLog();
        return false;
    }
    return EnterFromList();
}

bool SampleRun::EnterFromList()
{
    // Counted before the click, so that an entry logged earlier in the run is not taken for this
    // one.
    const int iEntered = CountLog("game 90");
    Do("click 75 711");
    if (!WaitForRequest("game 90", 90.0, iEntered)) {
        ADD_FAILURE() << "the zone was not entered\n" << ServerLog() << ClientLog();
        return false;
    }
    const auto kDeadline = Deadline(60.0);
    std::string kDump;
    while (Clock::now() < kDeadline) {
        kDump = Checkpoint("zone");
        // Both are needed: the player's window has to be there and the fade window gone.
        if (kDump.find("RvUI_Window_Information \"PlayerInformation\"") != std::string::npos &&
            kDump.find("KvUI_FadeWindow") == std::string::npos)
            return true;
    }
    ADD_FAILURE() << "the field did not fade in\n" << kDump << ClientLog();
    return false;
}

// Splits the steps at semicolons and writes one line for each. Waits add up and are not reset, so
// every delay counts from the start: "a; wait 30; b; wait 10; c" becomes "a", "+30 b", "+40 c".
// Blank parts are skipped.
void SampleRun::Do(const std::string& kSteps)
{
    std::string kLines;
    std::istringstream kParts(kSteps);
    int iDelay = 0;
    bool bWaitLast = false;
    for (std::string kStep; std::getline(kParts, kStep, ';');) {
        const size_t stFirst = kStep.find_first_not_of(' ');
        if (stFirst == std::string::npos)
            continue;
        const std::string kTrimmed = kStep.substr(stFirst, kStep.find_last_not_of(' ') - stFirst + 1);
        if (kTrimmed.compare(0, 5, "wait ") == 0) {
            iDelay += std::atoi(kTrimmed.c_str() + 5);
            bWaitLast = true;
            continue;
        }
        kLines += (iDelay > 0 ? "+" + std::to_string(iDelay) + " " : std::string()) + kTrimmed + "\n";
        bWaitLast = false;
    }
    // A wait puts the steps after it later; with none after it, nothing waits (a checkpoint is taken at the next
    // turn whatever came before): a test that means to see the screen later waits for what it shows instead.
    if (bWaitLast)
        ADD_FAILURE() << "\"wait\" with no step after it in \"" << kSteps << "\" puts nothing later";
    Append("client-steer.txt", kLines);
}

void SampleRun::Server(const std::string& kLine)
{
    Append("server-steer.txt", kLine + "\n");
}

// Counts the log lines that begin with kStart. A start that is empty or ends in a space has no
// word to complete, so whatever follows is accepted.
int SampleRun::CountLog(const std::string& kStart) const
{
    int iCount = 0;
    std::istringstream kLines(ServerLog());
    for (std::string kLine; std::getline(kLines, kLine);) {
        if (kLine.compare(0, kStart.size(), kStart) != 0)
            continue;
        // Whole words only: "game 25" is not the start of "game 254".
        const bool bWordEnds = kLine.size() == kStart.size() || kStart.empty() || kStart.back() == ' ' ||
                               !std::isalnum(static_cast<unsigned char>(kLine[kStart.size()]));
        iCount += bWordEnds ? 1 : 0;
    }
    return iCount;
}

// iSkip is the number of matching lines to pass over: with 1 it waits for the second.
bool SampleRun::WaitForRequest(const std::string& kStart, double dSeconds, int iSkip)
{
    const auto kDeadline = Deadline(dSeconds);
    while (CountLog(kStart) <= iSkip) {
        // Counts once more before giving up, since the line may have been logged just before the
        // deadline or the client's end.
        if (Clock::now() > kDeadline || !(m_spClient && m_spClient->IsRunning()))
            return CountLog(kStart) > iSkip;
        Pause();
    }
    return true;
}

std::string SampleRun::PicturePath(const std::string& kName) const
{
    return m_kFolder / (kName + ".png");
}

std::string SampleRun::Checkpoint(const std::string& kName, double dSeconds)
{
    return Checkpoint(kName, dSeconds, "");
}

std::string SampleRun::Checkpoint(const std::string& kName, double dSeconds, const std::string& kPictureWhen)
{
    // A test polling a screen by checkpoints of one name polls at most four times a second, so that its count of
    // tries stays a span of time however quick a checkpoint is.
    if (kName == m_kLastCheckpoint)
        std::this_thread::sleep_until(m_kLastCheckpointDone + std::chrono::milliseconds(250));
    m_kLastCheckpoint = kName;
    const std::string kDump = m_kFolder / (kName + ".txt");
    // With the old dump gone, the file's existence means that this checkpoint's dump has come.
    std::filesystem::remove(kDump);
    if (kPictureWhen.empty()) {
        Append("client-steer.txt", "shot " + PicturePath(kName) + "\n");
    } else {
        // The picture of the screens passed over would be stale: gone until a dump holds the text.
        std::filesystem::remove(PicturePath(kName));
        // A tab parts the path from the text to wait for, which is why WaitForDump does not send a
        // text holding a tab or line break this way.
        Append("client-steer.txt", "shot " + PicturePath(kName) + "\t" + kPictureWhen + "\n");
    }
    ++m_iShots;
    const auto kDeadline = Deadline(dSeconds);
    while (!std::filesystem::exists(kDump) && Clock::now() <= kDeadline && m_spClient && m_spClient->IsRunning())
        Pause();
    m_kLastCheckpointDone = Clock::now();
    // An empty result means that no dump came before the deadline or the client's end.
    return std::filesystem::exists(kDump) ? m_kFolder.Read(kName + ".txt") : std::string();
}

// Returns the last dump whether or not it holds kText, so callers have to check. An empty kText is
// found at once, and a single checkpoint is taken.
std::string SampleRun::WaitForDump(const std::string& kName, const std::string& kText, double dSeconds)
{
    // While the text is missing the client writes only the dump: a picture is written with the dump that holds it
    // (the same frame), and once more at the end when none did, so that a failing test leaves the last screen.
    const bool bPictureWhen = !kText.empty() && kText.find_first_of("\t\n") == std::string::npos;
    const std::string kWhen = bPictureWhen ? kText : std::string();
    const auto kDeadline = Deadline(dSeconds);
    std::string kDump = Checkpoint(kName, 30.0, kWhen);
    while (kDump.find(kText) == std::string::npos && Clock::now() < kDeadline && m_spClient &&
           m_spClient->IsRunning())
        kDump = Checkpoint(kName, 30.0, kWhen);
    if (bPictureWhen && kDump.find(kText) == std::string::npos && m_spClient && m_spClient->IsRunning())
        kDump = Checkpoint(kName);
    return kDump;
}

// Clicks again when a wait runs out, for clicks that come before the screen takes them. Three
// tries of 5 seconds can last about 15. An empty kText sends no click at all.
std::string SampleRun::ClickUntil(const std::string& kClick, const std::string& kName, const std::string& kText,
                                  int iTries, double dSeconds)
{
    std::string kDump;
    for (int i = 0; i < iTries && kDump.find(kText) == std::string::npos; ++i) {
        Do(kClick);
        kDump = WaitForDump(kName, kText, dSeconds);
    }
    return kDump;
}

int SampleRun::Finish(double dSeconds)
{
    Do("close");
    return WaitForExit(dSeconds);
}

// Gives the client's exit code, or -1 if there is no client or it did not exit in time. The server
// gets up to 10 seconds more, and its result does not count.
int SampleRun::WaitForExit(double dSeconds)
{
    if (!m_spClient)
        return -1;
    const talveri::test::ChildRun kRun = m_spClient->Wait(dSeconds);
    if (m_spServer)
        m_spServer->Wait(10.0);
    return kRun.bExited ? kRun.iExitCode : -1;
}

// Picks the log lines that start with the word bytes: "bytes game 90 0a00" becomes name "game 90"
// and body "0a00". A body logged as "-", or none, becomes empty.
std::vector<Request> SampleRun::Requests() const
{
    std::vector<Request> kRequests;
    std::istringstream kLines(ServerLog());
    for (std::string kLine; std::getline(kLines, kLine);) {
        std::istringstream kWords(kLine);
        std::string kBytes, kSide, kId, kBody;
        if (!(kWords >> kBytes >> kSide >> kId) || kBytes != "bytes")
            continue;
        kWords >> kBody;
        kRequests.push_back(Request{kSide + " " + kId, kBody == "-" ? "" : kBody});
    }
    return kRequests;
}

std::string SampleRun::ServerLog() const
{
    return m_kFolder.Read("server.log");
}

std::string SampleRun::ClientLog() const
{
    return m_kFolder.Read(std::string(CLIENT_FOLDER) + "/TalveriClient.log");
}

// Opens a combo box through its PopupButton and clicks one row of the list. stItem counts from 0,
// and stItems, the number of rows shown, must not be 0. Returns the dump waited for, or the one
// without a list if it did not open.
std::string SampleRun::ChooseFromList(const std::string& kDump, const std::string& kWindow,
                                      std::vector<std::string> kPath, size_t stItem, size_t stItems,
                                      const std::string& kName, const std::string& kText)
{
    kPath.push_back("PopupButton");
    Do(ClickOn(kDump, kWindow, kPath));
    const std::string kOpen = WaitForDump(kName, "GComboBoxPopup \"PopupBoxTable\"", 10.0);
    const std::vector<DumpControl> kControls = ReadDump(kOpen);
    const auto kList = std::find_if(kControls.begin(), kControls.end(),
                                    [](const DumpControl& kControl) { return kControl.kName == "PopupBoxTable"; });
    EXPECT_NE(kList, kControls.end()) << kOpen;
    if (kList == kControls.end())
        return kOpen;
    // The bottom edge belongs to the list, hence the + 1. The click goes to the middle of the row:
    // with top 100, bottom 159 and three rows, row 1 is at 100 + 3 * 60 / 6 = 130. Multiplying
    // first keeps the rounding to one division.
    const int iHeight = kList->iBottom + 1 - kList->iTop;
    Do("click " + std::to_string((kList->iLeft + kList->iRight) / 2) + " " +
       std::to_string(kList->iTop + static_cast<int>((2 * stItem + 1) * iHeight / (2 * stItems))));
    return WaitForDump(kName, kText, 10.0);
}

} // namespace sampleroad_test
