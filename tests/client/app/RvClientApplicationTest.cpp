#include "client/app/RvClientApplication.h"

#include "client/app/OptionFiles.h"
#include "client/app/RvClientLog.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTimer.h"
#include "client/app/TextureLodBias.h"
#include "platform/testing/clock.h"
#include "platform/testing/windowing.h"
#include "tests/support/ScratchFolder.h"

#include <gfc/GApplication.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rvclientapplication_test {

using talveri::test::ScratchFolder;

// The application reads and writes its files in the working folder: each test gets a fresh
// one, and the program-wide stores start empty; the toolkit has the stub theme.
class RvClientApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_kOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_kFolder.Path());
        GetOutsideOptions().Clear();
        GetInsideOptions().Clear();
        plat::testing::ResetWindows();
        plat::testing::SetPumpTurnLimit(0);
        // The start-up's toolkit needs a theme, as the client's entry gives it.
        GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
    }
    void TearDown() override
    {
        GClearThemeDrivers();
        RvTaskManager::GetInstance()->Shutdown();
        RvKeyConfig::DestroyInstance();
        RvClientLog::Close();
        RvTimer::SetClock(nullptr);
        GetOutsideOptions().Clear();
        GetInsideOptions().Clear();
        plat::testing::ResetWindows();
        std::filesystem::current_path(m_kOldFolder);
    }

    ScratchFolder m_kFolder;
    std::filesystem::path m_kOldFolder;
    plat::testing::FakeClockScope m_kClock;
};

TEST_F(RvClientApplicationTest, ConstructionMergesTheOptionsUnderWhatTheCommandLineGave)
{
    m_kFolder.Write("OutsideOption.txt", "-FullScreen true\n-ResolutionX 800\n-ResolutionY 600\n-Adapter \"My GPU\"\n");
    FillStartupOptions("-id tester -ResolutionX 640 -DialogOff false");
    RvClientApplication kApp;

    EXPECT_STREQ(kApp.GetWindowClassName(), "TALVERI Version 1.207U");
    EXPECT_EQ(GetApplication(), &kApp);
    EXPECT_TRUE(RvTaskManager::GetInstance()->IsActive());
    EXPECT_EQ(kApp.GetBonusFlag(), 0);

    struct OptionCase
    {
        const char* pcKey;
        const char* pcValue;
    } akCases[] = {
        {"id", "tester"},       // the command line
        {"ResolutionX", "640"}, // the command line over the settings file
        {"ResolutionY", "600"}, // the settings file over the default
        {"FullScreen", "true"}, // likewise
        {"Color", "32"},        // the default where nobody gave one
        {"Adapter", "My GPU"},  // a quoted value keeps its blank
        {"DialogOff", "true"},  // forced, whatever was given
        {"BackBufferLock", "true"},
    };
    for (const OptionCase& kCase : akCases) {
        const char* pcValue = GetOutsideOptions().GetValue(kCase.pcKey);
        ASSERT_NE(pcValue, nullptr) << kCase.pcKey;
        EXPECT_STREQ(pcValue, kCase.pcValue) << kCase.pcKey;
    }
    int iWidth = 0;
    int iHeight = 0;
    RvClientApplication::GetWindowSize(iWidth, iHeight);
    EXPECT_EQ(iWidth, 640);
    EXPECT_EQ(iHeight, 600);
}

TEST_F(RvClientApplicationTest, TheFrameLoopRunsCappedFramesUntilTheWindowCloses)
{
    m_kFolder.Write("InsideOption.txt", "-Gamma 3\n-Fog true\n");
    RvClientApplication kApp;
    ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 800, 600));
    ASSERT_TRUE(kApp.StartUp());
    EXPECT_FLOAT_EQ(kApp.GetMaxFrameRate(), 60.0f);
    EXPECT_EQ(kApp.GetFrameBufferWidth(), 800);
    EXPECT_EQ(kApp.GetFrameBufferHeight(), 600);
    int iGamma = 0;
    EXPECT_TRUE(GetInsideOptions().GetInt("Gamma", iGamma));
    EXPECT_EQ(iGamma, 3);

    // The platform closes the window at the 61st turn of the pump: sixty frames run before.
    plat::testing::SetPumpTurnLimit(61);
    EXPECT_EQ(kApp.MainLoop(), 0);
    EXPECT_EQ(kApp.GetFrameCount(), 60u);
    // Each frame waits for the cap: frames are due every 1/60 s (the sleeps in whole
    // milliseconds make single frames 16 or 17 ms long).
    EXPECT_NEAR(kApp.GetAppTime(), 1.0f, 1.5e-3);
    EXPECT_GE(kApp.GetFrameTime(), 0.016f - 1e-6f);
    EXPECT_LE(kApp.GetFrameTime(), 0.017f + 1e-6f);
    // The task manager ticked with the application clock; the system tasks are there.
    EXPECT_NEAR(RvTaskManager::GetInstance()->GetTime(), kApp.GetAppTime(), 1e-5);
    EXPECT_NE(RvTaskManager::GetInstance()->FindTaskByName("Graphics3DDraw"), nullptr);
    EXPECT_NE(RvTaskManager::GetInstance()->FindTaskByName("Title Scene"), nullptr);

    GetInsideOptions().SetInt("Gamma", 5);
    RvKeyConfig::GetInstance()->SetBinding(3, 16, 0);
    kApp.Terminate();
    EXPECT_FALSE(RvTaskManager::GetInstance()->IsActive());
    EXPECT_EQ(RvTaskManager::GetInstance()->GetTaskCount(), 0u);
    EXPECT_NE(m_kFolder.Read("InsideOption.txt").find("-Gamma 5\r\n"), std::string::npos);
    EXPECT_NE(m_kFolder.Read("KeyConfigOption.txt").find("-MoveForward 16\r\n"), std::string::npos);
    RvClientLog::Close();
    const std::string kLog = m_kFolder.Read("TalveriClient.log");
    // The fake clock's wall time: 2009-01-01 00:00:00.
    EXPECT_EQ(kLog.rfind("Client Start\xE3\x80\x80"
                         "2009/01/01 00:00:00\r\n",
                         0),
              0u);
    EXPECT_NE(kLog.find("60 frames"), std::string::npos);
}


