#pragma once
// A data folder with a sound table and sound files for the sound system, on the fake clock
// and a fresh sound library; the system is shut down and the library checked for leaks after
// each test.

#include "client/app/TestDataPath.h"
#include "client/graphics/KvSoundSystem.h"
#include "platform/testing/clock.h"
#include "platform/testing/sound.h"
#include "tests/client/data/SoundTableFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace talveri::test {

template <class Base> class SoundTestOn : public Base
{
protected:
    // Every row of the table the tests share; files are 1 s of sound at 1000 bytes a second
    // unless a test writes its own.
    static std::vector<SoundRow> Rows()
    {
        return {
            {1, "hit.wav", 0, 0, 0, 0.8f, 0, 0},       // an effect played once
            {2, "theme.wav", 1, 0, 1, 0.5f, 0, 0},     // music looping whole
            {3, "area.wav", 0, 3, 1, 1.0f, 0, 0},      // an area sound faded by distance
            {4, "range.wav", 1, 0, 2, 1.0f, 100, 900}, // music looping a block
            {5, "odd.wav", 2, 0, 0, 1.0f, 0, 0},       // a kind without a folder
            {6, "hit.wav", 0, 0, 7, 1.0f, 0, 0},       // an unknown loop mode
            {7, "missing.wav", 0, 0, 0, 1.0f, 0, 0},   // no file
            {8, "far.wav", 0, 3, 0, 1.0f, 0, 0},       // a one-shot faded by distance
            {9, "loud.wav", 0, 0, 1, 1.0f, 0, 0},      // an effect looping whole
        };
    }

    void SetUp() override
    {
        Base::SetUp();
        plat::testing::ResetSound();
        setenv("ZEV_TALVERI_TEST_DATA_PATH", folder.Path().c_str(), 1);
        ForgetEnvPaths();
        for (const SoundRow& row : Rows()) {
            if (row.file != "missing.wav")
                folder.Write(SoundFilePath(row), plat::testing::SoundWaveImage(1000, 1000));
        }
        folder.Write(SOUND_TABLE_PATH, SoundTableBytes(Rows()));
        folder.Write(SOUND_SCHEMA_PATH, SOUND_TABLE_SCHEMA);
    }

    void TearDown() override
    {
        KvSound::ShutdownSound();
        EXPECT_EQ(plat::testing::SoundLeaks(), std::vector<std::string>{});
        EXPECT_EQ(plat::testing::SoundMisuse(), std::vector<std::string>{});
        unsetenv("ZEV_TALVERI_TEST_DATA_PATH");
        ForgetEnvPaths();
        plat::testing::ResetSound();
        Base::TearDown();
    }

    // The path the system hands to the library for a file of the table.
    std::string PathOf(const char* folderAndFile) const { return folder.Path() + "/" + folderAndFile; }

    // The sample of a channel, and the level it has now.
    static HSAMPLE SampleOf(int handle)
    {
        const KvSound::SoundChannel* channel = KvSound::GetSoundInfo(handle);
        return channel ? channel->m_hSample : nullptr;
    }
    static float LevelOf(int handle) { return plat::testing::SoundSample(SampleOf(handle)).level; }

    // The "Ramp Time"/"Ramp To" pairs sent since the log was last cleared, as "sample time>level".
    static std::vector<std::string> Ramps()
    {
        std::vector<std::string> ramps;
        std::string time;
        for (const std::string& line : plat::testing::SoundCallsOf("AIL_sample_stage_property")) {
            const std::string value = line.substr(line.rfind(' ') + 1);
            if (line.find("\"Ramp Time\"") != std::string::npos)
                time = value;
            else
                ramps.push_back(line.substr(26, line.find(' ', 26) - 26) + " " + time + ">" + value);
        }
        return ramps;
    }

    plat::testing::FakeClockScope clock;
    ScratchFolder folder;
};

using SoundSystemTest = SoundTestOn<::testing::Test>;

} // namespace talveri::test
