#include <wintrust.h>

#include "platform/testing/trust.h"
#include "tests/support/ProgramSigning.h"

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALVERI_HAS_ASAN 1
#endif
#endif
#if !defined(TALVERI_HAS_ASAN) && defined(__SANITIZE_ADDRESS__)
#define TALVERI_HAS_ASAN 1
#endif
#ifndef TALVERI_HAS_ASAN
#define TALVERI_HAS_ASAN 0
#endif
#if TALVERI_HAS_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using talveri::test::SigningKey;

// The heap's live bytes where the address sanitizer keeps them; 0 elsewhere.
size_t LiveHeapBytes()
{
#if TALVERI_HAS_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return 0;
#endif
}

void Write(const std::string& kPath, const std::string& kBytes)
{
    std::ofstream(kPath, std::ios::binary | std::ios::trunc) << kBytes;
}

TEST(ProgramSignature, OnlyTheConfiguredPublisherPasses)
{
    SigningKey kPublisher;
    SigningKey kOther;
    ASSERT_TRUE(kPublisher.WritePublicKey("publisher.pem"));
    Write("not-a-key.pem", "-----BEGIN PUBLIC KEY-----\nbroken\n-----END PUBLIC KEY-----\n");
    const std::string kProgram(5000, 'p');
    Write("signed", kPublisher.Sign(kProgram));
    Write("other", kOther.Sign(kProgram));
    std::string kTampered = kPublisher.Sign(kProgram);
    kTampered[100] ^= 1;
    Write("tampered", kTampered);
    Write("unsigned", kProgram);
    Write("short", "TALVSIG1");
    std::string kBadTrailer = kPublisher.Sign(kProgram);
    kBadTrailer[kBadTrailer.size() - 20] ^= 1; // inside the signature
    Write("badsig", kBadTrailer);

    struct Case
    {
        const char* pcKey; // the setting; null: absent
        const char* pcFile;
        bool bPasses;
    } akCases[] = {
        {"publisher.pem", "signed", true},       // valid
        {"publisher.pem", "other", false},       // another key
        {"publisher.pem", "tampered", false},    // a byte before the trailer changed
        {"publisher.pem", "badsig", false},      // the signature changed
        {"publisher.pem", "unsigned", false},    // no trailer
        {"publisher.pem", "short", false},       // shorter than a trailer
        {"publisher.pem", "missing", false},     // no file
        {nullptr, "signed", false},              // no setting: never a pass-through
        {"", "signed", false},                   // an empty setting
        {"nowhere.pem", "signed", false},        // an unreadable key
        {"not-a-key.pem", "signed", false},      // a key that does not parse
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::string(kCase.pcKey ? kCase.pcKey : "(no setting)") + " " + kCase.pcFile);
        if (kCase.pcKey)
            setenv("TALVERI_PLATFORM_PUBLISHER_KEY", kCase.pcKey, 1);
        else
            unsetenv("TALVERI_PLATFORM_PUBLISHER_KEY");
        char acChecked[MAX_PATH] = {};
        EXPECT_EQ(kCase.bPasses, VerifyProgramSignatureA(kCase.pcFile, acChecked, sizeof(acChecked)) != FALSE);
        EXPECT_STREQ(kCase.pcFile, acChecked);
    }
    // An RSA key is not the publisher's kind of key.
    EVP_PKEY* pkRsa = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(2048));
    FILE* pkFile = std::fopen("rsa.pem", "w");
    PEM_write_PUBKEY(pkFile, pkRsa);
    std::fclose(pkFile);
    EVP_PKEY_free(pkRsa);
    setenv("TALVERI_PLATFORM_PUBLISHER_KEY", "rsa.pem", 1);
    EXPECT_FALSE(VerifyProgramSignatureA("signed", nullptr, 0));
    unsetenv("TALVERI_PLATFORM_PUBLISHER_KEY");
}

TEST(ProgramSignature, ExeNamesMapAsTheLauncherDoes)
{
    SigningKey kPublisher;
    ASSERT_TRUE(kPublisher.WritePublicKey("key.pem"));
    setenv("TALVERI_PLATFORM_PUBLISHER_KEY", "key.pem", 1);
    Write("Game", kPublisher.Sign("game program"));
    char acChecked[MAX_PATH] = {};
    EXPECT_TRUE(VerifyProgramSignatureA("Game.exe", acChecked, sizeof(acChecked)));
    EXPECT_STREQ("Game", acChecked); // a missing "X.exe" is "X"
    Write("Game.exe", "an unsigned Game.exe");
    EXPECT_FALSE(VerifyProgramSignatureA("Game.exe", acChecked, sizeof(acChecked)));
    EXPECT_STREQ("Game.exe", acChecked); // an existing one is itself
    unsetenv("TALVERI_PLATFORM_PUBLISHER_KEY");

    // The execute bit is given on request only.
    struct stat kStatus;
    ASSERT_EQ(0, stat("Game", &kStatus));
    EXPECT_EQ(0u, kStatus.st_mode & S_IXUSR);
    EXPECT_TRUE(AllowProgramToRunA("Game"));
    ASSERT_EQ(0, stat("Game", &kStatus));
    EXPECT_NE(0u, kStatus.st_mode & S_IXUSR);
    EXPECT_FALSE(AllowProgramToRunA("nothing-here"));
}

