#include "engine/system/NiByteStream.h"

#include "engine/system/NiMemStream.h"
#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ByteStreamTestBytes(unsigned int uiCount)
{
    std::vector<unsigned char> kBytes(uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
        kBytes[i] = static_cast<unsigned char>(i + 1);
    return kBytes;
}

struct SwapCase
{
    const char* pcWhat;
    std::vector<unsigned int> kSizes;
    unsigned int uiBytes;
    std::vector<unsigned char> kExpected;
};

// Bytes 1..n, swapped by a component-size list.
const SwapCase g_akByteStreamSwapCases[] = {
    // One size throughout: every 4-byte component reversed.
    {"u32s", {4}, 8, {4, 3, 2, 1, 8, 7, 6, 5}},
    // 2-byte components.
    {"u16s", {2}, 6, {2, 1, 4, 3, 6, 5}},
    // Bytes are never reversed.
    {"bytes", {1}, 4, {1, 2, 3, 4}},
    // 8-byte components.
    {"u64", {8}, 8, {8, 7, 6, 5, 4, 3, 2, 1}},
    // A mixed layout repeats over the buffer: (u16, u8, u8) twice.
    {"repeating layout", {2, 1, 1}, 8, {2, 1, 3, 4, 6, 5, 7, 8}},
    // A part component at the end is left alone.
    {"trailing part", {4}, 6, {4, 3, 2, 1, 5, 6}},
    // Sizes other than 2, 4 and 8 pass unswapped but still advance.
    {"odd size", {3, 2}, 5, {1, 2, 3, 5, 4}},
    // A zero size would never advance: the rest stays as it is.
    {"zero size", {2, 0}, 6, {2, 1, 3, 4, 5, 6}},
};

TEST(NiByteStreamTest, SwapComponentsFollowsTheSizeList)
{
    for (const SwapCase& kCase : g_akByteStreamSwapCases) {
        SCOPED_TRACE(kCase.pcWhat);
        std::vector<unsigned char> kBytes = ByteStreamTestBytes(kCase.uiBytes);
        NiByteStream::SwapComponents(kBytes.data(), kCase.uiBytes, kCase.kSizes.data(),
                                     static_cast<unsigned int>(kCase.kSizes.size()));
        EXPECT_EQ(kBytes, kCase.kExpected);
    }
}

TEST(NiByteStreamTest, SwappedWritesAndReadsMatchTheSwapAndLeaveTheSourceAlone)
{
    for (const SwapCase& kCase : g_akByteStreamSwapCases) {
        SCOPED_TRACE(kCase.pcWhat);
        const std::vector<unsigned char> kSource = ByteStreamTestBytes(kCase.uiBytes);
        unsigned int uiSizes = static_cast<unsigned int>(kCase.kSizes.size());

        NiMemStream kOut;
        kOut.SetEndianSwap(true);
        ASSERT_EQ(kOut.Write(kSource.data(), kCase.uiBytes, kCase.kSizes.data(), uiSizes), kCase.uiBytes);
        EXPECT_EQ(kSource, ByteStreamTestBytes(kCase.uiBytes));
        ASSERT_EQ(kOut.GetSize(), kCase.uiBytes);
        EXPECT_EQ(0, std::memcmp(kOut.GetBuffer(), kCase.kExpected.data(), kCase.uiBytes));

        NiMemStream kIn(kSource.data(), kCase.uiBytes);
        kIn.SetEndianSwap(true);
        std::vector<unsigned char> kRead(kCase.uiBytes);
        ASSERT_EQ(kIn.Read(kRead.data(), kCase.uiBytes, kCase.kSizes.data(), uiSizes), kCase.uiBytes);
        EXPECT_EQ(kRead, kCase.kExpected);
    }

    // Without the switch nothing is swapped; switching it off again restores plain transfer.
    NiMemStream kPlain;
    uint32_t uiValue = 0x11223344;
    kPlain.SetEndianSwap(true);
    kPlain.SetEndianSwap(false);
    EXPECT_FALSE(kPlain.GetEndianSwap());
    kPlain.Write(&uiValue, 4, 4u);
    EXPECT_EQ(0, std::memcmp(kPlain.GetBuffer(), &uiValue, 4));
}

TEST(NiByteStreamTest, LargeSwappedWritesCrossTheScratchBlock)
{
    // Far more than one scratch block, in a layout whose components straddle its end.
    std::vector<unsigned char> kSource(5000);
    for (size_t i = 0; i < kSource.size(); ++i)
        kSource[i] = static_cast<unsigned char>(i * 7);
    const unsigned int auiSizes[] = {4, 2, 1, 8, 3, 2000};
    std::vector<unsigned char> kExpected = kSource;
    NiByteStream::SwapComponents(kExpected.data(), 5000, auiSizes, 6);

    NiMemStream kOut;
    kOut.SetEndianSwap(true);
    ASSERT_EQ(kOut.Write(kSource.data(), 5000, auiSizes, 6), 5000u);
    ASSERT_EQ(kOut.GetSize(), 5000u);
    EXPECT_EQ(0, std::memcmp(kOut.GetBuffer(), kExpected.data(), 5000));
}

TEST(NiByteStreamTest, ReadTextLineStopsAtLineEndOrBufferSize)
{
    struct Case
    {
        const char* pcWhat;
        std::string kInput;
        unsigned int uiBufferSize;
        std::vector<std::string> kLines;
        std::vector<unsigned int> kConsumed;
    } akCases[] = {
        // LF ends a line and is consumed but not stored; CR is dropped.
        {"lf and crlf", "ab\nc\r\nd", 16, {"ab", "c", "d", ""}, {3, 3, 1, 0}},
        // An empty line consumes its LF and stores nothing.
        {"empty line", "\n\nx", 16, {"", "", "x"}, {1, 1, 1}},
        // At most size - 1 characters are stored; the rest comes with the next read.
        {"long line", "abcdef\n", 4, {"abc", "def", "", ""}, {3, 3, 1, 0}},
        // A CR does not count against the buffer.
        {"cr inside", "a\rbcd\n", 4, {"abc", "d"}, {4, 2}},
        // The end of the stream gives 0 and an empty line.
        {"empty stream", "", 8, {""}, {0}},
        // A one-byte buffer can hold no character: nothing is consumed.
        {"one byte buffer", "abc", 1, {"", ""}, {0, 0}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiMemStream kIn(kCase.kInput.data(), static_cast<unsigned int>(kCase.kInput.size()));
        for (size_t i = 0; i < kCase.kLines.size(); ++i) {
            char acLine[32];
            std::memset(acLine, 'X', sizeof(acLine));
            EXPECT_EQ(kIn.ReadTextLine(acLine, kCase.uiBufferSize), kCase.kConsumed[i]) << "line " << i;
            EXPECT_EQ(std::string(acLine), kCase.kLines[i]) << "line " << i;
        }
    }
}

TEST(NiByteStreamTest, MemoryStreamGrowsSeeksAndHandsOverItsBytes)
{
    int64_t iBlocks = NiMemoryLiveBlocks();
    {
        NiMemStream kStream;
        std::vector<unsigned char> kBytes = ByteStreamTestBytes(200);
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(kStream.Write(kBytes.data(), 200), 200u);
        EXPECT_EQ(kStream.GetSize(), 2000u);
        EXPECT_EQ(kStream.GetPosition(), 2000u);

        // Reading back from any position; a read at the end moves nothing.
        ASSERT_TRUE(kStream.Seek(199));
        unsigned char aucTwo[2];
        ASSERT_EQ(kStream.Read(aucTwo, 2), 2u);
        EXPECT_EQ(aucTwo[0], 200);
        EXPECT_EQ(aucTwo[1], 1);
        EXPECT_FALSE(kStream.Seek(2001));
        ASSERT_TRUE(kStream.Seek(1999));
        EXPECT_EQ(kStream.Read(aucTwo, 2), 1u);
        EXPECT_EQ(kStream.Read(aucTwo, 2), 0u);

        // Writing inside overwrites without growing.
        ASSERT_TRUE(kStream.Seek(0));
        kStream.Write("zz", 2);
        EXPECT_EQ(kStream.GetSize(), 2000u);
        EXPECT_EQ(kStream.GetBuffer()[1], 'z');

        unsigned int uiSize = 0;
        char* pcBytes = kStream.DetachBuffer(uiSize);
        ASSERT_NE(pcBytes, nullptr);
        EXPECT_EQ(uiSize, 2000u);
        EXPECT_EQ(kStream.GetSize(), 0u);
        NiFreeBytes(pcBytes);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);

    // A stream over the caller's bytes reads them in place and refuses writes.
    const char acData[] = "abc";
    NiMemStream kReader(acData, 3);
    EXPECT_EQ(kReader.Write("x", 1), 0u);
    unsigned int uiSize = 1;
    EXPECT_EQ(kReader.DetachBuffer(uiSize), nullptr);
    EXPECT_EQ(uiSize, 0u);
    EXPECT_EQ(kReader.GetBuffer(), acData);
}

TEST(NiByteStreamTest, MemoryStreamThatCannotGrowTurnsBad)
{
    int64_t iBlocks = NiMemoryLiveBlocks();
    {
        NiMemStream kStream;
        EXPECT_TRUE(kStream.IsGood());
        NiMemorySetFailAfter(0);
        EXPECT_EQ(kStream.Write("abcd", 4), 0u);
        NiMemorySetFailAfter(-1);
        EXPECT_FALSE(kStream.IsGood());
        // A bad stream stays bad.
        EXPECT_EQ(kStream.Write("abcd", 4), 0u);
        EXPECT_EQ(kStream.GetSize(), 0u);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
}

TEST(NiByteStreamTest, RefusingEndianSwapIsAProcessSetting)
{
    EXPECT_FALSE(NiRefuseEndianSwap());
    NiSetRefuseEndianSwap(true);
    EXPECT_TRUE(NiRefuseEndianSwap());
    NiSetRefuseEndianSwap(false);
    EXPECT_FALSE(NiRefuseEndianSwap());
}

} // namespace
