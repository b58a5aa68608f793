#include "client/graphics/KvSoundSystem.h"

#include "tests/client/graphics/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace talveri::test {
namespace {

namespace pt = plat::testing;
using namespace KvSound;

TEST_F(SoundSystemTest, ADriverThatFailsMeansSilence)
{
    pt::SetSoundDriverFails(true);
    // Start answers true even though the driver fails; IsSoundRunning is what tells the two
    // outcomes apart. Callers that test only the result of InitSound therefore carry on, and the
    // later calls must cope with having no driver.
    EXPECT_TRUE(InitSound(44100, 16, 2));
    EXPECT_FALSE(IsSoundRunning());
    EXPECT_EQ(PlaySoundById(1, false, false), -1);
    EXPECT_FALSE(PreloadSound(1, false));
    EXPECT_FALSE(SetListenerPosition(1, 2, 3));
    // A value other than 0 shows that a refused getter leaves its outputs untouched; with 0 it
    // could not be told from a getter that wrote the origin.
    float x = 7;
    EXPECT_FALSE(GetListenerPosition(&x, &x, &x));
    EXPECT_EQ(x, 7.0f);
    EXPECT_FALSE(UpdateSound(1.0f));
    EXPECT_FALSE(ShutdownSound());
    // the master values work on the state alone
    EXPECT_TRUE(SetBgmVolume(0.5f));
    EXPECT_EQ(GetBgmVolume(), 0.5f);
    EXPECT_EQ(FindPlayingSound(KIND_MUSIC), -1);
    EXPECT_EQ(pt::SoundCallsOf("AIL_shutdown").size(), 1u); // the library is given back at once
}

TEST_F(SoundSystemTest, StartHandsTheListenerOverUnswapped)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    // The whole log is compared, so an extra, absent or reordered call at start fails here. The
    // facing shows that nothing is swapped: with y and z exchanged, the face 0 0 -1 would arrive
    // as 0 -1 0.
    EXPECT_EQ(pt::SoundCallLog(), (std::vector<std::string>{
                                      "AIL_set_redist_directory \"redist\"",
                                      "AIL_startup",
                                      "AIL_open_digital_driver 44100 16 2 0",
                                      "AIL_set_listener_3D_position driver1 0 0 0",
                                      "AIL_set_listener_3D_velocity_vector driver1 1 1 1",
                                      "AIL_set_listener_3D_orientation driver1 0 0 -1 0 1 0",
                                  }));
    EXPECT_EQ(GetBgmVolume(), 0.35f);
    EXPECT_EQ(GetSoundEffectVolume(), 0.35f);
    EXPECT_TRUE(IsBgmEnabled() && IsSoundEffectsEnabled());
}

TEST_F(SoundSystemTest, PlayByIdAnswersAHandleOrMinusOne)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    struct Case
    {
        const char* what;
        int id;
        bool streamed;
        bool playable;
        bool staysLoaded;
    };
    // playable and staysLoaded differ on purpose: a sound can be registered and still give no
    // channel. Id 7 appears twice because its file is read at load time only for a memory sound;
    // as a stream the absence shows up when the stream is opened, after the sound has been
    // registered.
    const Case cases[] = {
        {"no row", 99, false, false, false},
        {"a kind without a folder", 5, false, false, false},
        {"an unknown loop mode loads but does not play", 6, false, false, true},
        {"a missing memory file does not load", 7, false, false, false},
        {"a missing streamed file stays registered", 7, true, false, true},
        {"an effect", 1, false, true, true},
        {"music as a stream", 2, true, true, true},
    };
    for (const Case& c : cases) {
        // The first load of an id fixes whether it is streamed, so a leftover from an earlier row
        // would make this row's streamed flag count for nothing. The result is ignored, since
        // there may be nothing to unload.
        UnloadSound(static_cast<uint32_t>(c.id));
        const int handle = PlaySoundById(c.id, c.streamed, false);
        EXPECT_EQ(handle >= 0, c.playable) << c.what;
        EXPECT_EQ(FindLoadedSound(static_cast<uint32_t>(c.id)) != nullptr, c.staysLoaded) << c.what;
        if (const LoadedSound* sound = FindLoadedSound(static_cast<uint32_t>(c.id))) {
            // The use count follows channels and not loads: 1 while the one channel exists, 0 when
            // the load worked but the play was refused. A count left at 1 after a refusal would
            // block a later unload.
            EXPECT_EQ(sound->m_iUseCount, c.playable ? 1 : 0) << c.what;
        }
        // For the refused rows this passes -1. For the others it frees the channel, so the next
        // row starts with no sound in use.
        StopSound(handle);
    }
    ShutdownSound();
    EXPECT_EQ(PlaySoundById(1, false, false), -1);
    ASSERT_TRUE(InitSound(44100, 16, 2)); // the table is read again
    // Handle 0 shows that numbering starts afresh after a restart and that no channel of the
    // earlier run still holds a slot.
    EXPECT_EQ(PlaySoundById(1, false, false), 0);
}

