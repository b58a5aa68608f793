#include "platform/sound/WaveHeader.h"

#include "platform/testing/sound.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::sound::ReadWaveHeader;

std::string Le32(uint32_t v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// A format chunk of 16 bytes: PCM, 2 channels, 22050 Hz, 88200 bytes a second, 4-byte blocks.
const std::string kFormat = std::string("fmt ") + Le32(16) + std::string("\x01\x00\x02\x00", 4) + Le32(22050) +
                            Le32(88200) + std::string("\x04\x00\x10\x00", 4);

std::string Riff(const std::string& chunks)
{
    return "RIFF" + Le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

std::string Chunk(const char* id, const std::string& body)
{
    return std::string(id, 4) + Le32(uint32_t(body.size())) + body;
}

TEST(WaveHeaderTest, ReadsTheFormatAndFindsTheData)
{
    struct Case
    {
        const char* what;
        std::string image;
        bool ok;
        uint32_t dataOffset, dataSize;
    };
    const Case cases[] = {
        // the writer's own image: data right after a 16-byte format chunk
        {"plain", plat::testing::SoundWaveImage(100, 88200), true, 44, 100},
        // an odd chunk before the data is padded to an even size
        {"padded list", Riff(kFormat + Chunk("LIST", "abc") + std::string(1, '\0') + Chunk("data", "xy")), true, 56, 2},
        // a data chunk of size 0 is sound of no length
        {"empty data", Riff(kFormat + Chunk("data", "")), true, 44, 0},
        // the data chunk claims more bytes than the image has
        {"truncated data", Riff(kFormat) + "data" + Le32(10) + "abc", false, 0, 0},
        // a format chunk shorter than 16 bytes
        {"short format", Riff(Chunk("fmt ", std::string(14, '\x01')) + Chunk("data", "ab")), false, 0, 0},
        // no format before the data
        {"data first", Riff(Chunk("data", "ab") + kFormat), false, 0, 0},
        // no data chunk at all
        {"no data", Riff(kFormat), false, 0, 0},
        // a byte rate of 0 could never be played
        {"zero rate", plat::testing::SoundWaveImage(8, 0), false, 0, 0},
        // not a RIFF file, or RIFF of another form
        {"not riff", "OggS" + std::string(40, '\0'), false, 0, 0},
        {"riff avi", "RIFF" + Le32(4) + "AVI ", false, 0, 0},
        // shorter than the RIFF header
        {"tiny", "RIFF", false, 0, 0},
        // a chunk size near 2^32 must not wrap the walk
        {"huge chunk", Riff(kFormat + "junk" + Le32(0xFFFFFFF8u) + Chunk("data", "ab")), false, 0, 0},
    };
    for (const Case& c : cases) {
        auto info = ReadWaveHeader(reinterpret_cast<const uint8_t*>(c.image.data()), c.image.size());
        ASSERT_EQ(info.has_value(), c.ok) << c.what;
        if (!c.ok)
            continue;
        EXPECT_EQ(info->dataOffset, c.dataOffset) << c.what;
        EXPECT_EQ(info->dataSize, c.dataSize) << c.what;
        EXPECT_EQ(info->byteRate, 88200u) << c.what;
        EXPECT_EQ(info->channels, 2) << c.what;
    }
}

} // namespace