// The cap of 60 frames a second only makes frames wait: a frame whose own work takes longer than 1/60 s starts at
// once after it, whatever the work of the frames before it took; quick frames wait for their due times again.
TEST_F(RvClientApplicationTest, TheFrameCapDelaysNoFrameThatCameLate)
{
    RvClientApplication kApp;
    kApp.SetMaxFrameRate(60.0f);
    kApp.MeasureTime();
    struct FrameCase
    {
        uint64_t ullWorkMs; // the frame's own work, before its clock is read
        double dLeast;      // the frame's time, at least and at most
        double dMost;
    } akCases[] = {
        {5, 0.016, 0.017},   // quick: waits for its due time
        {18, 0.018, 0.0181}, // a little late: the schedule has room for it
        {18, 0.018, 0.0181}, // again: the lateness adds up and still nothing waits
        {30, 0.030, 0.0301}, // slow frames run back to back
        {30, 0.030, 0.0301},
        {45, 0.045, 0.0451},
        {1, 0.016, 0.017},   // quick again: due one period after the slow one started the schedule again
        {1, 0.016, 0.017},
    };
    for (const FrameCase& kCase : akCases) {
        plat::testing::AdvanceFakeClock(kCase.ullWorkMs);
        kApp.MeasureTime();
        EXPECT_GE(kApp.GetFrameTime(), kCase.dLeast - 1e-6) << kCase.ullWorkMs;
        EXPECT_LE(kApp.GetFrameTime(), kCase.dMost + 1e-6) << kCase.ullWorkMs;
    }
}
TEST_F(RvClientApplicationTest, AMinimisedWindowSleepsInsteadOfRunningFrames)
{
    RvClientApplication kApp;
    ASSERT_TRUE(kApp.CreateMainWindow(RvClientApplication::WINDOW_CAPTION, 800, 600));
    ASSERT_TRUE(kApp.StartUp());
    ASSERT_TRUE(plat::testing::MinimiseWindow(kApp.GetMainWindow()));
    plat::testing::SetPumpTurnLimit(5);
    LARGE_INTEGER kBefore;
    LARGE_INTEGER kAfter;
    LARGE_INTEGER kFrequency;
    QueryPerformanceCounter(&kBefore);
    EXPECT_EQ(kApp.MainLoop(), 0);
    QueryPerformanceCounter(&kAfter);
    QueryPerformanceFrequency(&kFrequency);
    // Four turns found nothing to do and slept 50 ms each; no frame ran.
    EXPECT_EQ(kApp.GetFrameCount(), 0u);
    EXPECT_NEAR(double(kAfter.QuadPart - kBefore.QuadPart) / double(kFrequency.QuadPart), 0.2, 1e-6);
    kApp.Terminate();
}

TEST_F(RvClientApplicationTest, TheTextureLodBiasIsTakenOncePerChange)
{
    float fBias = 0.0f;
    TakeTextureLodBias(fBias); // whatever an earlier test left
    EXPECT_FALSE(TakeTextureLodBias(fBias));
    SetTextureLodBias(-0.5f);
    EXPECT_TRUE(IsTextureLodBiasPending());
    EXPECT_TRUE(TakeTextureLodBias(fBias));
    EXPECT_FLOAT_EQ(fBias, -0.5f);
    EXPECT_FALSE(TakeTextureLodBias(fBias));
    // The option task hands over the bits of a float.
    SetTextureLodBias(static_cast<int32_t>(0x3F800000)); // 1.0f
    EXPECT_TRUE(TakeTextureLodBias(fBias));
    EXPECT_FLOAT_EQ(fBias, 1.0f);
    SetLoadScreenMode(static_cast<int>(0x40000000)); // 2.0f
    EXPECT_FLOAT_EQ(GetTextureLodBias(), 2.0f);
    EXPECT_TRUE(TakeTextureLodBias(fBias));
}

} // namespace rvclientapplication_test
