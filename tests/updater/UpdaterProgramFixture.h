#pragma once
// The program's cycle in-process: a game folder holding the updater program under a steered
// own file name, the recording launcher, and the publisher's key made in the test.

#include "updater/UpdaterActions.h"
#include "updater/UpdaterProgram.h"

#include "platform/testing/browser.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/modules.h"
#include "platform/testing/process.h"
#include "platform/testing/threads.h"
#include "platform/testing/windowing.h"
#include "tests/support/ProgramSigning.h"
#include "tests/updater/UpdateRunFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace updater_test {

inline bool Exists(const std::string& kPath)
{
    struct stat kStatus;
    return stat(kPath.c_str(), &kStatus) == 0;
}

class UpdaterProgramFixture : public UpdateRunFixture
{
protected:
    void SetUp() override
    {
        UpdateRunFixture::SetUp();
        std::ofstream("TalveriUpdate", std::ios::binary) << "the updater program";
        m_kOwn = m_kGame.Path() + "/TalveriUpdate";
        plat::testing::SetModuleFileName(m_kOwn.c_str());
        plat::testing::RecordLaunches();
        // The publisher's key lies outside the game folder, where no list can replace it.
        m_kKeyFile = m_kGame.Path() + "/../publisher-" + std::to_string(getpid()) + ".pem";
        ASSERT_TRUE(m_kKey.WritePublicKey(m_kKeyFile));
        setenv("TALVERI_PLATFORM_PUBLISHER_KEY", m_kKeyFile.c_str(), 1);
        // Every wait of the window bounded: a stuck window closes as by its close box.
        plat::testing::SetMessageWaitLimit(10000);
        plat::testing::SetDialogIdleLimit(20000);
    }
    void TearDown() override
    {
        unsetenv("TALVERI_PLATFORM_PUBLISHER_KEY");
        plat::testing::ResetDialogs();
        plat::testing::ResetBrowser();
        plat::testing::ResetWindows();
        std::remove(m_kKeyFile.c_str());
        plat::testing::ResetProcesses();
        plat::testing::ResetModules();
        plat::testing::ResetThreads();
        UpdateRunFixture::TearDown();
    }
    std::string Folder() const { return GameFolder(); }

    std::string m_kOwn;
    std::string m_kKeyFile;
    talveri::test::SigningKey m_kKey;
};

} // namespace updater_test