TEST_F(SoundSystemTest, ChannelsStartInTheLibrarysOrder)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    pt::ClearSoundCallLog();
    const std::string hit = PathOf("sound/se/hit.wav");
    EXPECT_EQ(PlaySoundById(1, false, true), 0);
    // The level is set before the start call with a ramp time of 0, so the sample is never heard
    // at the library's own default level. The target is the master times the sound's volume: 0.28
    // under the start master of 0.35 means a volume of 0.8. The position, facing, velocity and
    // distance calls appear because the last argument of the play call is true.
    EXPECT_EQ(pt::SoundCallLog(), (std::vector<std::string>{
                                      "AIL_file_read \"" + hit + "\" 0",
                                      "AIL_file_size \"" + hit + "\"",
                                      "AIL_allocate_sample_handle driver1 -> sample1",
                                      "AIL_set_named_sample_file sample1 \"" + hit + "\" image 1044 0",
                                      "AIL_set_sample_loop_count sample1 1",
                                      "AIL_find_filter \"Volume Ramp Filter\" -> 1",
                                      "AIL_set_sample_processor sample1 1 1",
                                      "AIL_set_sample_3D_position sample1 0 0 0",
                                      "AIL_set_sample_3D_orientation sample1 0 0 -1 0 1 0",
                                      "AIL_set_sample_3D_velocity_vector sample1 1 1 1",
                                      "AIL_set_sample_3D_distances sample1 4000 1000 0",
                                      "AIL_sample_stage_property sample1 1 \"Ramp Time\" 0",
                                      "AIL_sample_stage_property sample1 1 \"Ramp To\" 0.28",
                                      "AIL_start_sample sample1",
                                  }));
    pt::ClearSoundCallLog();
    const std::string range = PathOf("sound/bgm/range.wav");
    EXPECT_EQ(PlaySoundById(4, true, false), 1);
    // A stream has two handles: loop settings and the start go to stream1, while the ramp filter
    // is attached to the sample behind it, sample2. The loop block is sent before the loop count.
    // There are no 3D calls, as the last argument of the play call is false.
    EXPECT_EQ(pt::SoundCallLog(), (std::vector<std::string>{
                                      "AIL_open_stream driver1 \"" + range + "\" 0 -> stream1",
                                      "AIL_stream_sample_handle stream1 -> sample2",
                                      "AIL_set_stream_loop_block stream1 100 900",
                                      "AIL_set_stream_loop_count stream1 0",
                                      "AIL_find_filter \"Volume Ramp Filter\" -> 1",
                                      "AIL_set_sample_processor sample2 1 1",
                                      "AIL_sample_stage_property sample2 1 \"Ramp Time\" 0",
                                      "AIL_sample_stage_property sample2 1 \"Ramp To\" 0.35",
                                      "AIL_start_stream stream1",
                                  }));
}

TEST_F(SoundSystemTest, LoopModesSetTheLoopBlockAndCount)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    struct Case
    {
        const char* what;
        int id;
        bool ownLoop;
        S32 start, end, count;
    };
    // A loop count of 0 means without end and 1 means a single pass, which is why IsSoundLooping
    // is compared with count == 0. A block of 0 to -1 is the whole file. The rows with the
    // caller's block pass 200 to 300: id 4 takes it in place of its own 100 to 900, id 9 ignores
    // it.
    const Case cases[] = {
        {"once", 1, false, 0, -1, 1},
        {"whole file", 9, false, 0, -1, 0},
        {"the row's block", 4, false, 100, 900, 0},
        {"the caller's block", 4, true, 200, 300, 0},
        {"the caller's block is only for mode 2", 9, true, 0, -1, 0},
    };
    for (const Case& c : cases) {
        const int handle =
            c.ownLoop ? PlaySoundByIdLoop(c.id, false, false, 200, 300) : PlaySoundById(c.id, false, false);
        const pt::SoundSampleView sample = pt::SoundSample(SampleOf(handle));
        EXPECT_EQ(sample.loopStart, c.start) << c.what;
        EXPECT_EQ(sample.loopEnd, c.end) << c.what;
        EXPECT_EQ(sample.loopCount, c.count) << c.what;
        EXPECT_EQ(IsSoundLooping(handle), c.count == 0) << c.what;
        // Stopping before the next row keeps two plays of id 4 from sharing a loaded sound.
        StopSound(handle);
    }
}

