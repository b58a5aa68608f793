// What the library plays, measured in the file OpenAL Soft's wave-file writer makes of it
// (TALVERI_PLATFORM_SOUND=wave:FILE). The writer runs in real time: every wait is bounded.
// Expected levels come from OpenAL's gain rules (a linear gain; a 3D source's level is
// least distance / distance past the least distance; pan-pot panning between -30 and +30
// degrees puts a source at the listener's side on that side alone) and from the tones the
// tests write, never from the layer.

#include <soundlib.h>

#include "platform/testing/sound.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace pt = plat::testing;

constexpr int kRate = 44100;
constexpr double kTone = 441.0; // a whole number of periods in every 10 ms
constexpr float kSilence = 1e-3f;

// OpenAL Soft reads its settings once a process: every test writes the same file.
const std::string& WaveFile()
{
    static const std::string path = (std::filesystem::current_path() / "talveri-sound-output.wav").string();
    return path;
}

// A sound file image written by libsndfile: frames of the tone with the amplitude of each
// channel (amplitude(frame, channel)).
std::string ToneFile(int format, int channels, int frames, const std::function<double(int, int)>& amplitude)
{
    struct Sink
    {
        std::string bytes;
        sf_count_t at = 0;
    } sink;
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) { return static_cast<sf_count_t>(static_cast<Sink*>(user)->bytes.size()); };
    io.seek = [](sf_count_t offset, int whence, void* user) {
        Sink& s = *static_cast<Sink*>(user);
        s.at = whence == SEEK_SET   ? offset
               : whence == SEEK_CUR ? s.at + offset
                                    : static_cast<sf_count_t>(s.bytes.size()) + offset;
        return s.at;
    };
    io.read = [](void* out, sf_count_t count, void* user) {
        Sink& s = *static_cast<Sink*>(user);
        const sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, sf_count_t(s.bytes.size()) - s.at));
        std::memcpy(out, s.bytes.data() + s.at, static_cast<size_t>(n));
        s.at += n;
        return n;
    };
    io.write = [](const void* in, sf_count_t count, void* user) {
        Sink& s = *static_cast<Sink*>(user);
        if (s.bytes.size() < static_cast<size_t>(s.at + count))
            s.bytes.resize(static_cast<size_t>(s.at + count));
        std::memcpy(s.bytes.data() + s.at, in, static_cast<size_t>(count));
        s.at += count;
        return count;
    };
    io.tell = [](void* user) { return static_cast<Sink*>(user)->at; };
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (!file)
        return {};
    std::vector<double> samples(static_cast<size_t>(frames) * channels);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(f * channels + c)] = amplitude(f, c) * std::sin(2.0 * M_PI * kTone * f / kRate);
    sf_writef_double(file, samples.data(), frames);
    sf_close(file);
    return sink.bytes;
}

std::string Tone(int channels, int milliseconds, double left, double right = 0.0,
                 int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16)
{
    return ToneFile(format, channels, kRate * milliseconds / 1000,
                    [&](int, int channel) { return channel == 0 ? left : right; });
}

// The stereo output as it was written.
struct Output
{
    std::vector<float> left, right;

    // The first and the last frame that is not silent (-1: none).
    int Onset() const
    {
        for (size_t i = 0; i < left.size(); ++i)
            if (std::fabs(left[i]) > kSilence || std::fabs(right[i]) > kSilence)
                return static_cast<int>(i);
        return -1;
    }
    int End() const
    {
        for (size_t i = left.size(); i-- > 0;)
            if (std::fabs(left[i]) > kSilence || std::fabs(right[i]) > kSilence)
                return static_cast<int>(i);
        return -1;
    }
    // The RMS of a channel over milliseconds [from, to) after the onset.
    double Rms(bool leftChannel, int fromMs, int toMs) const
    {
        const std::vector<float>& channel = leftChannel ? left : right;
        const size_t from = static_cast<size_t>(Onset() + kRate * fromMs / 1000);
        const size_t to = std::min(channel.size(), static_cast<size_t>(Onset() + kRate * toMs / 1000));
        double sum = 0.0;
        for (size_t i = from; i < to; ++i)
            sum += double(channel[i]) * channel[i];
        return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
    }
    double Milliseconds() const { return Onset() < 0 ? 0.0 : (End() - Onset() + 1) * 1000.0 / kRate; }
    // The RMS of each side in every 10 ms from the onset to the end: what the output does over
    // time, whatever the moment each step came (the tests' own waits are not exact).
    std::vector<std::pair<double, double>> Windows() const
    {
        std::vector<std::pair<double, double>> windows;
        for (int ms = 0; Onset() >= 0 && Onset() + kRate * (ms + 10) / 1000 <= End() + 1; ms += 10)
            windows.emplace_back(Rms(true, ms, ms + 10), Rms(false, ms, ms + 10));
        return windows;
    }
};

