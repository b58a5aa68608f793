/*
 * Plays samples and streams through the AIL_ functions while time is moved by hand, so positions
 * and ends can be checked to the millisecond without waiting. The fixture starts the library and
 * opens one driver; the tests take samples or streams from it, start them, advance the clock and
 * query status and position. Functions in plat::testing build WAV images, arm failures and report
 * the library's call log, misuse and leaks. All of this is shared library state, so it is reset
 * around each test, and the tests rely on handle numbers starting at 1 again.
 */
#include <soundlib.h>

#include "platform/testing/clock.h"
#include "platform/testing/sound.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace pt = plat::testing;

class SoundLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pt::ResetSound();
        AIL_set_redist_directory("redist");
        AIL_startup();
        driver = AIL_open_digital_driver(44100, 16, 2, 0);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use driver
        // unchecked.
        ASSERT_NE(driver, nullptr);
    }
    // The reset also cleans up for the tests that leave their driver open and the library running.
    void TearDown() override { pt::ResetSound(); }

    // A sample prepared from an image of the given bytes named so.
    HSAMPLE Prepared(const std::string& name, const std::string& image)
    {
        // The name counts as well as the bytes: a length set for a path is found through it. The
        // check on loading is not fatal, since gtest's ASSERT macros cannot be used in a function
        // that returns a value, so the handle is returned either way.
        HSAMPLE sample = AIL_allocate_sample_handle(driver);
        EXPECT_EQ(AIL_set_named_sample_file(sample, name.c_str(), image.data(), U32(image.size()), 0), 1);
        return sample;
    }

    pt::FakeClockScope clock;
    talveri::test::ScratchFolder folder;
    // Closed by the leak test and dropped by any ResetSound in a test body; code after that has to
    // open a driver of its own.
    HDIGDRIVER driver = nullptr;
};

TEST_F(SoundLibraryTest, PlayPositionFollowsTheClockAndTheLoopRules)
{
    // 1000 bytes of data at 1000 bytes a second: a millisecond is a byte.
    struct Case
    {
        const char* what;
        // A loopCount of 0 plays without end, any other value is the number of plays. A loopEnd of
        // -1 stands for the end of the data.
        S32 loopCount, loopStart, loopEnd;
        uint32_t milliseconds;
        U32 status, position;
    };
    // The part before the block plays once, then the block repeats. For 200-600 at 1500 ms, 600
    // bytes lead to the end of the first pass, and the other 900 are two passes of 400 plus 100,
    // so the position is 300. With three plays the block is done after 200 + 3 * 400 = 1400 ms at
    // byte 600, and 300 ms more give 900.
    const Case cases[] = {
        {"one-shot halfway", 1, 0, -1, 500, SMP_PLAYING, 500},
        {"one-shot at its end", 1, 0, -1, 1000, SMP_DONE, 1000},
        {"endless whole file wraps", 0, 0, -1, 2300, SMP_PLAYING, 300},
        {"endless block 200-600 second pass", 0, 200, 600, 800, SMP_PLAYING, 400},
        {"endless block 200-600 third pass", 0, 200, 600, 1500, SMP_PLAYING, 300},
        {"two plays, in the second", 2, 0, -1, 1500, SMP_PLAYING, 500},
        {"two plays, over", 2, 0, -1, 2000, SMP_DONE, 1000},
        {"three plays of 200-600, after the loops", 3, 200, 600, 1700, SMP_PLAYING, 900},
        {"block past the end is the whole file", 0, 0, 5000, 1250, SMP_PLAYING, 250},
    };
    const std::string image = pt::SoundWaveImage(1000, 1000);
    for (const Case& c : cases) {
        // A new sample for each row, so neither position nor loop settings carry over from the row
        // before.
        HSAMPLE sample = Prepared("sound\\se\\a.wav", image);
        AIL_set_sample_loop_block(sample, c.loopStart, c.loopEnd);
        AIL_set_sample_loop_count(sample, c.loopCount);
        AIL_start_sample(sample);
        pt::AdvanceFakeClock(c.milliseconds);
        EXPECT_EQ(AIL_sample_status(sample), c.status) << c.what;
        EXPECT_EQ(AIL_sample_position(sample), c.position) << c.what;
        AIL_release_sample_handle(sample);
    }
}