TEST_F(SoundSystemTest, TheFirstLoadOfAnIdWinsAndHandlesAreReused)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    EXPECT_EQ(PlaySoundById(2, true, false), 0);
    // The request for a memory sound is overruled by the earlier streamed load. Both channels
    // share one loaded sound, yet each needs its own open stream, hence two streams and no image
    // below.
    EXPECT_EQ(PlaySoundById(2, false, false), 1); // still streamed: no image is read
    EXPECT_TRUE(GetSoundInfo(1)->m_bStreamed);
    EXPECT_EQ(pt::SoundOpenStreams(), 2);
    EXPECT_EQ(pt::SoundLiveImages(), 0);
    EXPECT_EQ(PlaySoundById(1, false, false), 2);
    EXPECT_TRUE(StopSound(1));
    // Handles 0 and 2 are in use and 1 was just freed, so 1 is given out again before 3. A handle
    // kept after its channel has stopped can thus come to mean another sound.
    EXPECT_EQ(PlaySoundById(9, false, false), 1);
    EXPECT_FALSE(StopSound(5));
    EXPECT_STREQ(GetSoundName(1), "loud.wav");
    EXPECT_EQ(GetSoundSize(1), 1044u);
    EXPECT_EQ(GetSoundLoopMode(1), 1);
    // A handle without a channel gives fixed answers, 255 for the mode and -1 for the loop start,
    // so callers can tell it from a real channel.
    EXPECT_EQ(GetSoundLoopMode(7), 255);
    EXPECT_EQ(GetSoundLoopStart(7), -1);

    // unload is refused while a channel plays the sound; the last stop unloads it
    EXPECT_FALSE(UnloadSound(9));
    // The two images are those of ids 1 and 9; id 2 is streamed and holds none. Once handle 1
    // stops, only the image of id 1 remains.
    EXPECT_EQ(pt::SoundLiveImages(), 2);
    EXPECT_TRUE(StopSound(1));
    EXPECT_EQ(FindLoadedSound(9), nullptr);
    EXPECT_EQ(pt::SoundLiveImages(), 1);

    // a path that does not fit the record is refused, never cut
    const std::string longPath(256, 'a');
    // 256 characters are refused and 255 are accepted, which leaves one place for the terminator
    // in a record of 256. Loading as a stream keeps the missing file out of it, so only the length
    // decides.
    EXPECT_FALSE(LoadSound(50, longPath.c_str(), 0, 0, 1, 2, true));
    EXPECT_TRUE(LoadSound(50, longPath.substr(1).c_str(), 0, 0, 1, 2, true));
}

