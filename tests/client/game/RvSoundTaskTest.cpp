/*
 * Checks RvSoundTask against a sound library whose calls are logged as text. The first test
 * applies option sets directly, without a running task; the second starts the task with an own
 * player, drives the global sound functions and compares the library calls they lead to. Options
 * and task manager are shared by the whole process, so the fixture clears them around each test.
 * Options must be set before Start, which runs the task's initialisation and first update.
 */
#include "client/game/RvSoundTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSoundPlayer.h"
#include "client/graphics/KvSoundSystem.h"
#include "tests/client/graphics/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talveri::test {
namespace {

namespace pt = plat::testing;

// Stands in for the player task that the listener follows. A unit id of -1 means there is no own
// player.
class OwnPlayer : public RvTask, public RvPlayerInfoAccess
{
public:
    OwnPlayer() { SetTypeId(RV_TASK_TYPE_PLAYER_INFO); }
    int32_t GetPlayerUnitId() const override { return m_iUnit; }
    // Three different components make the change of axes visible: (1, 2, 3) must reach the library
    // as 1 3 2.
    NiPoint3 GetPlayerPosition() const override { return NiPoint3(1.0f, 2.0f, 3.0f); }
    NiPoint3 GetPlayerFacing() const override { return NiPoint3(0.6f, 0.8f, 0.0f); }
    int32_t m_iUnit = 7;
};

class RvSoundTaskTest : public SoundSystemTest
{
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        GetInsideOptions().Clear();
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
    }
    void TearDown() override
    {
        // The tasks end before the base fixture is torn down. After the second test this is a
        // repeated Shutdown.
        m_pkManager->Shutdown();
        GetInsideOptions().Clear();
        SoundSystemTest::TearDown();
    }
    // A failed ASSERT in here leaves only this function; the calling test carries on.
    void Start()
    {
        m_pkPlayer = new OwnPlayer;
        ASSERT_NE(m_pkManager->RegisterTask(m_pkPlayer, "PlayerInfo", 8, 0.0f, true, true), 0);
        ASSERT_NE(m_pkManager->RegisterTask(new RvSoundTask, RvSoundTask::TASK_NAME, 184, 0.0f, true, true), 0);
        Tick(); // initialise
        Tick(); // the first update
    }
    // The manager takes absolute time, so each call moves m_fTime on; the default step is 100 ms.
    void Tick(float fSeconds = 0.1f) { m_pkManager->Tick(m_fTime += fSeconds); }

    RvTaskManager* m_pkManager = nullptr;
    OwnPlayer* m_pkPlayer = nullptr;
    float m_fTime = 10.0f;
};

TEST_F(RvSoundTaskTest, TheOptionsSetTheMastersAndSwitches)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> options;
        float bgm, se;
        bool bgmOn, seOn;
    };
    // Volumes are held between 0.2 and 1.0 in these cases: 0.1 becomes 0.2 and 1.5 becomes 1.0. A
    // missing volume is set to 0.5 rather than left alone: the second case leaves the music at
    // 0.2, and the third, which names no BgmVolume, expects 0.5.
    const Case cases[] = {
        {"no options", {}, 0.5f, 0.5f, true, true},
        {"music off, a volume below the range", {{"BgmPlay", "false"}, {"BgmVolume", "0.1"}}, 0.2f, 0.5f, false, true},
        {"effects off, a volume above the range", {{"SePlay", "false"}, {"SeVolume", "1.5"}}, 0.5f, 1.0f, true, false},
        {"only \"false\" switches off",
         {{"BgmPlay", "0"}, {"SePlay", "no"}, {"SeVolume", "0.75"}},
         0.5f,
         0.75f,
         true,
         true},
    };
    for (const Case& c : cases) {
        // Both switches are turned on first, so that no case is judged by what the one before it
        // switched off.
        KvSound::EnableBgm(1);
        KvSound::EnableSoundEffects(1);
        OptionStore options;
        for (const auto& option : c.options)
            options.Set(option.first, option.second);
        RvSoundTask::ApplySoundOptions(options);
        EXPECT_FLOAT_EQ(KvSound::GetBgmVolume(), c.bgm) << c.what;
        EXPECT_FLOAT_EQ(KvSound::GetSoundEffectVolume(), c.se) << c.what;
        EXPECT_EQ(KvSound::IsBgmEnabled(), c.bgmOn) << c.what;
        EXPECT_EQ(KvSound::IsSoundEffectsEnabled(), c.seOn) << c.what;
    }
}

