#include "win32/debug.h"

#include "platform/testing/debug.h"
#include "win32/base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace plat::testing;
using ::testing::ElementsAre;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

const char kDebugOutputSetting[] = "TALVERI_DEBUG_OUTPUT";

class DebugTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDebug();
        unsetenv(kDebugOutputSetting);
    }
    void TearDown() override
    {
        ResetDebug();
        unsetenv(kDebugOutputSetting);
    }
};

TEST_F(DebugTest, DebuggerOutputIsCapturedWriteByWrite)
{
    CaptureDebugOutput(true);
    setenv(kDebugOutputSetting, "1", 1); // captured output stays off standard error even so
    CaptureStderr();
    OutputDebugStringA("%%%%% ");
    OutputDebugStringA("Texture missing");
    OutputDebugStringA(" %%%%%\n");
    OutputDebugStringA("");
    OutputDebugStringA(nullptr);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_THAT(CapturedDebugOutput(), ElementsAre("%%%%% ", "Texture missing", " %%%%%\n", ""));

    // Writes from several threads each stay one whole entry.
    ResetDebug();
    CaptureDebugOutput(true);
    std::vector<std::thread> writers;
    for (int i = 0; i < 4; ++i)
        writers.emplace_back([i] {
            std::string text = "writer " + std::to_string(i) + "\n";
            for (int n = 0; n < 100; ++n)
                OutputDebugStringA(text.c_str());
        });
    for (std::thread& writer : writers)
        writer.join();
    std::vector<std::string> output = CapturedDebugOutput();
    ASSERT_EQ(output.size(), 400u);
    for (const std::string& entry : output)
        EXPECT_THAT(entry, ::testing::MatchesRegex("writer [0-3]\n"));
}

TEST_F(DebugTest, DebuggerOutputIsSilentUnlessAskedFor)
{
    struct Case
    {
        const char* setting;
        const char* expected;
        const char* what;
    } cases[] = {
        // the default: nothing anywhere
        {nullptr, "", "not set"},
        // an empty setting counts as not set
        {"", "", "set empty"},
        // set: the texts as written, nothing added between them
        {"1", "LoadErr:interface/dds/a.dds\n", "set"},
    };
    for (const Case& c : cases) {
        if (c.setting)
            setenv(kDebugOutputSetting, c.setting, 1);
        else
            unsetenv(kDebugOutputSetting);
        CaptureStderr();
        OutputDebugStringA("LoadErr:");
        OutputDebugStringA("interface/dds/a.dds\n");
        EXPECT_EQ(GetCapturedStderr(), c.expected) << c.what;
    }
    EXPECT_TRUE(CapturedDebugOutput().empty());
}

TEST_F(DebugTest, MessageBoxesAreRecordedAndAnsweredFromTheScript)
{
    CaptureMessageBoxes(true);
    QueueMessageBoxAnswer(IDNO);
    QueueMessageBoxAnswer(IDCANCEL);
    QueueMessageBoxAnswer(0);
    HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
    CaptureStderr();
    EXPECT_EQ(MessageBoxA(owner, "Quit?", "TalveriUpdate", MB_YESNO | MB_ICONQUESTION), IDNO);
    // a scripted answer is returned as given, even one the box has no button for
    EXPECT_EQ(
        MessageBoxA(nullptr, "another update process is work in progress.", "ERROR", MB_OK | MB_ICONERROR | MB_TOPMOST),
        IDCANCEL);
    // 0 scripts a box that could not be shown
    EXPECT_EQ(MessageBoxA(nullptr, "lost", nullptr, MB_OK), 0);
    // with the script used up, the default button answers
    EXPECT_EQ(MessageBoxA(owner, nullptr, "after", MB_OKCANCEL | MB_SETFOREGROUND), IDOK);
    EXPECT_EQ(GetCapturedStderr(), "");

    std::vector<MessageBoxCall> boxes = CapturedMessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    struct Expected
    {
        HWND owner;
        const char* text;
        const char* caption;
        UINT type;
        int answer;
    } expected[] = {
        {owner, "Quit?", "TalveriUpdate", MB_YESNO | MB_ICONQUESTION, IDNO},
        {nullptr, "another update process is work in progress.", "ERROR", MB_OK | MB_ICONERROR | MB_TOPMOST, IDCANCEL},
        {nullptr, "lost", "Error", MB_OK, 0},
        {owner, "", "after", MB_OKCANCEL | MB_SETFOREGROUND, IDOK},
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].owner, expected[i].owner) << i;
        EXPECT_EQ(boxes[i].text, expected[i].text) << i;
        EXPECT_EQ(boxes[i].caption, expected[i].caption) << i;
        EXPECT_EQ(boxes[i].type, expected[i].type) << i;
        EXPECT_EQ(boxes[i].answer, expected[i].answer) << i;
    }
}