// A program of 64 MB is checked well within the bound even in the sanitised test build: its
// bytes are taken in one piece, never one by one. The bound is an upper limit for a loaded
// machine, not a measurement. A folder, a file that cannot be opened and an empty file are
// refused.
TEST(ProgramSignature, ALargeProgramIsCheckedInOnePiece)
{
    SigningKey kPublisher;
    ASSERT_TRUE(kPublisher.WritePublicKey("key.pem"));
    setenv("TALVERI_PLATFORM_PUBLISHER_KEY", "key.pem", 1);
    std::string kProgram(64u << 20, '\0');
    for (size_t i = 0; i < kProgram.size(); i += 4096)
        kProgram[i] = static_cast<char>(i >> 12);
    Write("Client", kPublisher.Sign(kProgram));
    kProgram.clear();
    const auto kStart = std::chrono::steady_clock::now();
    EXPECT_TRUE(VerifyProgramSignatureA("Client", nullptr, 0));
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    EXPECT_LT(dSeconds, 3.0);
    std::remove("Client");

    mkdir("Folder", 0755);
    Write("Empty", "");
    Write("Locked", kPublisher.Sign("locked program"));
    chmod("Locked", 0);
    const bool bRoot = geteuid() == 0;
    struct Case
    {
        const char* pcFile;
        DWORD dwError;
    } akCases[] = {
        {"Folder", static_cast<DWORD>(ERROR_FILE_NOT_FOUND)},
        {"Empty", static_cast<DWORD>(TRUST_E_NOSIGNATURE)},
        {"Locked", bRoot ? static_cast<DWORD>(ERROR_SUCCESS) : static_cast<DWORD>(ERROR_FILE_NOT_FOUND)},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcFile);
        EXPECT_EQ(kCase.dwError == ERROR_SUCCESS, VerifyProgramSignatureA(kCase.pcFile, nullptr, 0) != FALSE);
        EXPECT_EQ(kCase.dwError, GetLastError());
    }
    unsetenv("TALVERI_PLATFORM_PUBLISHER_KEY");
}

// A program that changes while it is checked is judged by the bytes that were there when it was
// read, and the check never faults: the file is shrunk or grown between the check taking its
// size and reading it.
TEST(ProgramSignature, AProgramChangedWhileCheckedNeverFaults)
{
    SigningKey kPublisher;
    ASSERT_TRUE(kPublisher.WritePublicKey("key.pem"));
    setenv("TALVERI_PLATFORM_PUBLISHER_KEY", "key.pem", 1);
    const std::string kSigned = kPublisher.Sign(std::string(1u << 20, 'x'));
    struct Case
    {
        off_t oChangeTo; // the file's length once the check has its size
        bool bPasses;
        DWORD dwError;
    } akCases[] = {
        {0, false, static_cast<DWORD>(TRUST_E_NOSIGNATURE)},              // emptied
        {100, false, static_cast<DWORD>(TRUST_E_NOSIGNATURE)},            // shorter than a trailer
        {1u << 19, false, static_cast<DWORD>(TRUST_E_NOSIGNATURE)},       // cut in half: the trailer is gone
        {static_cast<off_t>(kSigned.size()) + 8192, true, ERROR_SUCCESS}, // grown: the bytes it had are checked
    };
    static off_t s_oChangeTo = 0;
    plat::testing::SetProgramCheckHook([](const char* pcNative) { ASSERT_EQ(0, truncate(pcNative, s_oChangeTo)); });
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.oChangeTo);
        Write("Changing", kSigned);
        s_oChangeTo = kCase.oChangeTo;
        EXPECT_EQ(kCase.bPasses, VerifyProgramSignatureA("Changing", nullptr, 0) != FALSE);
        EXPECT_EQ(kCase.dwError, GetLastError());
    }
    plat::testing::SetProgramCheckHook(nullptr);
    unsetenv("TALVERI_PLATFORM_PUBLISHER_KEY");
}