// The RMS of a tone of this amplitude.
double Rms(double amplitude)
{
    return amplitude / std::sqrt(2.0);
}

uint32_t Read32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

// The writer's file: RIFF/WAVE, 32-bit float (plain or extensible format), two channels.
Output ReadOutput()
{
    std::ifstream in(WaveFile(), std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Output out;
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        ADD_FAILURE() << "not a wave file: " << WaveFile();
        return out;
    }
    bool floats = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        size_t size = Read32(b, at + 4);
        if (id == "fmt ") {
            const uint16_t format = uint16_t(uint8_t(b[at + 8]) | uint8_t(b[at + 9]) << 8);
            const uint16_t channels = uint16_t(uint8_t(b[at + 10]) | uint8_t(b[at + 11]) << 8);
            const uint16_t bits = uint16_t(uint8_t(b[at + 22]) | uint8_t(b[at + 23]) << 8);
            const bool extensibleFloat = format == 0xFFFE && size >= 40 && uint8_t(b[at + 32]) == 3;
            floats = (format == 3 || extensibleFloat) && channels == 2 && bits == 32 && Read32(b, at + 12) == kRate;
            EXPECT_TRUE(floats) << "format " << format << ", " << channels << " channels, " << bits << " bits";
        } else if (id == "data") {
            // A writer stopped early leaves the size unset: the rest of the file is the data.
            if (size == 0 || size > b.size() - at - 8)
                size = b.size() - at - 8;
            if (!floats)
                return out;
            const size_t frames = size / 8;
            out.left.resize(frames);
            out.right.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                std::memcpy(&out.left[f], b.data() + at + 8 + f * 8, 4);
                std::memcpy(&out.right[f], b.data() + at + 12 + f * 8, 4);
            }
            return out;
        }
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << "no data in " << WaveFile();
    return out;
}

class SoundOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pt::ResetSound();
        setenv("TALVERI_PLATFORM_SOUND", ("wave:" + WaveFile()).c_str(), 1);
        AIL_startup();
        Open();
    }
    void TearDown() override
    {
        pt::ResetSound();
        unsetenv("TALVERI_PLATFORM_SOUND");
    }

    void Open()
    {
        driver = AIL_open_digital_driver(kRate, 16, 2, 0);
        ASSERT_NE(driver, nullptr);
    }
    // Everything written so far: the driver closes (the file is complete) and opens again.
    Output Capture()
    {
        for (HSAMPLE sample : samples)
            AIL_release_sample_handle(sample);
        samples.clear();
        AIL_close_digital_driver(driver);
        Output out = ReadOutput();
        Open();
        return out;
    }

    HSAMPLE Prepared(const std::string& name, const std::string& image)
    {
        images.push_back(image);
        HSAMPLE sample = AIL_allocate_sample_handle(driver);
        EXPECT_EQ(AIL_set_named_sample_file(sample, name.c_str(), images.back().data(), U32(image.size()), 0), 1);
        samples.push_back(sample);
        return sample;
    }
    // The level through the volume-ramp filter, as the game sets it.
    static void Level(HSAMPLE sample, float level, float milliseconds)
    {
        HPROVIDER filter = 0;
        ASSERT_EQ(AIL_find_filter("Volume Ramp Filter", &filter), 1);
        AIL_set_sample_processor(sample, 1, filter);
        AIL_sample_stage_property(sample, 1, "Ramp Time", nullptr, &milliseconds, nullptr);
        AIL_sample_stage_property(sample, 1, "Ramp To", nullptr, &level, nullptr);
    }
    static void Wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    // Until the library says the sample is done (at most 10 s), then until the writer has
    // mixed what was queued.
    static void PlayOut(const std::function<U32()>& status)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (status() == SMP_PLAYING && std::chrono::steady_clock::now() < until)
            Wait(5);
        EXPECT_EQ(status(), U32(SMP_DONE));
        Wait(250);
    }
    static void PlayOut(HSAMPLE sample)
    {
        PlayOut([sample] { return AIL_sample_status(sample); });
    }

    HDIGDRIVER driver = nullptr;
    std::vector<HSAMPLE> samples;
    std::vector<std::string> images;
};