TEST_F(SoundSystemTest, MastersSwitchesAndFadesSendRampPairs)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    const int music = PlaySoundById(2, false, false);  // volume 0.5, sample1
    const int effect = PlaySoundById(9, false, false); // volume 1.0, sample2
    struct Case
    {
        const char* what;
        // This is a plain function pointer, so the lambdas below cannot capture; the two handles
        // reach them as arguments instead.
        bool (*operation)(int music, int effect);
        bool result;
        std::vector<std::string> ramps;
    };
    // The rows build on each other and must stay in this order. A ramp reads as sample,
    // milliseconds, target, and the target is volume times master: music at 0.5 gives 0.5 under a
    // master of 1 and 0.4 under 0.8. The stored 0.8 sends nothing while music is off and shows up
    // at the switch. SetSoundVolume cuts 2.0 to 1, giving 0.8, but a fade in goes back to the
    // table's 0.5 and so to 0.4.
    const Case cases[] = {
        {"music master", [](int, int) { return SetBgmVolume(1.0f); }, true, {"sample1 0>0.5"}},
        {"a master above 1 is refused", [](int, int) { return SetBgmVolume(1.5f); }, false, {}},
        {"music off", [](int, int) { return EnableBgm(0); }, true, {"sample1 0>0"}},
        {"a master while off is only stored", [](int, int) { return SetBgmVolume(0.8f); }, true, {}},
        {"music on again", [](int, int) { return EnableBgm(1); }, true, {"sample1 0>0.4"}},
        {"a switch value of 2 is refused", [](int, int) { return EnableBgm(2); }, false, {}},
        {"effect level 4", [](int, int) { return SetSoundEffectVolumeLevel(4); }, true, {"sample2 0>1"}},
        {"effect level 5 is refused", [](int, int) { return SetSoundEffectVolumeLevel(5); }, false, {}},
        {"effects off", [](int, int) { return EnableSoundEffects(0); }, true, {"sample2 0>0"}},
        {"effects on", [](int, int) { return EnableSoundEffects(1); }, true, {"sample2 0>1"}},
        {"channel volume clamps", [](int m, int) { return SetSoundVolume(m, 2.0f); }, true, {"sample1 0>0.8"}},
        {"fade out", [](int m, int) { return FadeOutSound(m, 2000); }, true, {"sample1 2000>0"}},
        {"fade in returns to the base volume",
         [](int m, int) { return FadeInSound(m, 1000); },
         true,
         {"sample1 1000>0.4"}},
        {"cross fade",
         [](int m, int e) { return CrossFadeSound(e, 500, m, 700); },
         true,
         {"sample2 500>0", "sample1 700>0.4"}},
        {"cross fade from no channel fades nothing in",
         [](int m, int) { return CrossFadeSound(9, 500, m, 700); },
         false,
         {}},
    };
    for (const Case& c : cases) {
        // Clearing per row leaves only this row's ramps, so an empty list proves that a refused or
        // merely stored value sent nothing to the library.
        pt::ClearSoundCallLog();
        EXPECT_EQ(c.operation(music, effect), c.result) << c.what;
        EXPECT_EQ(Ramps(), c.ramps) << c.what;
    }
    EXPECT_EQ(GetBgmVolume(), 0.8f);
    EXPECT_EQ(GetSoundVolume(music), 0.5f);

    // the library moves the level along the ramp: no time passed, so it is still at 0.8
    FadeOutSound(music, 1000);
    // A quarter of the 1000 ms ramp from 0.8 to 0 has passed: 0.8 * (1 - 0.25) = 0.6.
    pt::AdvanceFakeClock(250);
    EXPECT_FLOAT_EQ(LevelOf(music), 0.6f);

    // a new music channel while music is off starts silent and comes up with the switch
    EnableBgm(0);
    const int late = PlaySoundById(4, false, false);
    EXPECT_EQ(LevelOf(late), 0.0f);
    EnableBgm(1);
    // Id 4 has volume 1, so the switch brings it to the full music master, 0.8. The channel has to
    // remember its volume while silent for this to work.
    EXPECT_FLOAT_EQ(LevelOf(late), 0.8f);
}

