/*
 * Tests the registry that lets LoadLibraryA, GetProcAddress and FreeLibrary work on tables of
 * functions linked into the program. A module is registered under a name, loaded by any spelling
 * that resolves to it, searched for entry points and unloaded when its references run out. Two
 * small stubs serve as the entry points, and the tests recognise them by address or by result.
 * Registrations last across the resets in the fixture, while loads and simulated failures do not.
 */
#include "platform/modules/ModuleRegistry.h"

#include "platform/testing/modules.h"
#include "win32/base.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int PlaySoundStub(int volume)
{
    return volume + 1;
}

int StopSoundStub(int)
{
    return -1;
}

// Registered the way a stand-in does it: from a static initialiser of its own source.
const bool s_audioRegistered = plat::RegisterModule(
    "TestAudio.DLL", {{"PlaySound", (FARPROC)&PlaySoundStub}, {"StopSound", (FARPROC)&StopSoundStub}});

// FARPROC carries no real signature, so an entry point must be cast back to the stub's own type
// before it is called.
typedef int (*SoundProc)(int);

class ModuleRegistryTest : public ::testing::Test
{
protected:
    // The reset must leave registrations alone: TestAudio is registered once, before main, and has
    // to be loadable in each test.
    void SetUp() override { plat::testing::ResetModules(); }
    void TearDown() override { plat::testing::ResetModules(); }
};

TEST_F(ModuleRegistryTest, LoadFindsTheModuleByTheNameThePlatformWouldResolve)
{
    ASSERT_TRUE(s_audioRegistered);
    struct Case
    {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"TestAudio.DLL", true},                        // the registered spelling
        {"testaudio.dll", true},                        // case is ignored
        {"TESTAUDIO", true},                            // no extension: ".dll" is assumed
        {"C:\\Windows\\system32\\TestAudio.dll", true}, // a folder part is ignored
        {"./libs/testaudio.Dll", true},                 // so is a folder with forward slashes
        {"testaudio.", false},                          // a trailing dot means "no extension"
        {"testaudio.drv", false},                       // another extension is another module
        {"TestAudio2.dll", false},                      // a longer name is another module
        {"", false},                                    // no name at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        HMODULE module = LoadLibraryA(c.name);
        if (!c.found) {
            EXPECT_EQ(module, nullptr);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
            continue;
        }
        ASSERT_NE(module, nullptr);
        // A module's handle must differ from the program's, or lookups meant for one would reach
        // the other.
        EXPECT_NE(module, GetModuleHandleA(nullptr));
        EXPECT_EQ(GetModuleHandleA("testaudio"), module);
        SoundProc play = (SoundProc)GetProcAddress(module, "PlaySound");
        ASSERT_NE(play, nullptr);
        // The stub adds one, so 42 proves that the call arrived with its argument intact.
        EXPECT_EQ(play(41), 42);
        // Balances the load above, so the next spelling has to load the module again instead of
        // finding it already loaded.
        EXPECT_TRUE(FreeLibrary(module));
    }
}