TEST_F(RvSoundTaskTest, TheTaskRunsTheSystemAndServesTheGameLayer)
{
    GetInsideOptions().Set("BgmVolume", "1.0");
    Start();
    EXPECT_TRUE(KvSound::IsSoundRunning());
    EXPECT_EQ(KvSound::GetBgmVolume(), 1.0f);
    EXPECT_NE(FindSoundService(), nullptr);
    EXPECT_EQ(pt::SoundCallsOf("AIL_set_listener_3D_position").back(), "AIL_set_listener_3D_position driver1 1 3 2");
    // the listener faces the player's way, up (0, 1, 0) in the sound library's axes
    EXPECT_EQ(pt::SoundCallsOf("AIL_set_listener_3D_orientation").back(),
              "AIL_set_listener_3D_orientation driver1 0.6 0 0.8 0 1 0");

    // the UI's pending sound is played through the task
    pt::ClearSoundCallLog();
    KvUI_GFCManager::SetPendingSound(9);
    KvUI_GFCManager::PlayPendingSoundNow();
    KvUI_GFCManager::SetPendingSound(-1);
    ASSERT_EQ(pt::SoundCallsOf("AIL_start_sample").size(), 1u);
    // The pending sound was the first to start and holds handle 0. Stopping it frees the handle,
    // which is why the next sound is expected to get 0 again.
    EXPECT_TRUE(::StopSound(0));

    // the game layer's calls reach the sound system under their own names
    const int32_t hit = ::PlaySoundById(9, 0, 1);
    EXPECT_EQ(hit, 0);
    EXPECT_TRUE(::SetSoundPosition(hit, 4, 5, 6));
    EXPECT_EQ(pt::SoundCallsOf("AIL_set_sample_3D_position").back(), "AIL_set_sample_3D_position sample1 4 6 5");
    EXPECT_TRUE(::IsSoundPlaying(hit));
    EXPECT_TRUE(::HaltSound(hit));
    EXPECT_FALSE(::IsSoundPlaying(hit));
    EXPECT_TRUE(::RestartSound(hit));
    EXPECT_TRUE(::IsSoundPlaying(hit));
    EXPECT_TRUE(::SetSound3DDistances(hit, 10, 20)); // not a distance-faded sound: nothing changes
    pt::ClearSoundCallLog();
    EXPECT_TRUE(::FadeSoundOut(hit, 300));
    EXPECT_TRUE(::FadeSoundIn(hit, 200));
    // The fade-in rises to 0.5, not to 1: no SeVolume is set in this test, and 0.5 is the effect
    // volume without one.
    EXPECT_EQ(Ramps(), (std::vector<std::string>{"sample1 300>0", "sample1 200>0.5"}));
    // The only sound started here has handle 0, so there is no sound 5 to fade from and the call
    // must fail.
    EXPECT_FALSE(::CrossFadeSounds(5, 100, hit, 100));

    // the task's clock is the sound clock: a timed stop passes with it
    EXPECT_TRUE(::StopSoundAfter(hit, 150));
    Tick();
    EXPECT_NE(KvSound::GetSoundInfo(hit), nullptr);
    Tick();
    EXPECT_EQ(KvSound::GetSoundInfo(hit), nullptr);

    // without an own player the listener stays where it was
    m_pkPlayer->m_iUnit = -1;
    // Cleared so that the empty results below speak for this one tick only.
    pt::ClearSoundCallLog();
    Tick();
    EXPECT_TRUE(pt::SoundCallsOf("AIL_set_listener_3D_position").empty());
    EXPECT_TRUE(pt::SoundCallsOf("AIL_set_listener_3D_orientation").empty());

    // the task's end shuts the system down
    ::PlaySoundById(2, 1, 0);
    m_pkManager->Shutdown();
    EXPECT_FALSE(KvSound::IsSoundRunning());
    EXPECT_EQ(pt::SoundLeaks(), std::vector<std::string>{});
}

} // namespace
} // namespace talveri::test
