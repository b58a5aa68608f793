// The time controller base: scaled time through the cycle types, the memo, the update test,
// moving between targets, the tree walks and the flags of older files.

#include "NiStreamTestSupport.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiTimeController.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

namespace {

class TimeTestController : public NiTimeController
{
    NI_DECLARE_CLASS(TimeTestController);

public:
    static NiObject* Create() { return new TimeTestController; }
    NiObject* CreateCopy(NiCopyContext& kContext) override
    {
        TimeTestController* pkCopy = new TimeTestController;
        CopyMembers(pkCopy, kContext);
        return pkCopy;
    }
    void Update(float fTime) override
    {
        if (!SkipUpdate(fTime))
            ++m_uiUpdates;
    }
    bool CheckTargetKind() override { return m_pkTarget != nullptr; }
    bool IsSavable() const override { return m_bSavable; }
    bool ChangesGeometryData() const override { return m_bChangesData; }
    // A 10.0.1.1 writer put the play-backwards byte after the base record.
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiTimeController::SaveBinary(kStream);
        if (kStream.GetSaveVersion() == 0x0A000101)
            kStream.Write(static_cast<uint8_t>(m_ucOldBackwardsByte));
    }

    unsigned int m_uiUpdates = 0;
    bool m_bSavable = true;
    bool m_bChangesData = false;
    uint8_t m_ucOldBackwardsByte = 0;
};

NI_DEFINE_CLASS(TimeTestController, NiTimeController)

// Marks what the base asks of a geometry target.
class TimeTestTarget : public NiObjectNET
{
    NI_DECLARE_CLASS(TimeTestTarget);

public:
    static NiObject* Create() { return new TimeTestTarget; }
    NiObject* CreateCopy(NiCopyContext& kContext) override
    {
        TimeTestTarget* pkCopy = new TimeTestTarget;
        CopyMembers(pkCopy, kContext);
        return pkCopy;
    }
    void MarkGeometryDataVolatile() override { ++m_uiVolatileMarks; }
    unsigned int m_uiVolatileMarks = 0;
};

NI_DEFINE_CLASS(TimeTestTarget, NiObjectNET)

// The scaled time computed independently in double precision.
double ExpectedCycle(double s, double lo, double hi, int iCycle, bool bBackwards)
{
    double r = s;
    double span = hi - lo;
    if (iCycle == 0)
        r = span == 0 ? lo : lo + std::fmod(s - lo, span) + (std::fmod(s - lo, span) < 0 ? span : 0);
    else if (iCycle == 1 && span == 0)
        r = lo;
    else if (iCycle == 1) {
        double m = std::fmod(s, 2 * span);
        if (m < 0)
            m += 2 * span;
        r = m > span ? lo + (2 * span - m) : lo + m;
    }
    r = r > hi ? hi : (r < lo ? lo : r);
    return bBackwards ? hi - (r - lo) : r;
}

} // namespace