TEST_F(SoundLibraryTest, EndedSamplesStartAgainFromTheBeginning)
{
    HSAMPLE sample = Prepared("a.wav", pt::SoundWaveImage(1000, 1000));
    AIL_start_sample(sample);
    pt::AdvanceFakeClock(400);
    AIL_end_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), U32(SMP_DONE));
    pt::AdvanceFakeClock(400);
    // 800 ms have passed on the clock, but only the 400 before the end count.
    EXPECT_EQ(AIL_sample_position(sample), 400u); // ending keeps the place
    AIL_start_sample(sample);
    pt::AdvanceFakeClock(100);
    // 100 and not 500: starting goes back to the first byte instead of resuming at the kept place.
    EXPECT_EQ(AIL_sample_position(sample), 100u);
    // Moving the position does not stop the sample; it plays on from there, so 200 ms later it is
    // at 900, still short of the end at 1000.
    AIL_set_sample_position(sample, 700);
    pt::AdvanceFakeClock(200);
    EXPECT_EQ(AIL_sample_position(sample), 900u);
    AIL_release_sample_handle(sample);
    EXPECT_TRUE(pt::SoundMisuse().empty());
}

TEST_F(SoundLibraryTest, FilesOfUnknownLengthAndSetLengths)
{
    // not a WAV: a one-shot is over at its first status query, a loop plays until ended
    HSAMPLE once = Prepared("music.ogg", "OggS....");
    HSAMPLE loop = Prepared("music.ogg", "OggS....");
    // Only this sample is made endless; the other keeps the default of a single play.
    AIL_set_sample_loop_count(loop, 0);
    AIL_start_sample(once);
    AIL_start_sample(loop);
    // -1 marks an unknown length. It is read before the first status query, which is what ends the
    // one-shot.
    EXPECT_EQ(pt::SoundSample(once).dataSize, -1);
    EXPECT_EQ(AIL_sample_status(once), U32(SMP_DONE));
    pt::AdvanceFakeClock(60000);
    EXPECT_EQ(AIL_sample_status(loop), U32(SMP_PLAYING));
    AIL_end_sample(loop);
    EXPECT_EQ(AIL_sample_status(loop), U32(SMP_DONE));

    // a length set for a path holds for any spelling of it, WAV or not
    pt::SetSoundFileLength("Sound/BGM/Long.OGG", 3000, 1000);
    // 3000 bytes at 1000 a second last 3000 ms. The length was set with slashes and capitals, and
    // this name has backslashes and small letters.
    HSAMPLE timed = Prepared("sound\\bgm\\long.ogg", "OggS....");
    AIL_start_sample(timed);
    // One millisecond short of the end and then exactly on it, so an error of one in either
    // direction shows.
    pt::AdvanceFakeClock(2999);
    EXPECT_EQ(AIL_sample_status(timed), U32(SMP_PLAYING));
    pt::AdvanceFakeClock(1);
    EXPECT_EQ(AIL_sample_status(timed), U32(SMP_DONE));

    // a WAV whose header does not parse is refused
    HSAMPLE bad = AIL_allocate_sample_handle(driver);
    // The full image has 1044 bytes, 44 of header and 1000 of data. The cut leaves only 16 bytes
    // of data, fewer than the header announces.
    const std::string truncated = pt::SoundWaveImage(1000, 1000).substr(0, 60);
    EXPECT_EQ(AIL_set_named_sample_file(bad, "bad.WAV", truncated.data(), U32(truncated.size()), 0), 0);
    // The refused sample is released too: the handle was allocated before the load failed and
    // stays with the caller.
    for (HSAMPLE s : {once, loop, timed, bad})
        AIL_release_sample_handle(s);
}

