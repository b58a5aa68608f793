/*
 * Puts the updater into a known state before a test and gives the test short ways to serve
 * content, run the update and look at the result. The updater keeps its settings, run state and
 * cache in process-wide objects and works on paths relative to the current folder, so SetUp enters
 * the scratch folder and resets those objects before it fills in the loopback address. A test
 * joins the lines that ServeFile returns and hands them to ServeList, which must happen before
 * RunUpdate. Afterwards it reads the folder, the session log, the server's requests and the
 * captured boxes.
 */
#pragma once
// A temporary game folder, the tests' loopback server holding a hash list and its files, and
// the updater steered to it: capped time-outs, captured message boxes.

#include "updater/HashList.h"
#include "updater/UpdateRun.h"
#include "updater/UpdaterControls.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"
#include "updater/VerifyCache.h"

#include "platform/testing/crypt.h"
#include "platform/testing/debug.h"
#include "platform/testing/files.h"
#include "platform/testing/wininet.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/updater/UpdaterFiles.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace updater_test {

// Upper-case hexadecimal MD5 or SHA-1, computed apart from the code under test.
inline std::string HexDigest(const std::string& kBytes, bool bMd5 = false)
{
    // EVP_MAX_MD_SIZE has room for either digest. uiSize comes back as 16 for MD5 or 20 for SHA-1,
    // which gives 32 or 40 digits.
    unsigned char aucDigest[EVP_MAX_MD_SIZE];
    unsigned int uiSize = 0;
    EVP_Digest(kBytes.data(), kBytes.size(), aucDigest, &uiSize, bMd5 ? EVP_md5() : EVP_sha1(), nullptr);
    std::string kHex;
    for (unsigned int i = 0; i < uiSize; ++i) {
        char acHex[3];
        std::snprintf(acHex, sizeof(acHex), "%02X", aucDigest[i]);
        kHex += acHex;
    }
    return kHex;
}

// compressBound gives an upper limit; compress then stores the real length in ulSize. Without the
// final resize the zero bytes after the stream would count in the payload's size and digest.
inline std::string Compress(const std::string& kBytes)
{
    uLongf ulSize = compressBound(static_cast<uLong>(kBytes.size()));
    std::string kOut(ulSize, '\0');
    compress(reinterpret_cast<Bytef*>(kOut.data()), &ulSize, reinterpret_cast<const Bytef*>(kBytes.data()),
             static_cast<uLong>(kBytes.size()));
    kOut.resize(ulSize);
    return kOut;
}

class UpdateRunFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* pcName : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(pcName);
        // Kept before the first assertion: TearDown runs even when SetUp fails, and needs a folder
        // to go back to.
        m_kOldFolder = std::filesystem::current_path().string();
        std::filesystem::current_path(m_kGame.Path());
        ASSERT_TRUE(m_kServer.Running());
        // The resets stand ahead of the assignments below, which they would otherwise undo.
        ResetUpdaterSettings();
        ResetUpdateRun();
        GetVerifyCache().clear();
        SetUpdaterWindow(nullptr);
        UpdaterSettings& kSettings = GetUpdaterSettings();
        kSettings.m_kServerHost = "127.0.0.1";
        kSettings.m_iServerPort = m_kServer.Port();
        kSettings.m_kDataPath = "/up";
        kSettings.m_kDataFile = "hashlist.dat";
        kSettings.m_kSettingsFile = "./TalveriUpdate.dat";
        // Keeps a stalled transfer short; StallingServerFailsWithinTheTimeout depends on it.
        plat::testing::CapInternetTimeouts(400);
        plat::testing::CaptureMessageBoxes(true);
    }
    void TearDown() override
    {
        plat::testing::ResetInternet();
        plat::testing::ResetDebug();
        plat::testing::ResetFileSteering();
        ResetUpdateRun();
        GetVerifyCache().clear();
        // The scratch folder is destroyed after TearDown, so the process has to leave it here.
        std::filesystem::current_path(m_kOldFolder);
    }

    // A FILE line for the content, served under the data path; a compressed one under
    // ".compressed". bMd5 lists MD5 digests instead of SHA-1.
    std::string ServeFile(const std::string& kPath, const std::string& kContent, bool bCompressed = false,
                          bool bMd5 = false)
    {
        // Only the URL gets forward slashes; the list line keeps the path as given:
        // "data\packed.bin" is served as "/up/data/packed.bin".
        std::string kObject = "/up/" + kPath;
        for (char& c : kObject)
            if (c == '\\')
                c = '/';
        const std::string kPayload = bCompressed ? Compress(kContent) : kContent;
        talveri::test::HttpTestRoute kRoute;
        kRoute.body = kPayload;
        m_kServer.SetRoute(kObject + (bCompressed ? ".compressed" : ""), kRoute);
        // The payload's digest and size come first, then those of the content. For an uncompressed
        // "hello" both pairs are the same, with size 5.
        return "FILE : " + kPath + (bCompressed ? ".compressed" : "") + ", " + HexDigest(kPayload, bMd5) + ", " +
               std::to_string(kPayload.size()) + ", " + HexDigest(kContent, bMd5) + ", " +
               std::to_string(kContent.size()) + "\r\n";
    }
    void ServeList(const std::string& kText)
    {
        talveri::test::HttpTestRoute kRoute;
        kRoute.body = kText;
        m_kServer.SetRoute("/up/hashlist.dat", kRoute);
    }
    // Runs the update on its worker and waits for it (bounded).
    void RunUpdate()
    {
        ASSERT_TRUE(UpdateFiles());
        // Tests read the updater's global state right after this, so the worker must have ended.
        ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(GetUpdateWorker(), 20000));
    }
    std::vector<std::string> RequestedPaths() const
    {
        std::vector<std::string> kPaths;
        for (const auto& kRequest : m_kServer.Requests())
            kPaths.push_back(kRequest.path);
        return kPaths;
    }
    // The session log with its text-mode line ends read back as "\n".
    std::string Log() const
    {
        std::string kText = ReadWholeFile(UPDATER_LOG_FILE);
        // Erases only the "\r"; the "\n" stays.
        for (size_t stAt; (stAt = kText.find("\r\n")) != std::string::npos;)
            kText.erase(stAt, 1);
        return kText;
    }
    bool LogHas(const std::string& kText) const { return Log().find(kText) != std::string::npos; }
    void ForgetBoxes()
    {
        plat::testing::ResetDebug();
        // Asked for again after the reset, so that the next boxes are captured too.
        plat::testing::CaptureMessageBoxes(true);
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> kTexts;
        for (const auto& kBox : plat::testing::CapturedMessageBoxes())
            kTexts.push_back(kBox.text);
        return kTexts;
    }

    talveri::test::ScratchFolder m_kGame;
    talveri::test::HttpTestServer m_kServer;
    std::string m_kOldFolder;
};

} // namespace updater_test