TEST(NiTimeControllerTest, ScaledTimeFollowsTheCycleTypes)
{
    struct Case
    {
        const char* pcWhat;
        NiTimeController::CycleType eCycle;
        float fLo, fHi, fScaled;
        bool bBackwards;
        float fExpected;
    };
    const Case akCases[] = {
        // Reverse bounces off the high key: 3 and 5 are 1 past the turn, -1 mirrors 1.
        {"reverse 3", NiTimeController::REVERSE, 0, 2, 3, false, 1},
        {"reverse 5", NiTimeController::REVERSE, 0, 2, 5, false, 1},
        {"reverse -1", NiTimeController::REVERSE, 0, 2, -1, false, 1},
        // Reverse takes the remainder of s itself, not of s - lo.
        {"reverse offset", NiTimeController::REVERSE, 1, 3, 1, false, 2},
        // Loop wraps negative times into [lo, hi).
        {"loop negative", NiTimeController::LOOP, 0, 2, -0.5f, false, 1.5f},
        {"loop wrap", NiTimeController::LOOP, 0, 1, 1.5f, false, 0.5f},
        // Clamp stops at the high key; backwards that is the low key.
        {"clamp", NiTimeController::CLAMP, 0, 1, 5, false, 1},
        {"clamp backwards", NiTimeController::CLAMP, 0, 1, 5, true, 0},
        // A zero span gives the low key for every cycle type.
        {"loop zero span", NiTimeController::LOOP, 2, 2, 7, false, 2},
        {"reverse zero span", NiTimeController::REVERSE, 2, 2, 7, false, 2},
        {"clamp zero span", NiTimeController::CLAMP, 2, 2, 7, false, 2},
        // With both key times unset a finite time clamps to -FLT_MAX.
        {"unset keys", NiTimeController::LOOP, FLT_MAX, -FLT_MAX, 3, false, -FLT_MAX},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiRefHandle<TimeTestController> spController = new TimeTestController;
        spController->SetCycleType(kCase.eCycle);
        spController->SetLoKeyTime(kCase.fLo);
        spController->SetHiKeyTime(kCase.fHi);
        spController->SetPlayBackwards(kCase.bBackwards);
        // APP_TIME, frequency 1, phase 0: the first computation gives s = t.
        EXPECT_FLOAT_EQ(spController->ComputeScaledTime(kCase.fScaled), kCase.fExpected);
    }
}