// A program cut while the signature's verify reads it is refused by what the file still holds, and the verify
// runs to its own end: nothing of its state stays behind, as the heap's live bytes show under the sanitizer. Cut
// anywhere, even in the trailer's closing mark only, it is refused: the file is shorter than the bytes checked, so
// it is read again as it is, and has no whole trailer then (whether a cut page's tail still showed its old bytes to
// the verify is the system's timing, which a busy machine changes).
TEST(ProgramSignature, AProgramCutWhileItsSignatureIsVerifiedLeavesNothingBehind)
{
    SigningKey kPublisher;
    ASSERT_TRUE(kPublisher.WritePublicKey("key.pem"));
    setenv("TALVERI_PLATFORM_PUBLISHER_KEY", "key.pem", 1);
    const std::string kSigned = kPublisher.Sign(std::string(1u << 20, 'v'));
    static bool s_bCut = false;
    plat::testing::SetProgramVerifyHook([] {
        if (s_bCut)
            ASSERT_EQ(0, truncate("Cut", 4096));
        s_bCut = false;
    });
    auto check = [&](bool bCut) {
        Write("Cut", kSigned);
        s_bCut = bCut;
        const BOOL bPassed = VerifyProgramSignatureA("Cut", nullptr, 0);
        const DWORD dwError = GetLastError();
        EXPECT_EQ(!bCut, bPassed != FALSE) << bCut;
        EXPECT_EQ(bCut ? static_cast<DWORD>(TRUST_E_NOSIGNATURE) : ERROR_SUCCESS, dwError) << bCut;
    };
    // Once each way first: OpenSSL keeps what it fetches for the process.
    check(false);
    check(true);
    const size_t stBefore = LiveHeapBytes();
    for (int i = 0; i < 3; ++i)
        check(true);
    EXPECT_EQ(LiveHeapBytes(), stBefore);

    // A program of three pages and a bit, cut at offsets about its pages, its signature and its mark.
    const std::string kSmall = kPublisher.Sign(std::string(3 * 4096 + 100, 's'));
    const off_t oSize = static_cast<off_t>(kSmall.size()), oMark = oSize - 8, oSignature = oMark - 64;
    static off_t s_oCutTo = 0;
    plat::testing::SetProgramVerifyHook([] { ASSERT_EQ(0, truncate("Cut", s_oCutTo)); });
    auto cutTo = [&](off_t oCut) {
        Write("Cut", kSmall);
        s_oCutTo = oCut;
        return VerifyProgramSignatureA("Cut", nullptr, 0) != FALSE;
    };
    cutTo(oSize);
    cutTo(0);
    const size_t stSmall = LiveHeapBytes();
    const off_t aoCuts[] = {0,      1,          4095,           4096,          4097,      8192,      12287,
                            12288,  12289,      oSignature - 1, oSignature, oSignature + 32, oMark - 1, oMark,
                            oMark + 4, oSize - 1};
    for (const off_t oCut : aoCuts) {
        const bool bPassed = cutTo(oCut);
        const DWORD dwError = GetLastError();
        SCOPED_TRACE(oCut);
        EXPECT_FALSE(bPassed);
        if (!bPassed)
            EXPECT_TRUE(dwError == static_cast<DWORD>(TRUST_E_NOSIGNATURE) ||
                        dwError == static_cast<DWORD>(TRUST_E_BAD_DIGEST))
                << std::hex << dwError;
    }
    EXPECT_EQ(LiveHeapBytes(), stSmall);
    plat::testing::SetProgramVerifyHook(nullptr);
    unsetenv("TALVERI_PLATFORM_PUBLISHER_KEY");
}

// The check's guard against a program cut under it keeps to the pages it checks: a bus error on
// any other mapping still ends the process.
TEST(ProgramSignatureDeathTest, ABusErrorOutsideACheckStillEndsTheProcess)
{
    SigningKey kPublisher;
    ASSERT_TRUE(kPublisher.WritePublicKey("key.pem"));
    setenv("TALVERI_PLATFORM_PUBLISHER_KEY", "key.pem", 1);
    Write("Checked", kPublisher.Sign(std::string(8192, 'x')));
    ASSERT_TRUE(VerifyProgramSignatureA("Checked", nullptr, 0));
    unsetenv("TALVERI_PLATFORM_PUBLISHER_KEY");
    Write("Cut", std::string(8192, 'c'));
    EXPECT_DEATH(
        {
            const int iFile = open("Cut", O_RDONLY);
            void* pvMapped = mmap(nullptr, 8192, PROT_READ, MAP_SHARED, iFile, 0);
            if (iFile < 0 || pvMapped == MAP_FAILED || truncate("Cut", 0) != 0)
                std::exit(0);
            std::printf("%d\n", static_cast<const volatile char*>(pvMapped)[4096]);
            std::exit(0);
        },
        "");
}

} // namespace
