/*
 * Drives the fade task through a real task manager, with two plain functions in place of the
 * interface that draws fades. A posted 29 (fade out) or 31 (fade in) must reach the start handler
 * with its colour and its time in seconds. The task then asks the fading query until it answers
 * false and announces the end with 30 or 32, which a probe records. Tests end a fade by clearing
 * g_bFading, so no real time has to pass.
 */
#include "client/app/RvFadeInOutTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rvfadeinouttask_test {

// Records the end messages (30 and 32) that reach it.
class EndProbe : public RvTask
{
public:
    EndProbe()
    {
        SetName("EndProbe");
        SetTypeId(900);
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage->GetCode() == 30 || pkMessage->GetCode() == 32)
            m_kCodes.push_back(pkMessage->GetCode());
        return true;
    }
    std::vector<uint32_t> m_kCodes;
};

struct FadeStart
{
    bool bOut;
    uint32_t uiColour;
    float fSeconds;
};
std::vector<FadeStart> g_kStarts;
// Shared by both functions: RecordStart sets it, IsFading reports it, and a test clears it to let
// the fade run out.
bool g_bFading = false;

void RecordStart(bool bOut, uint32_t uiColour, float fSeconds)
{
    g_kStarts.push_back({bOut, uiColour, fSeconds});
    // The interface manager runs a fade only for the colours it knows.
    g_bFading = uiColour <= (bOut ? 1u : 2u);
}
bool IsFading()
{
    return g_bFading;
}

class RvFadeInOutTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_kStarts.clear();
        g_bFading = false;
        // Both hooks are static and outlive the task, so TearDown sets them back to null.
        RvFadeInOutTask::SetFadeHandler(&RecordStart);
        RvFadeInOutTask::SetFadingQuery(&IsFading);
        m_kManager.SetActive(true);
        m_pkFade = new RvFadeInOutTask;
        m_pkProbe = new EndProbe;
        ASSERT_NE(m_kManager.RegisterTask(m_pkFade, RvFadeInOutTask::TASK_NAME, 2, 0.0f, true, true), 0);
        ASSERT_NE(m_kManager.RegisterTask(m_pkProbe, "EndProbe", 5, 0.0f, true, true), 0);
        Frame();
    }
    void TearDown() override
    {
        m_kManager.Shutdown();
        RvFadeInOutTask::SetFadeHandler(nullptr);
        RvFadeInOutTask::SetFadingQuery(nullptr);
    }
    void Frame()
    {
        m_fNow += 0.016f;
        m_kManager.Tick(m_fNow);
    }

    RvTaskManager m_kManager;
    RvFadeInOutTask* m_pkFade = nullptr;
    EndProbe* m_pkProbe = nullptr;
    float m_fNow = 0.0f;
};

TEST_F(RvFadeInOutTaskTest, EachFadeIsAnnouncedOnceItHasRunOut)
{
    struct Case
    {
        uint32_t uiCode;
        int32_t iMilliseconds;
        int32_t iColour;
        uint32_t uiEnd;
    };
    const Case akCases[] = {
        {29, 1500, 0, 30},
        {29, 250, 1, 30},
        {31, 1000, 2, 32},
        {31, 0, 1, 32},
    };
    for (const Case& kCase : akCases)
    {
        // Code and colour make one number that names the case in a failure: 29 with colour 1 gives
        // 291.
        SCOPED_TRACE(kCase.uiCode * 10 + kCase.iColour);
        g_kStarts.clear();
        m_pkProbe->m_kCodes.clear();
        m_kManager.PostMessage(new RvTaskMessage(kCase.uiCode, kCase.iMilliseconds, kCase.iColour));
        Frame();
        Frame();
        ASSERT_EQ(g_kStarts.size(), 1u);
        EXPECT_EQ(g_kStarts[0].bOut, kCase.uiCode == 29);
        EXPECT_EQ(g_kStarts[0].uiColour, static_cast<uint32_t>(kCase.iColour));
        // The message carries milliseconds, the handler gets seconds: 1500 becomes 1.5. The case
        // with 0 ms still waits for the query like the others.
        EXPECT_FLOAT_EQ(g_kStarts[0].fSeconds, kCase.iMilliseconds / 1000.0f);
        EXPECT_TRUE(m_pkFade->IsWaiting());
        EXPECT_FLOAT_EQ(m_pkFade->GetDirection(), kCase.uiCode == 29 ? 1.0f : -1.0f);
        EXPECT_TRUE(m_pkProbe->m_kCodes.empty()); // the fade still runs

        g_bFading = false;
        // Extra frames give the end message time to arrive and would also reveal a second one,
        // since the list must hold exactly one code.
        Frame();
        Frame();
        Frame();
        EXPECT_EQ(m_pkProbe->m_kCodes, std::vector<uint32_t>{kCase.uiEnd});
        EXPECT_FALSE(m_pkFade->IsWaiting());
        EXPECT_FLOAT_EQ(m_pkFade->GetDirection(), 0.0f);
    }
}

TEST_F(RvFadeInOutTaskTest, AFadeInDuringAFadeOutEndsWithOnly32)
{
    m_kManager.PostMessage(new RvTaskMessage(29, 2000, 0));
    Frame();
    Frame();
    // Posted while g_bFading is still true. The new fade replaces the one being waited for and
    // turns the direction from 1 to -1, so the 30 of the fade out is never announced.
    m_kManager.PostMessage(new RvTaskMessage(31, 500, 2));
    Frame();
    ASSERT_EQ(g_kStarts.size(), 2u);
    EXPECT_FALSE(g_kStarts[1].bOut);
    EXPECT_FLOAT_EQ(m_pkFade->GetDirection(), -1.0f);
    g_bFading = false;
    // Five frames are more than the end needs, so a late 30 would show up as well.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(m_pkProbe->m_kCodes, std::vector<uint32_t>{32});
}

TEST_F(RvFadeInOutTaskTest, AnUnknownColourStartsNoFadeButStillEnds)
{
    const struct
    {
        uint32_t uiCode;
        int32_t iColour;
        uint32_t uiEnd;
    } akCases[] = {{29, 3, 30}, {29, -1, 30}, {31, 7, 32}};
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.iColour);
        m_pkProbe->m_kCodes.clear();
        m_kManager.PostMessage(new RvTaskMessage(kCase.uiCode, 1000, kCase.iColour));
        // No flag is cleared here: RecordStart left g_bFading false, so the task finds no fade
        // running and announces the end by itself.
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_FALSE(g_bFading);
        EXPECT_EQ(m_pkProbe->m_kCodes, std::vector<uint32_t>{kCase.uiEnd});
    }
}

TEST_F(RvFadeInOutTaskTest, OtherMessagesStartNothing)
{
    // 28 is neither a start nor an end code, so it does not appear in the probe's list below.
    for (uint32_t uiCode : {28u, 30u, 32u})
        m_kManager.PostMessage(new RvTaskMessage(uiCode, 1000, 0));
    Frame();
    Frame();
    EXPECT_TRUE(g_kStarts.empty());
    EXPECT_FALSE(m_pkFade->IsWaiting());
    // The probe sees the posted 30 and 32 themselves, nothing the fade task added.
    EXPECT_EQ(m_pkProbe->m_kCodes, (std::vector<uint32_t>{30, 32}));
}

} // namespace rvfadeinouttask_test
