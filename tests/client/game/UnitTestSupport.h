#pragma once
// A unit class for the tests: its model is a character that is never loaded, whose base
// motion slot shows what the unit asked it to play, and whose reached text keys the test sets.

#include "client/game/RvBaseUnit.h"
#include "tests/client/game/RecordingSoundTask.h"

#include <string>
#include <vector>

namespace talveri::test {

class TestCharacter : public KvCharacter
{
public:
    void Reach(const char* pcKey) { m_kReachedKeys.insert(pcKey); }
    void ClearReached() { m_kReachedKeys.clear(); }
    // The motion last asked for since ForgetMotion, or -1.
    int Requested() const { return m_akSlots[0].m_iRequested; }
    uint8_t RequestedLoop() const { return m_akSlots[0].m_ucLoop; }
    float Speed() const { return m_akSlots[0].m_fSpeed; }
    void ForgetMotion() { m_akSlots[0] = KvMotionSlot(); }
    const NiTransform& Placement() const { return m_kTransform; }
    // The opacity that the game code asked for, as of the fader clock.
    float UserAlpha(float fNow)
    {
        m_kUserFader.Update(fNow);
        return m_kUserFader.GetColor().a;
    }
};

class TestUnit : public RvBaseUnit
{
public:
    explicit TestUnit(int32_t iId = 7) : RvBaseUnit(iId) {}
    bool Initialize(int) override { return true; }
    bool CreateModel() override
    {
        m_model = new TestCharacter;
        return true;
    }
    TestCharacter* Model() const { return static_cast<TestCharacter*>(m_model.Get()); }
    uint32_t IdleWaitStart() const { return m_idleWaitStart; }
    uint32_t LastCorrectionTime() const { return m_lastCorrectionTime; }
    int CurrentMotionKey() const { return m_currentMotionKey; }
    uint32_t SoundTime() const { return m_soundTime; }
    int SoundId() const { return m_soundId; }
};
NI_DECLARE_HANDLE(TestUnit);

// A unit with a model, placed at the origin facing +y at the time.
inline TestUnitPtr MakeUnit(uint32_t uiTime = 1000)
{
    TestUnitPtr spUnit = new TestUnit;
    spUnit->CreateModel();
    spUnit->SetPosition(NiPoint3(0.0f, 0.0f, 0.0f), 1.5707964f, uiTime);
    return spUnit;
}

} // namespace talveri::test