TEST_F(SoundLibraryTest, TheRampMovesTheLevelLinearlyOnlyWithTheFilter)
{
    HPROVIDER filter = 0;
    ASSERT_EQ(AIL_find_filter("Volume Ramp Filter", &filter), 1);
    HSAMPLE with = Prepared("a.wav", pt::SoundWaveImage(100, 1000));
    HSAMPLE without = Prepared("b.wav", pt::SoundWaveImage(100, 1000));
    // The only difference between the two samples. Both get the same properties below, so the one
    // without the filter shows that the properties alone change nothing.
    AIL_set_sample_processor(with, 1, filter);
    // Named variables because the property call takes the address of its value.
    const float ms = 1000.0f, to = 0.5f, zero = 0.0f, quarter = 0.25f;
    for (HSAMPLE s : {with, without}) {
        // The time is in milliseconds and goes in before the target, so it is in place when the
        // new target arrives.
        AIL_sample_stage_property(s, 1, "Ramp Time", nullptr, &ms, nullptr);
        AIL_sample_stage_property(s, 1, "Ramp To", nullptr, &to, nullptr);
    }
    struct Step
    {
        // Added to the clock at each step, so the levels are read at 0, 500, 1000 and 1500 ms in
        // all.
        uint32_t advance;
        float with;
    };
    // from the default 1.0 down to 0.5 over a second
    for (Step step : {Step{0, 1.0f}, Step{500, 0.75f}, Step{500, 0.5f}, Step{500, 0.5f}}) {
        pt::AdvanceFakeClock(step.advance);
        // After 500 ms half of the way from 1.0 to 0.5 is done, giving 0.75. The last step lies
        // past the end of the ramp and shows that the level stays at the target.
        EXPECT_FLOAT_EQ(pt::SoundSample(with).level, step.with);
        EXPECT_FLOAT_EQ(pt::SoundSample(without).level, 1.0f);
    }
    // a ramp time of 0 changes at once
    AIL_sample_stage_property(with, 1, "Ramp Time", nullptr, &zero, nullptr);
    AIL_sample_stage_property(with, 1, "Ramp To", nullptr, &quarter, nullptr);
    EXPECT_FLOAT_EQ(pt::SoundSample(with).level, 0.25f);
    EXPECT_EQ(AIL_sample_stage_property(without, 1, "Ramp To", nullptr, &quarter, nullptr), 0);
    // A property the filter does not know is refused with 0, yet the call still appears in the
    // log, as the next check shows.
    EXPECT_EQ(AIL_sample_stage_property(with, 1, "Echo", nullptr, &quarter, nullptr), 0);
    EXPECT_EQ(pt::SoundCallsOf("AIL_sample_stage_property").back(),
              "AIL_sample_stage_property sample1 1 \"Echo\" 0.25");

    pt::SetSoundFilterInstalled(false);
    EXPECT_EQ(AIL_find_filter("Volume Ramp Filter", &filter), 0);
    // A failed search overwrites the handle with 0, so the one found earlier does not survive in
    // the variable.
    EXPECT_EQ(filter, HPROVIDER(0));
    AIL_release_sample_handle(with);
    AIL_release_sample_handle(without);
}