TEST_F(SoundSystemTest, PositionsAndFacesReachTheLibraryAsXZY)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    const int placed = PlaySoundById(1, false, true);
    const int flat = PlaySoundById(9, false, false);
    pt::ClearSoundCallLog();
    EXPECT_TRUE(SetListenerPosition(1, 2, 3));
    EXPECT_TRUE(SetListenerOrientation(1, 2, 3, 0, 1, 0));
    EXPECT_TRUE(SetListenerVelocity(4, 5, 6));
    EXPECT_TRUE(SetSoundPosition(placed, 1, 2, 3));
    EXPECT_TRUE(SetSoundPosition(flat, 1, 2, 3)); // stored, not handed over
    EXPECT_TRUE(SetSoundOrientation(placed, 1, 2, 3, 0, 1, 0));
    EXPECT_TRUE(SetSoundVelocity(placed, 4, 5, 6));
    EXPECT_TRUE(SetSoundDistances(placed, 300, 100, 1));
    EXPECT_TRUE(SetSoundCone(placed, 90, 180, 0.5f));
    // Only places and faces have y and z exchanged, so 1 2 3 arrives as 1 3 2. The up vector 0 1 0
    // and the velocity 4 5 6 go through as given. The sound played without a position appears
    // nowhere in this log.
    EXPECT_EQ(pt::SoundCallLog(), (std::vector<std::string>{
                                      "AIL_set_listener_3D_position driver1 1 3 2",
                                      "AIL_set_listener_3D_orientation driver1 1 3 2 0 1 0",
                                      "AIL_set_listener_3D_velocity_vector driver1 4 5 6",
                                      "AIL_set_sample_3D_position sample1 1 3 2",
                                      "AIL_set_sample_3D_orientation sample1 1 3 2 0 1 0",
                                      "AIL_set_sample_3D_velocity_vector sample1 4 5 6",
                                      "AIL_set_sample_3D_distances sample1 300 100 1",
                                      "AIL_set_sample_3D_cone sample1 90 180 0.5",
                                  }));
    float v[6] = {};
    int wet = 0;
    EXPECT_TRUE(GetListenerPosition(&v[0], &v[1], &v[2]));
    EXPECT_EQ(std::vector<float>(v, v + 3), (std::vector<float>{1, 2, 3}));
    // The getters differ: a position comes back in the caller's order, while the facing comes back
    // as it was handed to the library, 1 3 2. Feeding this result into SetListenerOrientation
    // would exchange y and z a second time.
    EXPECT_TRUE(GetListenerOrientation(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]));
    EXPECT_EQ(std::vector<float>(v, v + 6), (std::vector<float>{1, 3, 2, 0, 1, 0}));
    EXPECT_TRUE(GetSoundPosition(flat, &v[0], &v[1], &v[2]));
    EXPECT_EQ(std::vector<float>(v, v + 3), (std::vector<float>{1, 2, 3}));
    EXPECT_TRUE(GetSoundDistances(placed, &v[0], &v[1], &wet));
    EXPECT_EQ(std::vector<float>(v, v + 2), (std::vector<float>{300, 100}));
    EXPECT_EQ(wet, 1);
    EXPECT_FALSE(SetSoundPosition(7, 1, 2, 3));

    // the start face (0, 0, -1) and up (0, 1, 0) turned by a matrix whose rows are
    // (0, 1, 0), (0, 0, 1), (1, 0, 0), handed over unswapped
    const float matrix[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    struct Case
    {
        int layout;
        std::string expected;
    };
    const Case cases[] = {
        {0, "-1 0 0 0 0 1"}, // face = -row 2, up = row 1
        {1, "0 0 -1 0 1 0"}, // rows turned to (1, 0, 0), (0, 1, 0), (0, 0, 1)
        {2, "0 0 -1 1 0 0"}, // rows 1 and 2 swapped: face = -(0, 0, 1), up = (1, 0, 0)
        {7, "0 0 -1 0 1 0"}, // an unknown layout does not rotate
    };
    // Each turn starts from the fixed start face and up and not from the present facing, so the
    // rows do not add up and may stand in any order. The listener and the sound must get the same
    // six numbers.
    for (const Case& c : cases) {
        pt::ClearSoundCallLog();
        EXPECT_TRUE(SetListenerOrientationByMatrix(matrix, c.layout));
        EXPECT_TRUE(SetSoundOrientationByMatrix(placed, matrix, c.layout));
        EXPECT_EQ(pt::SoundCallLog(), (std::vector<std::string>{"AIL_set_listener_3D_orientation driver1 " + c.expected,
                                                                "AIL_set_sample_3D_orientation sample1 " + c.expected}))
            << c.layout;
    }
}

// The player's frame gives the listener its place and facing every frame: the library hears of a change only, and
// of the first one after each start of the driver and after a turn by matrix.
TEST_F(SoundSystemTest, AnUnchangedListenerIsNotHandedOverAgain)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    struct Step
    {
        const char* what;
        // std::function is needed here because the step that turns by matrix captures the matrix.
        std::function<void()> call;
        std::vector<std::string> heard;
    };
    // The steps share one remembered listener, so their order matters. The facing before and after
    // the matrix turn is the same; it is sent again only because the turn drops what was
    // remembered. Otherwise the listener would stay turned although the caller had asked for the
    // old facing.
    const std::vector<Step> steps = {
        {"the first place, though the driver starts there",
         [] { SetListenerPosition(0, 0, 0); },
         {"AIL_set_listener_3D_position driver1 0 0 0"}},
        {"the same place", [] { SetListenerPosition(0, 0, 0); }, {}},
        {"a new place", [] { SetListenerPosition(1, 2, 3); }, {"AIL_set_listener_3D_position driver1 1 3 2"}},
        {"the new place again", [] { SetListenerPosition(1, 2, 3); }, {}},
        {"a facing",
         [] { SetListenerOrientation(1, 2, 3, 0, 1, 0); },
         {"AIL_set_listener_3D_orientation driver1 1 3 2 0 1 0"}},
        {"the same facing", [] { SetListenerOrientation(1, 2, 3, 0, 1, 0); }, {}},
        {"another up only",
         [] { SetListenerOrientation(1, 2, 3, 0, 0, 1); },
         {"AIL_set_listener_3D_orientation driver1 1 3 2 0 0 1"}},
        {"a turn by matrix",
         [&identity] { SetListenerOrientationByMatrix(identity, 0); },
         {"AIL_set_listener_3D_orientation driver1 0 0 -1 0 1 0"}},
        {"the facing before the turn",
         [] { SetListenerOrientation(1, 2, 3, 0, 0, 1); },
         {"AIL_set_listener_3D_orientation driver1 1 3 2 0 0 1"}},
        {"the place after a restart of the driver",
         [] {
             ShutdownSound();
             InitSound(44100, 16, 2);
             // The start itself hands over a listener, so the log is cleared between it and the
             // calls under test. Place and facing equal those sent to driver1, yet driver2 has to
             // hear them.
             pt::ClearSoundCallLog();
             SetListenerPosition(1, 2, 3);
             SetListenerOrientation(1, 2, 3, 0, 0, 1);
         },
         {"AIL_set_listener_3D_position driver2 1 3 2", "AIL_set_listener_3D_orientation driver2 1 3 2 0 0 1"}},
    };
    for (const Step& step : steps) {
        pt::ClearSoundCallLog();
        step.call();
        EXPECT_EQ(pt::SoundCallLog(), step.heard) << step.what;
    }
}