TEST(NiTimeControllerTest, ElapsedTimeAccumulatesWithFrequencyAndPhase)
{
    // Frequency 2, keys 0..1, loop: 0.25 and 0.75 both give 0.5 (1.5 wrapped).
    NiRefHandle<TimeTestController> spController = new TimeTestController;
    spController->SetCycleType(NiTimeController::LOOP);
    spController->SetFrequency(2.0f);
    spController->SetLoKeyTime(0.0f);
    spController->SetHiKeyTime(1.0f);
    EXPECT_FLOAT_EQ(spController->ComputeScaledTime(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(spController->ComputeScaledTime(0.75f), 0.5f);

    // APP_INIT starts at the phase, then advances by the elapsed time times the frequency.
    NiRefHandle<TimeTestController> spInit = new TimeTestController;
    spInit->SetAnimType(NiTimeController::APP_INIT);
    EXPECT_FALSE(spInit->GetActive());
    spInit->SetPhase(0.5f);
    spInit->SetFrequency(2.0f);
    spInit->SetLoKeyTime(0.0f);
    spInit->SetHiKeyTime(10.0f);
    spInit->Start(100.0f);
    EXPECT_TRUE(spInit->GetActive());
    EXPECT_FLOAT_EQ(spInit->GetStartTime(), 100.0f);
    EXPECT_FLOAT_EQ(spInit->ComputeScaledTime(103.0f), 0.5f);
    EXPECT_FLOAT_EQ(spInit->ComputeScaledTime(104.0f), 2.5f);
    // A restart begins the accumulation again.
    spInit->Stop();
    EXPECT_EQ(spInit->GetStartTime(), -FLT_MAX);
    spInit->Start(200.0f);
    EXPECT_FLOAT_EQ(spInit->ComputeScaledTime(250.0f), 0.5f);
}

TEST(NiTimeControllerTest, MemoAnswersWhatTheCycleComputes)
{
    NiRefHandle<TimeTestController> spA = new TimeTestController;
    NiRefHandle<TimeTestController> spB = new TimeTestController;
    // Two controllers alternate over shared and different inputs: every answer matches the
    // independent computation whether it came from the memo or not.
    const float afTimes[] = {0.1f, 0.1f, 3.7f, 3.7f, -2.2f, 9.9f, 9.9f};
    for (int iCycle = 0; iCycle < 3; ++iCycle) {
        for (bool bBackwards : {false, true}) {
            for (TimeTestController* pkController : {spA.Get(), spB.Get()}) {
                pkController->SetCycleType(static_cast<NiTimeController::CycleType>(iCycle));
                pkController->SetPlayBackwards(bBackwards);
                pkController->SetLoKeyTime(pkController == spA.Get() ? 0.5f : 1.0f);
                pkController->SetHiKeyTime(3.0f);
            }
            for (float fTime : afTimes) {
                for (TimeTestController* pkController : {spA.Get(), spB.Get()}) {
                    pkController->Stop();
                    pkController->Start(0.0f);
                    float fGot = pkController->ComputeScaledTime(fTime);
                    double dExpected = ExpectedCycle(fTime, pkController->GetLoKeyTime(), pkController->GetHiKeyTime(),
                                                     iCycle, bBackwards);
                    EXPECT_NEAR(fGot, dExpected, 1e-5) << iCycle << " " << bBackwards << " " << fTime;
                    EXPECT_EQ(fGot, NiTimeControllerCycleTime(fTime, pkController->GetLoKeyTime(),
                                                              pkController->GetHiKeyTime(), iCycle, bBackwards));
                }
            }
        }
    }
}

TEST(NiTimeControllerTest, SkipUpdateSkipsUnchangedTimes)
{
    NiRefHandle<TimeTestController> spController = new TimeTestController;
    spController->SetLoKeyTime(0.0f);
    spController->SetHiKeyTime(1.0f);
    struct Step
    {
        const char* pcWhat;
        float fTime;
        bool bForce;
        unsigned int uiUpdatesAfter;
    };
    const Step akSteps[] = {
        // The first time updates.
        {"first", 0.5f, false, 1},
        // The same application time is skipped.
        {"same time", 0.5f, false, 1},
        // Forced: one more update, then the force is spent.
        {"forced", 0.5f, true, 2},
        {"force spent", 0.5f, false, 2},
        // A new time clamped to the same scaled time (past the high key) updates once.
        {"clamped", 2.0f, false, 3},
        {"clamped again", 3.0f, false, 3},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        if (kStep.bForce)
            spController->SetForceUpdate(true);
        spController->Update(kStep.fTime);
        EXPECT_EQ(spController->m_uiUpdates, kStep.uiUpdatesAfter);
    }
    EXPECT_FALSE(spController->GetForceUpdate());
    // Inactive controllers never update.
    spController->SetActive(false);
    spController->Update(0.25f);
    EXPECT_EQ(spController->m_uiUpdates, 3u);
}

TEST(NiTimeControllerTest, SetTargetMovesBetweenChains)
{
    NiRefHandle<TimeTestTarget> spFirst = new TimeTestTarget;
    NiRefHandle<TimeTestTarget> spSecond = new TimeTestTarget;
    TimeTestController* pkController = new TimeTestController;
    pkController->m_bChangesData = true;
    pkController->SetTarget(spFirst);
    EXPECT_EQ(spFirst->GetControllers(), pkController);
    EXPECT_EQ(spFirst->m_uiVolatileMarks, 1u);
    // The same target again does nothing.
    pkController->SetTarget(spFirst);
    EXPECT_EQ(spFirst->m_uiVolatileMarks, 1u);
    EXPECT_EQ(NiTimeController::GetChainLength(spFirst->GetControllers()), 1u);
    // Moving leaves it in exactly one chain, alive through the move.
    pkController->SetTarget(spSecond);
    EXPECT_EQ(spFirst->GetControllers(), nullptr);
    EXPECT_EQ(spSecond->GetControllers(), pkController);
    EXPECT_EQ(pkController->GetTarget(), spSecond.Get());
    EXPECT_EQ(pkController->GetRefCount(), 1u);
    // Null detaches; the held reference goes with the chain, so keep one.
    NiTimeControllerPtr spKeep = pkController;
    pkController->SetTarget(nullptr);
    EXPECT_EQ(spSecond->GetControllers(), nullptr);
    EXPECT_EQ(pkController->GetTarget(), nullptr);
}

TEST(NiTimeControllerTest, TreeWalksStartAndStopTheChain)
{
    NiRefHandle<TimeTestTarget> spTarget = new TimeTestTarget;
    NiRefHandle<TimeTestController> spA = new TimeTestController;
    NiRefHandle<TimeTestController> spB = new TimeTestController;
    spA->SetAnimType(NiTimeController::APP_INIT);
    spA->SetTarget(spTarget);
    spB->SetTarget(spTarget);
    NiTimeController::StartControllersInTree(spTarget, 4.0f);
    EXPECT_TRUE(spA->GetActive());
    EXPECT_FLOAT_EQ(spA->GetStartTime(), 4.0f);
    NiTimeController::StopControllersInTree(spTarget);
    EXPECT_FALSE(spA->GetActive());
    EXPECT_FALSE(spB->GetActive());
    NiTimeController::StartControllersInTree(spTarget);
    EXPECT_EQ(spA->GetStartTime(), -FLT_MAX);
    EXPECT_TRUE(spB->GetActive());
}

TEST(NiTimeControllerTest, StreamRecordsOfOlderFilesAndUnsavableControllers)
{
    NiTestEngine kEngine;
    ASSERT_TRUE(NiObjectStream::RegisterLoader("TimeTestController", &TimeTestController::Create));
    ASSERT_TRUE(NiObjectStream::RegisterLoader("TimeTestTarget", &TimeTestTarget::Create));
    struct Case
    {
        const char* pcWhat;
        unsigned int uiVersion;
        uint16_t usFlags;
        uint8_t ucBackwardsByte;
        uint16_t usLoaded;
        uint16_t usRemembered;
    };
    const Case akCases[] = {
        // Before 10.0.1.1 bits 4 and up move one place; the shifted word is remembered.
        {"old flags", 0x0A000100, 0x0018, 0, 0x0048, 0x0028},
        // 10.0.1.1 carries play backwards in its own byte.
        {"backwards byte", 0x0A000101, 0x0008, 1, 0x0058, 0x0018},
        // Before 10.1.0.109 the manager bit is cleared; force update is always cleared.
        {"manager bit", 0x0A010068, 0x00A8, 0, 0x0048, 0},
        {"current", NiObjectStream::CURRENT_VERSION, 0x00EC, 0, 0x006C, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiRefHandle<TimeTestTarget> spTarget = new TimeTestTarget;
        NiRefHandle<TimeTestController> spController = new TimeTestController;
        spController->SetTarget(spTarget);
        spController->SetFlags(kCase.usFlags);
        spController->m_ucOldBackwardsByte = kCase.ucBackwardsByte;
        NiObjectStream kOut;
        kOut.SetSaveVersion(kCase.uiVersion);
        kOut.InsertObject(spTarget);
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
        NiObjectStream kIn;
        bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
        NiFreeBytes(pcBuffer);
        ASSERT_TRUE(bLoaded);
        TimeTestTarget* pkTarget = NiDynamicCast<TimeTestTarget>(kIn.GetObjectAt(0));
        ASSERT_NE(pkTarget, nullptr);
        ASSERT_NE(pkTarget->GetControllers(), nullptr);
        EXPECT_EQ(pkTarget->GetControllers()->GetFlags(), kCase.usLoaded);
        EXPECT_EQ(pkTarget->GetControllers()->GetTarget(), pkTarget);
        if (kCase.usRemembered) {
            EXPECT_EQ(kIn.GetOldControllerFlags(), kCase.usRemembered);
        }
    }

    // Unsavable controllers are left out of the saved chain.
    NiRefHandle<TimeTestTarget> spTarget = new TimeTestTarget;
    NiRefHandle<TimeTestController> spKept = new TimeTestController;
    NiRefHandle<TimeTestController> spSkipped = new TimeTestController;
    NiRefHandle<TimeTestController> spHead = new TimeTestController;
    spSkipped->m_bSavable = false;
    spHead->m_bSavable = false;
    spKept->SetTarget(spTarget);
    spSkipped->SetTarget(spTarget);
    spHead->SetTarget(spTarget);
    std::string kBytes = NiTestSaveToBytes(spTarget);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiObjectNET* pkLoaded = NiDynamicCast<NiObjectNET>(kIn.GetObjectAt(0));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(NiTimeController::GetChainLength(pkLoaded->GetControllers()), 1u);
    NiObjectStream::UnregisterLoader("TimeTestController");
    NiObjectStream::UnregisterLoader("TimeTestTarget");
}