TEST_F(SoundLibraryTest, ThreeDValuesAndTheListenerComeBackAsSet)
{
    HSAMPLE s = Prepared("a.wav", pt::SoundWaveImage(100, 1000));
    AIL_set_sample_3D_position(s, 1, 3, 2);
    AIL_set_sample_3D_orientation(s, 1, 3, 2, 0, 1, 0);
    AIL_set_sample_3D_velocity_vector(s, 4, 5, 6);
    AIL_set_sample_3D_distances(s, 4000, 1000, 0);
    AIL_set_sample_3D_cone(s, 90, 180, 0.5f);
    F32 v[6] = {};
    // Starts at a value other than the expected 0, so the check below proves that the call wrote
    // it.
    S32 wet = 7;
    AIL_sample_3D_orientation(s, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    EXPECT_EQ(std::vector<F32>(v, v + 6), (std::vector<F32>{1, 3, 2, 0, 1, 0}));
    AIL_sample_3D_velocity(s, &v[0], &v[1], &v[2]);
    // The array is reused from call to call, so each check compares just the elements that the
    // call before it filled.
    EXPECT_EQ(std::vector<F32>(v, v + 3), (std::vector<F32>{4, 5, 6}));
    AIL_sample_3D_distances(s, &v[0], &v[1], &wet);
    EXPECT_EQ(std::vector<F32>(v, v + 2), (std::vector<F32>{4000, 1000}));
    EXPECT_EQ(wet, 0);
    AIL_sample_3D_cone(s, &v[0], &v[1], &v[2]);
    EXPECT_EQ(std::vector<F32>(v, v + 3), (std::vector<F32>{90, 180, 0.5f}));
    // The position is checked in the library's own state and in the log, not through a reading
    // function like the other values.
    EXPECT_EQ(pt::SoundSample(s).position3D[1], 3.0f);
    EXPECT_EQ(pt::SoundCallsOf("AIL_set_sample_3D_position"),
              std::vector<std::string>{"AIL_set_sample_3D_position sample1 1 3 2"});

    // The listener belongs to the driver, not to a sample, so these calls take the driver handle.
    AIL_set_listener_3D_orientation(driver, 0, 0, -1, 0, 1, 0);
    AIL_set_listener_3D_velocity_vector(driver, 1, 1, 1);
    AIL_listener_3D_orientation(driver, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    EXPECT_EQ(std::vector<F32>(v, v + 6), (std::vector<F32>{0, 0, -1, 0, 1, 0}));
    AIL_listener_3D_velocity(driver, &v[0], &v[1], &v[2]);
    EXPECT_EQ(std::vector<F32>(v, v + 3), (std::vector<F32>{1, 1, 1}));
    AIL_release_sample_handle(s);
}

TEST_F(SoundLibraryTest, StreamsReadTheirFileAndPlayThroughTheirOwnSample)
{
    folder.Write("bgm/Theme.wav", pt::SoundWaveImage(2000, 1000));
    // Begins like a WAV but holds no sound to play, so opening it has to fail below.
    folder.Write("bgm/broken.wav", "RIFF\x04\0\0\0WAVE");
    // Folder and file name differ in case from what was written, and the separators are mixed; the
    // stream must open all the same.
    const std::string theme = folder.Path() + "\\BGM\\theme.WAV";
    HSTREAM stream = AIL_open_stream(driver, theme.c_str(), 0);
    ASSERT_NE(stream, nullptr);
    HSAMPLE sample = AIL_stream_sample_handle(stream);
    EXPECT_TRUE(pt::SoundSample(sample).ofStream);
    AIL_set_stream_loop_count(stream, 1);
    AIL_start_stream(stream);
    // The file lasts 2000 ms. 1500 are played here, the 5000 during the pause do not count, and
    // 499 + 1 after it reach the end exactly.
    pt::AdvanceFakeClock(1500);
    EXPECT_EQ(AIL_stream_status(stream), SMP_PLAYING);
    EXPECT_EQ(AIL_sample_position(sample), 1500u);
    AIL_pause_stream(stream, 1);
    EXPECT_NE(AIL_stream_status(stream), SMP_PLAYING);
    pt::AdvanceFakeClock(5000);
    AIL_pause_stream(stream, 0);
    pt::AdvanceFakeClock(499);
    EXPECT_EQ(AIL_stream_status(stream), SMP_PLAYING);
    pt::AdvanceFakeClock(1);
    EXPECT_EQ(AIL_stream_status(stream), SMP_DONE);

    // the stream's sample is never released on its own
    AIL_release_sample_handle(sample);
    // The release is ignored and noted as misuse; the sample lives until its stream is closed.
    EXPECT_TRUE(pt::SoundSample(sample).valid);
    EXPECT_EQ(pt::SoundMisuse().size(), 1u);
    // Pausing first keeps the close from being noted, so the misuse count stays at 1 until the
    // last close of the test.
    AIL_pause_stream(stream, 1);
    AIL_close_stream(stream);
    EXPECT_FALSE(pt::SoundSample(sample).valid);

    // missing and unplayable files, and the switch, give no stream
    const std::string broken = folder / "bgm/broken.wav";
    const std::string missing = folder / "bgm/none.wav";
    EXPECT_EQ(AIL_open_stream(driver, broken.c_str(), 0), nullptr);
    EXPECT_EQ(AIL_open_stream(driver, missing.c_str(), 0), nullptr);
    pt::SetSoundStreamOpenFails(true);
    // The same file opened before, so only the switch can be the cause.
    EXPECT_EQ(AIL_open_stream(driver, theme.c_str(), 0), nullptr);
    EXPECT_EQ(pt::SoundOpenStreams(), 0);

    // closing a playing stream without pausing it first is noted
    pt::SetSoundStreamOpenFails(false);
    HSTREAM again = AIL_open_stream(driver, theme.c_str(), 0);
    AIL_start_stream(again);
    AIL_close_stream(again);
    // One entry from the release of the stream's sample above, and one from this close.
    EXPECT_EQ(pt::SoundMisuse().size(), 2u);
}

TEST_F(SoundLibraryTest, FailureSwitchesAndTheLeakReport)
{
    folder.Write("se/hit.wav", pt::SoundWaveImage(10, 1000));
    const std::string path = folder.Path() + "/SE/HIT.wav";
    void* image = AIL_file_read(path.c_str(), nullptr);
    ASSERT_NE(image, nullptr);
    // 44 bytes of header and 10 of data. The path differs in case from the file on disk.
    EXPECT_EQ(AIL_file_size(path.c_str()), 54);
    HSAMPLE sample = AIL_allocate_sample_handle(driver);
    folder.Write("bgm/a.ogg", "OggS");
    const std::string music = folder / "bgm/a.ogg";
    HSTREAM stream = AIL_open_stream(driver, music.c_str(), 0);
    // The report has a fixed order: samples, streams, images, driver, library. The sample inside
    // the stream gets no entry of its own.
    EXPECT_EQ(pt::SoundLeaks(),
              (std::vector<std::string>{"sample1 not released", "stream1 not closed", "image of 54 bytes not freed",
                                        "driver1 not closed", "library not shut down"}));
    // Taken down from the inside out: samples and streams before their driver, and the driver
    // before the library.
    AIL_release_sample_handle(sample);
    AIL_pause_stream(stream, 1);
    AIL_close_stream(stream);
    AIL_mem_free_lock(image);
    AIL_close_digital_driver(driver);
    AIL_shutdown();
    EXPECT_TRUE(pt::SoundLeaks().empty());
    EXPECT_TRUE(pt::SoundMisuse().empty());

    struct Case
    {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. They all get the path,
        // though only the file read switch is tied to one file.
        void (*arm)(const std::string& path);
        bool driverOpens, fileReads, namedFileTakes;
        int handles; // of at most 3 asked for
    };
    const Case cases[] = {
        {"no switch", [](const std::string&) {}, true, true, true, 3},
        {"driver fails", [](const std::string&) { pt::SetSoundDriverFails(true); }, false, true, true, 3},
        {"file read fails", [](const std::string& p) { pt::SetSoundFileReadFails(p.c_str(), true); }, true, false, true,
         3},
        {"named file fails", [](const std::string&) { pt::SetSoundNamedFileFails(true); }, true, true, false, 3},
        {"one handle", [](const std::string&) { pt::SetSoundSampleSupply(1); }, true, true, true, 1},
    };
    for (const Case& c : cases) {
        // Turns off the switch of the row before and drops what that row left open. Arming has to
        // come after it, or the reset would undo the switch.
        pt::ResetSound();
        c.arm(folder / "se/Hit.wav");
        AIL_startup();
        HDIGDRIVER dig = AIL_open_digital_driver(44100, 16, 2, 0);
        EXPECT_EQ(dig != nullptr, c.driverOpens) << c.what;
        void* block = AIL_file_read(path.c_str(), nullptr);
        EXPECT_EQ(block != nullptr, c.fileReads) << c.what;
        // The switch for reading covers the size query too, which then answers -1.
        EXPECT_EQ(AIL_file_size(path.c_str()), c.fileReads ? 54 : -1) << c.what;
        // Samples come from a driver, so the rest of the row has nothing to work on.
        if (!dig)
            continue;
        std::vector<HSAMPLE> samples;
        // Stops at three samples or at the first null handle, so a supply of one ends the loop
        // with one.
        while (samples.size() < 3)
            if (HSAMPLE s = AIL_allocate_sample_handle(dig); s)
                samples.push_back(s);
            else
                break;
        EXPECT_EQ(int(samples.size()), c.handles) << c.what;
        const std::string wav = pt::SoundWaveImage(10, 1000);
        // Uses the first sample, so a row must expect at least one handle, as those with a driver
        // do.
        EXPECT_EQ(AIL_set_named_sample_file(samples[0], "hit.wav", wav.data(), U32(wav.size()), 0),
                  c.namedFileTakes ? 1 : 0)
            << c.what;
        AIL_mem_free_lock(block);
    }
}

TEST_F(SoundLibraryTest, TheLogNamesEveryCallWithItsArguments)
{
    // SetUp has already made calls that are in the log. The reset empties it and restarts the
    // numbering, so the whole log can be compared and the names are driver1 and sample1 again.
    pt::ResetSound();
    AIL_set_redist_directory("redist");
    AIL_startup();
    HDIGDRIVER dig = AIL_open_digital_driver(44100, 16, 2, 0);
    HSAMPLE s = AIL_allocate_sample_handle(dig);
    const float level = 0.35f;
    HPROVIDER filter = 0;
    AIL_find_filter("Volume Ramp Filter", &filter);
    AIL_set_sample_processor(s, 1, filter);
    AIL_sample_stage_property(s, 1, "Ramp To", nullptr, &level, nullptr);
    // The complete log in call order; one more or one fewer call fails the test. Calls that hand
    // something back show it after "->", and the property value is written as the short 0.35.
    EXPECT_EQ(pt::SoundCallLog(),
              (std::vector<std::string>{
                  "AIL_set_redist_directory \"redist\"", "AIL_startup", "AIL_open_digital_driver 44100 16 2 0",
                  "AIL_allocate_sample_handle driver1 -> sample1", "AIL_find_filter \"Volume Ramp Filter\" -> 1",
                  "AIL_set_sample_processor sample1 1 1", "AIL_sample_stage_property sample1 1 \"Ramp To\" 0.35"}));
    EXPECT_EQ(pt::SoundLibrary().redistDirectory, "redist");
    // unknown handles are ignored and noted
    AIL_start_sample(reinterpret_cast<HSAMPLE>(uintptr_t(9)));
    EXPECT_EQ(pt::SoundMisuse(), std::vector<std::string>{"AIL_start_sample: sample9 is not a valid sample"});
}

} // namespace