TEST_F(SoundSystemTest, TheDistanceFadeFollowsTheListener)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    const int area = PlaySoundById(3, false, true); // volume 1, near 2500, far 5000, looping
    EXPECT_EQ(LevelOf(area), 0.0f);                 // silent until the first update
    SetSoundPosition(area, 0, 0, 0);
    struct Step
    {
        const char* what;
        float listenerX;
        bool playing;
        float level;
    };
    // Between near and far the level falls in a straight line: at 3750 the factor is (5000 - 3750)
    // / (5000 - 2500) = 0.5, and 0.5 * 0.35 = 0.175. At exactly 2500 the factor is still 1, at
    // exactly 5000 it is already 0. A looping sound that has ended keeps its channel, which is
    // what lets it restart when the listener returns.
    const Step steps[] = {
        {"within the near distance: full level", 1000, true, 0.35f},
        {"halfway between near and far", 3750, true, 0.175f},
        {"at the far distance the factor is 0: ended but kept", 5000, false, 0.0f},
        {"beyond it nothing changes", 6000, false, 0.0f},
        {"back within range it restarts", 2500, true, 0.35f},
    };
    float time = 0.0f;
    for (const Step& step : steps) {
        // Moving the listener alone changes no level; the distance is worked out in UpdateSound,
        // so the move has to come first.
        SetListenerPosition(step.listenerX, 0, 0);
        EXPECT_TRUE(UpdateSound(time += 0.1f)) << step.what;
        ASSERT_NE(GetSoundInfo(area), nullptr) << step.what;
        EXPECT_EQ(IsSoundPlaying(area), step.playing) << step.what;
        if (step.playing) {
            EXPECT_FLOAT_EQ(LevelOf(area), step.level) << step.what;
        }
    }
    // the fade distances are ordered and kept non-negative
    EXPECT_TRUE(SetSoundFadeDistances(area, 800, -5));
    EXPECT_EQ(GetSoundInfo(area)->m_fNearFadeDistance, 0.0f);
    EXPECT_EQ(GetSoundInfo(area)->m_fFarFadeDistance, 800.0f);

    // a one-shot beyond the far distance is ended, then removed at the next update
    const int far = PlaySoundById(8, false, true);
    SetSoundPosition(far, 9000, 0, 0);
    SetListenerPosition(0, 0, 0);
    UpdateSound(time += 0.1f);
    ASSERT_NE(GetSoundInfo(far), nullptr);
    EXPECT_FALSE(IsSoundPlaying(far));
    UpdateSound(time += 0.1f);
    EXPECT_EQ(GetSoundInfo(far), nullptr);

    // asked for as a stream later, the id stays the memory sound it was first loaded as
    const int stream = PlaySoundById(3, true, true); // the id stays a memory sound: first load wins
    EXPECT_FALSE(GetSoundInfo(stream)->m_bStreamed);
}