TEST_F(SoundOutputTest, TwoDimensionalSamplesComeOutAtTheirLevelAndPan)
{
    struct Case
    {
        const char* what;
        int channels;
        double left, right; // the file's amplitudes
        float level;
        double outLeft, outRight; // the amplitudes written
    };
    const Case cases[] = {
        // a mono sample plays on both sides at the level
        {"mono at half level", 1, 0.5, 0.0, 0.5f, 0.25, 0.25},
        // a stereo sample keeps its balance, each side scaled by the level
        {"stereo 0.8 / 0.2 at 0.75", 2, 0.8, 0.2, 0.75f, 0.6, 0.15},
        // a sample on the left alone stays there
        {"left alone at full level", 2, 0.6, 0.0, 1.0f, 0.6, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HSAMPLE sample = Prepared("tone.wav", Tone(c.channels, 300, c.left, c.right));
        Level(sample, c.level, 0.0f);
        AIL_start_sample(sample);
        PlayOut(sample);
        const Output out = Capture();
        ASSERT_GE(out.Onset(), 0);
        EXPECT_NEAR(out.Rms(true, 20, 280), Rms(c.outLeft), 0.005);
        EXPECT_NEAR(out.Rms(false, 20, 280), Rms(c.outRight), 0.005);
        EXPECT_NEAR(out.Milliseconds(), 300.0, 5.0);
    }
}

TEST_F(SoundOutputTest, ThreeDimensionalSourcesComeOutOnTheirSide)
{
    // One source, first on the listener's left, then moved to its right while it plays.
    HSAMPLE moving = Prepared("tone.wav", Tone(1, 100, 0.5));
    AIL_set_sample_loop_count(moving, 0);
    AIL_set_sample_3D_distances(moving, 4000.0f, 1000.0f, 0);
    AIL_set_sample_3D_position(moving, -100.0f, 0.0f, 0.0f);
    AIL_start_sample(moving);
    Wait(400);
    AIL_set_sample_3D_position(moving, 100.0f, 0.0f, 0.0f);
    Wait(400);
    AIL_end_sample(moving);
    Wait(250);
    Output out = Capture();
    // Left alone, then right alone (a window or two of the move between), each for most of its 400 ms.
    int left = 0, right = 0, other = 0;
    for (const auto& window : out.Windows()) {
        const bool leftAlone = std::fabs(window.first - Rms(0.5)) < 0.01 && window.second < 0.005;
        const bool rightAlone = std::fabs(window.second - Rms(0.5)) < 0.01 && window.first < 0.005;
        if (leftAlone && right == 0)
            ++left;
        else if (rightAlone)
            ++right;
        else
            ++other; // a window of the move, or the left again after the right
    }
    EXPECT_GE(left, 30);
    EXPECT_GE(right, 30);
    EXPECT_LE(other, 3);

    struct Case
    {
        const char* what;
        float faceZ;        // the listener faces +z or -z (up +y)
        float x, z;         // the source
        double left, right; // the amplitudes written
    };
    const Case cases[] = {
        // facing +z, +x is on the right
        {"right of a listener facing +z", 1.0f, 100.0f, 0.0f, 0.0, 0.5},
        // turned round, the same place is on the left
        {"the same place facing -z", -1.0f, 100.0f, 0.0f, 0.5, 0.0},
        // twice the least distance: half the level (1000 / 2000)
        {"at twice the least distance", 1.0f, -2000.0f, 0.0f, 0.25, 0.0},
        // beyond the greatest distance the level stays that of the greatest (1000 / 4000)
        {"beyond the greatest distance", 1.0f, -8000.0f, 0.0f, 0.125, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIL_set_listener_3D_orientation(driver, 0.0f, 0.0f, c.faceZ, 0.0f, 1.0f, 0.0f);
        HSAMPLE sample = Prepared("tone.wav", Tone(1, 300, 0.5));
        AIL_set_sample_3D_distances(sample, 4000.0f, 1000.0f, 0);
        AIL_set_sample_3D_position(sample, c.x, 0.0f, c.z);
        AIL_start_sample(sample);
        PlayOut(sample);
        out = Capture();
        ASSERT_GE(out.Onset(), 0);
        EXPECT_NEAR(out.Rms(true, 20, 280), Rms(c.left), 0.005);
        EXPECT_NEAR(out.Rms(false, 20, 280), Rms(c.right), 0.005);
    }
}

TEST_F(SoundOutputTest, LoopsPlayTheirBlockAsOftenAsAsked)
{
    // 50 ms at 0.6, then 50 ms at 0.3 (the loop block: bytes 4410 to 8820 of 16-bit mono).
    const int half = kRate / 20;
    const std::string image = ToneFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 2 * half,
                                       [=](int frame, int) { return frame < half ? 0.6 : 0.3; });
    HSAMPLE counted = Prepared("steps.wav", image);
    AIL_set_sample_loop_block(counted, half * 2, half * 4);
    AIL_set_sample_loop_count(counted, 3);
    AIL_start_sample(counted);
    PlayOut(counted);
    Output out = Capture();
    // the first half once, the block three times: 200 ms
    EXPECT_NEAR(out.Milliseconds(), 200.0, 5.0);
    EXPECT_NEAR(out.Rms(true, 5, 45), Rms(0.6), 0.01);
    EXPECT_NEAR(out.Rms(true, 55, 195), Rms(0.3), 0.01);

    // endless: the whole 100 ms again and again until ended
    HSAMPLE endless = Prepared("tone.wav", Tone(1, 100, 0.5));
    AIL_set_sample_loop_count(endless, 0);
    AIL_start_sample(endless);
    Wait(600);
    EXPECT_EQ(AIL_sample_status(endless), U32(SMP_PLAYING));
    AIL_end_sample(endless);
    Wait(250);
    out = Capture();
    EXPECT_GT(out.Milliseconds(), 450.0);
    EXPECT_LT(out.Milliseconds(), 3000.0);
    EXPECT_NEAR(out.Rms(true, 10, 400), Rms(0.5), 0.01);
}

TEST_F(SoundOutputTest, FadesFollowTheVolumeRamp)
{
    // From full level down to nothing in 400 ms: three quarters, a half, a quarter, silence.
    HSAMPLE sample = Prepared("tone.wav", Tone(1, 800, 0.8));
    AIL_start_sample(sample);
    Level(sample, 0.0f, 400.0f);
    PlayOut(sample);
    const Output out = Capture();
    ASSERT_GE(out.Onset(), 0);
    const double full = Rms(0.8);
    // The ramp starts with the sample, up to one mixing period (about 25 ms) before it sounds, and
    // is followed in steps of a few milliseconds.
    EXPECT_NEAR(out.Rms(true, 90, 110) / full, 0.75, 0.12);
    EXPECT_NEAR(out.Rms(true, 190, 210) / full, 0.5, 0.12);
    EXPECT_NEAR(out.Rms(true, 290, 310) / full, 0.25, 0.12);
    EXPECT_LT(out.Rms(true, 450, 790), 0.005);
    EXPECT_NEAR(out.Rms(true, 90, 110), out.Rms(false, 90, 110), 1e-4);
}

TEST_F(SoundOutputTest, EveryFormatDecodesAndStreamsPlay)
{
    struct Case
    {
        const char* what;
        const char* name;
        int format;
        double tolerance; // of the RMS: lossy formats differ a little
    };
    const Case cases[] = {
        {"16-bit PCM", "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.003},
        {"8-bit PCM", "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 0.005},
        {"32-bit float", "a.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0.003},
        {"IMA ADPCM", "a.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 0.02},
        {"Microsoft ADPCM", "a.wav", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 0.02},
        {"Ogg Vorbis", "a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.02},
    };
    talveri::test::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string image = Tone(1, 300, 0.5, 0.0, c.format);
        HSAMPLE sample = Prepared(c.name, image);
        AIL_start_sample(sample);
        PlayOut(sample);
        Output out = Capture();
        EXPECT_NEAR(out.Rms(true, 20, 280), Rms(0.5), c.tolerance);
        EXPECT_NEAR(out.Rms(false, 20, 280), Rms(0.5), c.tolerance);
        // ADPCM rounds the length up to whole blocks
        EXPECT_NEAR(out.Milliseconds(), 300.0, 25.0);

        // the same file as a stream from the disk
        folder.Write(c.name, image);
        HSTREAM stream = AIL_open_stream(driver, (folder / c.name).c_str(), 0);
        ASSERT_NE(stream, nullptr);
        AIL_start_stream(stream);
        PlayOut([stream] { return U32(AIL_stream_status(stream)); });
        AIL_close_stream(stream);
        out = Capture();
        EXPECT_NEAR(out.Rms(true, 20, 280), Rms(0.5), c.tolerance);
        EXPECT_NEAR(out.Milliseconds(), 300.0, 25.0);
    }
    // an Ogg Vorbis file's length is that of its 16-bit frames: 300 ms of mono at 44.1 kHz
    HSAMPLE ogg = Prepared("a.ogg", Tone(1, 300, 0.5, 0.0, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    EXPECT_EQ(pt::SoundSample(ogg).dataSize, 2 * kRate * 300 / 1000);
}

TEST_F(SoundOutputTest, DamagedFilesPlayWhatCanBeDecodedAndNothingElse)
{
    const std::string wav = Tone(1, 300, 0.5);
    const std::string ogg = Tone(1, 300, 0.5, 0.0, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    std::string noisyData = wav;
    noisyData.replace(44, 100, std::string(100, '\x7f'));
    struct Case
    {
        const char* what;
        const char* name;
        std::string image;
        S32 accepted;       // AIL_set_named_sample_file's answer
        double mostSeconds; // of sound in the output
    };
    const Case cases[] = {
        // a WAV cut inside its data: the header names more data than there is, it is refused
        {"WAV cut short", "a.wav", wav.substr(0, wav.size() / 2), 0, 0.0},
        // an Ogg Vorbis file cut in half: its length is not known, it is silent
        {"Ogg Vorbis cut short", "a.ogg", ogg.substr(0, ogg.size() / 2), 1, 0.0},
        // only the Ogg pages' marker: of unknown length and silent
        {"Ogg marker alone", "a.ogg", "OggS", 1, 0.0},
        // a WAV of a format tag libsndfile does not know: accepted by its header, silent
        {"WAV of an unknown format", "a.wav",
         [&] {
             std::string image = wav;
             image[20] = '\x34';
             image[21] = '\x12';
             return image;
         }(),
         1, 0.0},
        // an MP3 file (its ID3 header): not a type that plays
        {"MP3", "a.mp3", std::string("ID3\x04\0\0\0\0\0\0", 10) + std::string(400, '\xff'), 1, 0.0},
        // loud bytes inside the data are played as they are
        {"WAV with odd data", "a.wav", noisyData, 1, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        images.push_back(c.image);
        HSAMPLE sample = AIL_allocate_sample_handle(driver);
        samples.push_back(sample);
        ASSERT_EQ(AIL_set_named_sample_file(sample, c.name, images.back().data(), U32(c.image.size()), 0), c.accepted);
        if (!c.accepted)
            continue;
        AIL_start_sample(sample);
        PlayOut(sample);
        const Output out = Capture();
        EXPECT_LE(out.Milliseconds(), c.mostSeconds * 1000.0 + 5.0);
    }
}

TEST_F(SoundOutputTest, PausedStreamsAreSilentUntilResumed)
{
    talveri::test::ScratchFolder folder;
    folder.Write("music.wav", Tone(2, 400, 0.4, 0.4));
    HSTREAM stream = AIL_open_stream(driver, (folder / "music.wav").c_str(), 0);
    ASSERT_NE(stream, nullptr);
    AIL_start_stream(stream);
    Wait(200);
    AIL_pause_stream(stream, 1);
    Wait(300);
    AIL_pause_stream(stream, 0);
    PlayOut([stream] { return U32(AIL_stream_status(stream)); });
    AIL_pause_stream(stream, 1);
    AIL_close_stream(stream);
    const Output out = Capture();
    // 400 ms of sound in all, around a silence of most of the 300 ms pause
    int sounding = 0, silent = 0, longestSilence = 0;
    for (const auto& window : out.Windows()) {
        if (window.first > Rms(0.4) - 0.01) {
            ++sounding;
            silent = 0;
        } else if (window.first < 0.005) {
            longestSilence = std::max(longestSilence, ++silent);
        }
    }
    EXPECT_GE(sounding, 36);
    EXPECT_LE(sounding, 40);
    EXPECT_GE(longestSilence, 20);
}

TEST(SoundOutputSettingTest, WithoutAnOutputTheLibraryWorksAsBeforeAndSaysSoOnce)
{
    struct Case
    {
        const char* setting;
        const char* line; // the one line on stderr
    };
    const std::string other = "wave:" + (std::filesystem::current_path() / "other.wav").string();
    const Case cases[] = {
        // switched off
        {"off", "Sound: sound is off (TALVERI_PLATFORM_SOUND=off)\n"},
        // a setting that is none of the three
        {"loud", "Sound: TALVERI_PLATFORM_SOUND=\"loud\" is not off, device or wave:FILE; sound is off\n"},
        {"wave:", "Sound: TALVERI_PLATFORM_SOUND=\"wave:\" is not off, device or wave:FILE; sound is off\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        pt::ResetSound();
        std::filesystem::remove(WaveFile());
        setenv("TALVERI_PLATFORM_SOUND", c.setting, 1);
        AIL_startup();
        ::testing::internal::CaptureStderr();
        HDIGDRIVER driver = AIL_open_digital_driver(kRate, 16, 2, 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
        ASSERT_NE(driver, nullptr);
        const std::string image = Tone(1, 50, 0.5);
        HSAMPLE sample = AIL_allocate_sample_handle(driver);
        ASSERT_EQ(AIL_set_named_sample_file(sample, "tone.wav", image.data(), U32(image.size()), 0), 1);
        AIL_start_sample(sample);
        EXPECT_EQ(AIL_sample_status(sample), U32(SMP_PLAYING));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(AIL_sample_status(sample), U32(SMP_DONE));
        AIL_release_sample_handle(sample);
        AIL_close_digital_driver(driver);
        AIL_shutdown();
        EXPECT_FALSE(std::filesystem::exists(WaveFile()));
        EXPECT_TRUE(pt::SoundLeaks().empty());
    }

    // Once the process wrote one wave file, another cannot be chosen: nothing plays.
    pt::ResetSound();
    setenv("TALVERI_PLATFORM_SOUND", ("wave:" + WaveFile()).c_str(), 1);
    AIL_startup();
    AIL_close_digital_driver(AIL_open_digital_driver(kRate, 16, 2, 0));
    setenv("TALVERI_PLATFORM_SOUND", other.c_str(), 1);
    ::testing::internal::CaptureStderr();
    HDIGDRIVER driver = AIL_open_digital_driver(kRate, 16, 2, 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("it cannot change to the wave file " + other.substr(5) + ": sound is off"), std::string::npos)
        << said;
    EXPECT_NE(driver, nullptr);
    EXPECT_FALSE(std::filesystem::exists(other.substr(5)));
    pt::ResetSound();
    unsetenv("TALVERI_PLATFORM_SOUND");
}

} // namespace
