/*
 * Checks what GetModuleFileNameA reports for the program, for a loaded module and for one already
 * freed. The program's name comes from the running executable unless a test sets another, which
 * gives the size cases a path of known length. The fixture resets the module state around each
 * test, so such a name or a loaded module does not reach the next one.
 */
#include "win32/modules.h"

#include "platform/modules/ModuleRegistry.h"
#include "platform/testing/modules.h"
#include "win32/base.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

class ModuleFileNameTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::testing::ResetModules(); }
    void TearDown() override { plat::testing::ResetModules(); }
};

TEST_F(ModuleFileNameTest, TheProgramFileIsTheRunningExecutable)
{
    char buffer[4096];
    DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof(buffer));
    std::string expected = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(length, expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    // The program's own handle must give the same answer as null.
    EXPECT_EQ(GetModuleFileNameA(GetModuleHandleA(nullptr), buffer, sizeof(buffer)), length);
}

TEST_F(ModuleFileNameTest, ABufferTooSmallGetsTheCutNameAndItsSize)
{
    const std::string path = "/opt/game/TalveriUpdate"; // 23 characters
    plat::testing::SetModuleFileName(path.c_str());
    struct Case
    {
        // A cut name returns the full buffer size, a complete one its length without the
        // terminator. Sizes 23 and 24 therefore both return 23, and only the last error tells them
        // apart.
        DWORD size;
        DWORD result;
        const char* text; // null: the buffer is left as it was
        DWORD error;      // the last error afterwards (0: left unchanged)
    };
    const Case cases[] = {
        {0, 0, nullptr, ERROR_INSUFFICIENT_BUFFER},                    // no room at all
        {1, 1, "", ERROR_INSUFFICIENT_BUFFER},                         // room for the terminator only
        {10, 10, "/opt/game", ERROR_INSUFFICIENT_BUFFER},              // cut to size - 1, terminated
        {23, 23, "/opt/game/TalveriUpdat", ERROR_INSUFFICIENT_BUFFER}, // one short: the last character goes
        {24, 23, "/opt/game/TalveriUpdate", 0},                        // exactly enough
        {200, 23, "/opt/game/TalveriUpdate", 0},                       // plenty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[256];
        std::memset(buffer, 'x', sizeof(buffer));
        SetLastError(0);
        EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, c.size), c.result);
        EXPECT_EQ(GetLastError(), c.error);
        if (c.text)
            EXPECT_STREQ(buffer, c.text);
        else
            EXPECT_EQ(buffer[0], 'x');
        // The largest size is 200 and the buffer has 256 bytes, so this index stays inside it.
        EXPECT_EQ(buffer[c.size], 'x'); // nothing written past the buffer
    }
}

TEST_F(ModuleFileNameTest, ALoadedModuleReportsItsNameAndAnUnloadedOneFails)
{
    // An empty entry table is enough for a module to load.
    plat::RegisterModule("TestNames.dll", {});
    HMODULE module = LoadLibraryA("testnames");
    ASSERT_NE(module, nullptr);
    char buffer[64];
    // The name comes back as registered, not as spelled in the LoadLibraryA call, and without a
    // folder.
    EXPECT_EQ(GetModuleFileNameA(module, buffer, sizeof(buffer)), std::strlen("TestNames.dll"));
    EXPECT_STREQ(buffer, "TestNames.dll");
    EXPECT_TRUE(FreeLibrary(module));
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameA(module, buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

} // namespace