TEST_F(SoundSystemTest, AStreamFadedOutByDistanceIsClosedAndReopened)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    const int area = PlaySoundById(3, true, true);
    SetListenerPosition(6000, 0, 0);
    UpdateSound(0.1f);
    // A stream ended by distance gives its library stream back, but the channel and its handle
    // stay. The return within range then opens a new stream under the same handle, so the caller
    // notices nothing but the silence.
    EXPECT_TRUE(GetSoundInfo(area)->m_bClosed);
    EXPECT_EQ(pt::SoundOpenStreams(), 0);
    UpdateSound(0.2f); // a closed looping stream stays
    ASSERT_NE(GetSoundInfo(area), nullptr);
    SetListenerPosition(0, 0, 0);
    UpdateSound(0.3f);
    EXPECT_TRUE(IsSoundPlaying(area));
    EXPECT_EQ(pt::SoundOpenStreams(), 1);
}

TEST_F(SoundSystemTest, UpdateReleasesFinishedAndTimedOutChannels)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    // This sets the time from which StopSoundAfter counts: 2000 ms from 10.0 falls due at 12.0.
    UpdateSound(10.0f);
    const int once = PlaySoundById(1, false, false);  // 1 s long
    const int timed = PlaySoundById(9, false, false); // looping, stopped after 2 s
    const int halted = PlaySoundById(2, true, false); // a stream ended by hand
    const int ended = PlaySoundById(4, false, false); // a looping sample ended by hand
    EXPECT_TRUE(StopSoundAfter(timed, 2000));
    EXPECT_TRUE(EndSound(halted));
    EXPECT_TRUE(EndSound(ended));
    EXPECT_FALSE(EndSound(halted)); // no longer active
    // A closed stream still accepts a timed stop, due at 11.0. Without one, nothing in the steps
    // below would remove it.
    EXPECT_TRUE(StopSoundAfter(halted, 1000));
    struct Step
    {
        uint32_t advanceMs;
        float time;
        std::vector<bool> present; // once, timed, halted, ended
    };
    // A timed stop acts only once the update time is past it, so halted, due at 11.0, is still
    // there at 11.0 and gone at 11.5. The one-shot depends on the fake clock instead: 500 + 500 ms
    // is its full second.
    const Step steps[] = {
        {500, 10.5f, {true, true, true, true}},
        {500, 11.0f, {false, true, true, true}},   // the one-shot reached its end
        {1000, 11.5f, {false, true, false, true}}, // the closed stream's timed stop passed
        {0, 12.0f, {false, true, false, true}},    // not past 12.0 yet
        {0, 12.01f, {false, false, false, true}},  // past it
        {0, 60.0f, {false, false, false, true}},   // an ended loop stays until stopped
    };
    for (const Step& step : steps) {
        pt::AdvanceFakeClock(step.advanceMs);
        UpdateSound(step.time);
        const std::vector<bool> present = {GetSoundInfo(once) != nullptr, GetSoundInfo(timed) != nullptr,
                                           GetSoundInfo(halted) != nullptr, GetSoundInfo(ended) != nullptr};
        EXPECT_EQ(present, step.present) << step.time;
    }
    // a sample kept playing by the library is not released; finished, it is
    const int kept = PlaySoundById(1, false, false);
    pt::KeepSoundSamplePlaying(SampleOf(kept), true);
    // Five seconds is well beyond the sound's one second, so only the library's report that it
    // still plays keeps the channel.
    pt::AdvanceFakeClock(5000);
    UpdateSound(70.0f);
    EXPECT_TRUE(IsSoundPlaying(kept));
    pt::FinishSoundSample(SampleOf(kept));
    UpdateSound(70.1f);
    EXPECT_EQ(GetSoundInfo(kept), nullptr);
    EXPECT_EQ(FindPlayingSound(KIND_MUSIC), -1);
    // The 42 shows that the list is emptied before it is filled and not appended to.
    std::vector<int> handles = {42};
    GetSounds(handles, KIND_MUSIC);
    EXPECT_EQ(handles, std::vector<int>{ended});
    // GetSounds lists channels that exist, ended ones included; GetPlayingSounds leaves the ended
    // loop out.
    GetPlayingSounds(handles, KIND_MUSIC);
    EXPECT_TRUE(handles.empty());
}

TEST_F(SoundSystemTest, FindPlayingSoundTakesTheFirstByHandle)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    const int effect = PlaySoundById(9, false, false);
    const int first = PlaySoundById(2, false, false);
    const int second = PlaySoundById(4, false, false);
    EndSound(first);
    EXPECT_EQ(FindPlayingSound(KIND_MUSIC), second);
    EXPECT_EQ(FindPlayingSound(KIND_EFFECT), effect);
    std::vector<int> handles;
    GetSounds(handles, KIND_MUSIC);
    // The ended channel is skipped by FindPlayingSound but still listed here, in handle order.
    EXPECT_EQ(handles, (std::vector<int>{first, second}));
}