TEST_F(DebugTest, UnscriptedBoxesAnswerTheirDefaultButton)
{
    struct Case
    {
        UINT type;
        int answer;
        const char* what;
    } cases[] = {
        // a plain box
        {MB_OK, IDOK, "OK"},
        // icon, placement and modality do not change the answer
        {MB_OK | MB_ICONINFORMATION | MB_TOPMOST | MB_SYSTEMMODAL, IDOK, "OK with flags"},
        {MB_OKCANCEL, IDOK, "OK/Cancel"},
        // MB_DEFBUTTONn picks the answer among the set's buttons
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, "OK/Cancel, second default"},
        {MB_YESNO | MB_ICONWARNING, IDYES, "Yes/No"},
        {MB_YESNO | MB_DEFBUTTON2, IDNO, "Yes/No, second default"},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_TASKMODAL, IDCANCEL, "Yes/No/Cancel, third default"},
        // a default beyond the set falls back to the first button
        {MB_YESNO | MB_DEFBUTTON3, IDYES, "Yes/No, third default"},
        {MB_ABORTRETRYIGNORE | MB_ICONSTOP, IDABORT, "Abort/Retry/Ignore"},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL, "Retry/Cancel, second default"},
        // an unknown button set is refused
        {0x7, 0, "unknown buttons"},
    };
    CaptureMessageBoxes(true);
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.type), c.answer) << c.what;
        EXPECT_EQ(GetLastError(), c.answer ? 0u : static_cast<DWORD>(ERROR_INVALID_MSGBOX_STYLE)) << c.what;
    }
    // the refused box was never shown
    EXPECT_EQ(CapturedMessageBoxes().size(), std::size(cases) - 1);
}

TEST_F(DebugTest, HeadlessBoxIsOneLineOnStandardError)
{
    const char kErrorCaption[] = "\x83\x47\x83\x89\x81\x5B"; // Shift-JIS, as the updater holds it
    CaptureStderr();
    int closed = MessageBoxA(nullptr, "server connection has been closed.\nplease execute this program after while.",
                             kErrorCaption, MB_OK | MB_ICONERROR | MB_TOPMOST);
    int restart = MessageBoxA(nullptr, "restart?", nullptr, MB_YESNO);
    EXPECT_EQ(GetCapturedStderr(), std::string(kErrorCaption) +
                                       ": server connection has been closed.\\nplease execute this program after "
                                       "while.\nError: restart?\n");
    EXPECT_EQ(closed, IDOK);
    EXPECT_EQ(restart, IDYES);
    EXPECT_TRUE(CapturedMessageBoxes().empty());
}

TEST(FormatMessageTest, GivesTheSystemTextForAnErrorNumber)
{
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD neutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
    EXPECT_EQ(neutral, 0x0400u);
    struct Case
    {
        DWORD code;
        const char* text;
        const char* what;
    } cases[] = {
        // numbers the layer sets, with the platform's texts and line end
        {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.\r\n", "path not found"},
        {ERROR_ACCESS_DENIED, "Access is denied.\r\n", "access denied"},
        // a Win32 error carried in an HRESULT has the text of its number
        {static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_DISK_FULL)), "There is not enough space on the disk.\r\n",
         "as an HRESULT"},
        // a number without a text of its own still gets one that names it
        {0x80090016u, "Unknown error 2148073494 (0x80090016).\r\n", "no text of its own"},
    };
    for (const Case& c : cases) {
        char buffer[256];
        std::memset(buffer, 'x', sizeof buffer);
        DWORD length = FormatMessageA(flags, nullptr, c.code, neutral, buffer, sizeof buffer, nullptr);
        EXPECT_EQ(length, std::strlen(c.text)) << c.what;
        EXPECT_STREQ(buffer, c.text) << c.what;
    }

    // The buffer must hold the text and its terminator.
    const DWORD fits = static_cast<DWORD>(std::strlen("Access is denied.\r\n")) + 1;
    std::vector<char> exact(fits, 'x');
    EXPECT_EQ(FormatMessageA(flags, nullptr, ERROR_ACCESS_DENIED, neutral, exact.data(), fits, nullptr), fits - 1);
    SetLastError(0);
    EXPECT_EQ(FormatMessageA(flags, nullptr, ERROR_ACCESS_DENIED, neutral, exact.data(), fits - 1, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(exact[0], '\0');

    // What is not offered fails instead of writing anything.
    struct Refused
    {
        DWORD flags;
        bool buffer;
        const char* what;
    } refused[] = {
        // no source named
        {FORMAT_MESSAGE_IGNORE_INSERTS, true, "no FROM_SYSTEM"},
        // an allocated buffer is not offered
        {flags | 0x00000100, true, "ALLOCATE_BUFFER"},
        // nowhere to write
        {flags, false, "null buffer"},
    };
    for (const Refused& r : refused) {
        char buffer[64] = "untouched";
        SetLastError(0);
        EXPECT_EQ(FormatMessageA(r.flags, nullptr, ERROR_ACCESS_DENIED, neutral, r.buffer ? buffer : nullptr,
                                 sizeof buffer, nullptr),
                  0u)
            << r.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << r.what;
        EXPECT_STREQ(buffer, "untouched") << r.what;
    }
}

} // namespace