TEST_F(ModuleRegistryTest, GetProcAddressFindsOnlyExactNamesOfLoadedModules)
{
    HMODULE module = LoadLibraryA("testaudio.dll");
    ASSERT_NE(module, nullptr);
    struct Case
    {
        HMODULE module;
        LPCSTR name;
        DWORD error; // 0: found
    };
    const Case cases[] = {
        {module, "StopSound", 0},                                               // a second entry
        {module, "playsound", ERROR_PROC_NOT_FOUND},                            // names are case-sensitive
        {module, "Play", ERROR_PROC_NOT_FOUND},                                 // no prefix match
        {module, reinterpret_cast<LPCSTR>(uintptr_t{1}), ERROR_PROC_NOT_FOUND}, // ordinals are not served
        {GetModuleHandleA(nullptr), "PlaySound", ERROR_PROC_NOT_FOUND},         // the program exports nothing
        {reinterpret_cast<HMODULE>(uintptr_t{0x1234}), "PlaySound", ERROR_INVALID_HANDLE}, // a made-up handle
    };
    for (const Case& c : cases) {
        // The trace names the handle and not the entry, because one case's name is the integer 1
        // cast to a pointer and cannot be read as text.
        SCOPED_TRACE(c.module == module ? std::string("module") : std::string("other handle"));
        SetLastError(0);
        FARPROC proc = GetProcAddress(c.module, c.name);
        if (c.error == 0) {
            // StopSound is the single case expected to succeed, so its stub can be compared
            // directly.
            EXPECT_EQ(proc, (FARPROC)&StopSoundStub);
        } else {
            EXPECT_EQ(proc, nullptr);
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModuleRegistryTest, ReferencesAreCountedUntilTheLastFreeUnloads)
{
    HMODULE first = LoadLibraryA("TestAudio.dll");
    HMODULE second = LoadLibraryA("TESTAUDIO");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    // GetModuleHandleA counts no reference of its own.
    EXPECT_EQ(GetModuleHandleA("testaudio.dll"), first);

    // Two loads made two references. This free leaves one, so the handle and its entry points
    // still work; the next free takes the count to zero and unloads the module.
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandleA("testaudio.dll"), first);
    EXPECT_NE(GetProcAddress(first, "PlaySound"), nullptr);

    EXPECT_TRUE(FreeLibrary(first));
    SetLastError(0);
    EXPECT_EQ(GetModuleHandleA("testaudio.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(first, "PlaySound"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A free without a matching load fails, so the count cannot drop below zero.
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // Loaded again, it comes back under the same handle.
    EXPECT_EQ(LoadLibraryA("testaudio"), first);
    EXPECT_TRUE(FreeLibrary(first));
}

TEST_F(ModuleRegistryTest, TestsCanMakeAModuleMissingOrHideAnEntryPoint)
{
    // Uses the same entry name as TestAudio, so the steps below show that failures are set per
    // module and not by entry name alone.
    plat::RegisterModule("TestVideo.dll", {{"PlaySound", (FARPROC)&PlaySoundStub}});

    // The failure is set without extension or folder and still catches the full path below, so
    // both names are resolved by the same rules.
    plat::testing::FailModuleLoad("TESTAUDIO");
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("C:\\Windows\\TestAudio.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // Another module is not affected.
    HMODULE video = LoadLibraryA("testvideo.dll");
    ASSERT_NE(video, nullptr);

    // Hiding works on a module that is already loaded; its handle stays valid, hence the
    // missing-entry error and not the invalid-handle one.
    plat::testing::HideModuleProc("testvideo", "PlaySound");
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(video, "PlaySound"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    // The reset brings both back and unloads what was loaded.
    plat::testing::ResetModules();
    // The video module still held one reference, which the reset dropped without a FreeLibrary
    // call.
    EXPECT_EQ(GetModuleHandleA("testvideo.dll"), nullptr);
    HMODULE audio = LoadLibraryA("testaudio.dll");
    ASSERT_NE(audio, nullptr);
    video = LoadLibraryA("testvideo.dll");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(GetProcAddress(video, "PlaySound"), (FARPROC)&PlaySoundStub);
}

TEST_F(ModuleRegistryTest, RegisteringAgainReplacesTheEntryPoints)
{
    plat::RegisterModule("TestInput.dll", {{"Create", (FARPROC)&PlaySoundStub}});
    // "testinput" resolves to the same module as "TestInput.dll". The new table replaces the old
    // one whole and is not merged with it, so Create is gone afterwards.
    plat::RegisterModule("testinput", {{"CreateEx", (FARPROC)&StopSoundStub}});
    HMODULE module = LoadLibraryA("TestInput.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetProcAddress(module, "Create"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "CreateEx"), (FARPROC)&StopSoundStub);
}

TEST_F(ModuleRegistryTest, TheProgramHasAFixedHandleFoundAlsoByItsFileName)
{
    HMODULE program = GetModuleHandleA(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), program);
    EXPECT_TRUE(FreeLibrary(program)); // the program cannot be unloaded; freeing it is harmless
    EXPECT_EQ(GetModuleHandleA(nullptr), program);

    // The file name set here has no extension, yet lookups with ".exe" match it, whatever their
    // case or folder. The leading underscore is part of the name, so the lookup without it fails.
    plat::testing::SetModuleFileName("/opt/game/_TalveriUpdate");
    EXPECT_EQ(GetModuleHandleA("_talveriupdate.exe"), program);
    EXPECT_EQ(GetModuleHandleA("C:\\Game\\_TalveriUpdate.EXE"), program);
    SetLastError(0);
    EXPECT_EQ(GetModuleHandleA("TalveriUpdate.exe"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

} // namespace