TEST_F(SoundSystemTest, RestartingAStreamClosesTheOldOneFirst)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    const int music = PlaySoundById(2, true, false);
    pt::ClearSoundCallLog();
    EXPECT_TRUE(RestartSound(music));
    const std::vector<std::string> log = pt::SoundCallLog();
    // An assert and not an expect, because the lines below index the log and would read past its
    // end.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "AIL_pause_stream stream1 1");
    EXPECT_EQ(log[1], "AIL_close_stream stream1");
    // Only the call's name, 15 characters long, is compared; its arguments are left open.
    EXPECT_EQ(log[2].substr(0, 15), "AIL_open_stream");
    EXPECT_EQ(pt::SoundOpenStreams(), 1);
    EXPECT_TRUE(IsSoundPlaying(music));

    // a memory sample starts again from its beginning
    const int hit = PlaySoundById(1, false, false);
    pt::AdvanceFakeClock(600);
    EXPECT_EQ(GetSoundPlayPosition(hit), 600u);
    EXPECT_TRUE(RestartSound(hit));
    // The channel keeps its handle over the restart, and its position drops from 600 ms to 0.
    EXPECT_EQ(GetSoundPlayPosition(hit), 0u);
    EXPECT_FALSE(RestartSound(17));
}

TEST_F(SoundSystemTest, ShutdownLeavesNothingOfTheLibraryBehind)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    // The calls below leave the system in different states on purpose: a playing 3D sample, an
    // open stream, a closed stream, an ended sample and a loaded sound without a channel. Shutdown
    // has to release what each of them holds.
    PlaySoundById(1, false, true);
    PlaySoundById(2, true, false);
    EndSound(PlaySoundById(4, true, false)); // a closed stream
    EndSound(PlaySoundById(9, false, false));
    PreloadSound(8, false); // loaded, never played
    EXPECT_TRUE(ShutdownSound());
    EXPECT_EQ(pt::SoundLeaks(), std::vector<std::string>{});
    EXPECT_FALSE(ShutdownSound());
}

TEST_F(SoundSystemTest, WithoutTheFilterLevelsStayAtTheLibrarysDefault)
{
    pt::SetSoundFilterInstalled(false);
    ASSERT_TRUE(InitSound(44100, 16, 2));
    const int hit = PlaySoundById(1, false, false);
    // The call succeeds although nothing can be heard of it. Levels reach the library only through
    // the ramp filter, so without it the sample stays at 1.0 and no processor is attached.
    EXPECT_TRUE(SetSoundVolume(hit, 0.1f));
    EXPECT_EQ(LevelOf(hit), 1.0f);
    EXPECT_TRUE(pt::SoundCallsOf("AIL_set_sample_processor").empty());
}

TEST_F(SoundSystemTest, LibraryRefusalsGiveNoChannel)
{
    ASSERT_TRUE(InitSound(44100, 16, 2));
    struct Case
    {
        const char* what;
        void (*arm)();
        int id;
        bool streamed;
    };
    // The switches are not turned back between rows, so each row takes a path the earlier ones do
    // not block. The last one plays from memory with the image refusal still set, but the sample
    // handle is asked for before the image is handed over, so the empty supply is what stops it.
    const Case cases[] = {
        {"the image is refused", [] { pt::SetSoundNamedFileFails(true); }, 1, false},
        {"the stream does not open", [] { pt::SetSoundStreamOpenFails(true); }, 2, true},
        {"no sample handle is left", [] { pt::SetSoundSampleSupply(0); }, 9, false},
    };
    for (const Case& c : cases) {
        c.arm();
        EXPECT_EQ(PlaySoundById(c.id, c.streamed, false), -1) << c.what;
        ASSERT_NE(FindLoadedSound(static_cast<uint32_t>(c.id)), nullptr) << c.what;
        EXPECT_EQ(FindLoadedSound(static_cast<uint32_t>(c.id))->m_iUseCount, 0) << c.what;
        // The image is refused after a sample handle was already taken, so that handle has to be
        // given back on the way out. The loaded sound itself stays, with no use counted.
        EXPECT_EQ(pt::SoundLiveSamples() + pt::SoundOpenStreams(), 0) << c.what;
    }
}

} // namespace
} // namespace talveri::test
