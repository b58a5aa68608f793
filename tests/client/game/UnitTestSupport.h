#pragma once
// A unit class for the tests: its model is a character that is never loaded, whose base
// motion slot shows what the unit asked it to play, and whose reached text keys the test sets.

#include "client/game/RvBaseUnit.h"
#include "client/game/RvSoundInterface.h"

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

// Records what the units ask of the sound system; every sound plays under a new handle.
class RecordingSoundService : public RvSoundService
{
public:
    struct Call
    {
        std::string m_what;
        int m_handle;
        float m_values[6];
    };
    RecordingSoundService() { SetSoundService(this); }
    ~RecordingSoundService() override { SetSoundService(nullptr); }
    int PlaySoundById(int iSoundId, int iOption, bool b3D) override
    {
        m_calls.push_back({"play", iSoundId, {float(iOption), b3D ? 1.0f : 0.0f, 0, 0, 0, 0}});
        return ++m_lastHandle;
    }
    bool SetSoundPosition(int iHandle, float fX, float fY, float fZ) override
    {
        m_calls.push_back({"position", iHandle, {fX, fY, fZ, 0, 0, 0}});
        return true;
    }
    bool SetSoundOrientation(int iHandle, float fX, float fY, float fZ, float fUX, float fUY, float fUZ) override
    {
        m_calls.push_back({"orientation", iHandle, {fX, fY, fZ, fUX, fUY, fUZ}});
        return true;
    }
    std::vector<Call> m_calls;
    int m_lastHandle = 40;
};

// A unit with a model, placed at the origin facing +y at the time.
inline TestUnitPtr MakeUnit(uint32_t uiTime = 1000)
{
    TestUnitPtr spUnit = new TestUnit;
    spUnit->CreateModel();
    spUnit->SetPosition(NiPoint3(0.0f, 0.0f, 0.0f), 1.5707964f, uiTime);
    return spUnit;
}

} // namespace talveri::test
