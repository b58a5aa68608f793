// The program's entry function in-process: it reads its settings and switches, and says in
// the log that it cannot update yet instead of answering success.

#include "updater/UpdaterProgram.h"

#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"

#include "tests/updater/UpdaterFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace updaterprogram_test {
namespace {

TEST(UpdaterProgram, ReadsItsSettingsAndReportsWhatItCannotDo)
{
    std::remove(UPDATER_LOG_FILE);
    std::ofstream("./custom.dat") << "[Setting]\nServerAddress=patch.example:8080\n";
    EXPECT_EQ(1, RunUpdaterProgram(nullptr, "/P ./custom.dat /I player"));
    EXPECT_EQ("patch.example", GetUpdaterSettings().m_kServerHost);
    EXPECT_EQ("player", GetUpdaterSettings().m_kId);
    EXPECT_NE(std::string::npos, updater_test::ReadWholeFile(UPDATER_LOG_FILE).find("not available in this build"));
    std::remove("./custom.dat");
    std::remove(UPDATER_LOG_FILE);
}

} // namespace
} // namespace updaterprogram_test
