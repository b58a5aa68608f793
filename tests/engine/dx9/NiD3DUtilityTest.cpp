// The renderer library's helpers: path pieces, bounded copies, the growable text buffer and
// the length-prefixed stream reads with their capacity rules.

#include "engine/dx9/NiD3DUtility.h"
#include "engine/system/NiMemStream.h"
#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace talveri::test {
namespace {

// Checks the helpers at the edge of their capacities, where a terminator just fits or just does
// not. The first test runs path and copy calls on stack arrays, then carries one heap buffer and
// its capacity through successive assignments, so the order of those calls matters. The second
// writes a string and a block into one memory stream, keeps the bytes and reads them back through
// new streams, first into caller arrays and then into allocated memory that it frees.
TEST(NiD3DUtilityTest, PathPiecesAndCopies)
{
    char acOut[64];
    ASSERT_TRUE(NiGetPathDirectory("C:\\data\\dx9\\skin.nsb", acOut, sizeof(acOut)));
    EXPECT_STREQ(acOut, "C:\\data\\dx9\\");
    // The directory is 12 characters long, so 12 bytes leave no room for the terminator.
    EXPECT_FALSE(NiGetPathDirectory("C:\\data\\dx9\\skin.nsb", acOut, 12));
    ASSERT_TRUE(NiGetPathBaseName("C:\\data\\dx9\\skin.nsb", acOut, sizeof(acOut)));
    EXPECT_STREQ(acOut, "skin");
    EXPECT_FALSE(NiGetPathBaseName("C:\\data\\dx9\\skin.nsb", acOut, 4));
    ASSERT_TRUE(NiGetPathExtension("C:\\data\\dx9\\skin.nsb", acOut, sizeof(acOut)));
    EXPECT_STREQ(acOut, ".nsb");
    // An extension that does not fit (5 bytes with terminator, 4 given) still returns true but
    // yields empty text, unlike the two helpers above.
    ASSERT_TRUE(NiGetPathExtension("skin.nsb", acOut, 4));
    EXPECT_STREQ(acOut, "");

    char acSmall[4];
    // The fill leaves no zero byte behind, so the terminator found below must come from the copy
    // itself.
    memset(acSmall, 'x', sizeof(acSmall));
    ASSERT_TRUE(NiSafeCopyTerminated(acSmall, "abcdef", sizeof(acSmall)));
    EXPECT_STREQ(acSmall, "abc");
    EXPECT_FALSE(NiSafeCopy(nullptr, "a", 4));

    char16_t awcWide[8];
    // The capacity counts characters, not bytes: 8 here, although the array takes 16 bytes.
    ASSERT_TRUE(NiToWide(awcWide, "Skin", 8));
    EXPECT_EQ(std::u16string(awcWide), u"Skin");
    ASSERT_TRUE(NiToNarrow(acOut, awcWide, sizeof(acOut)));
    EXPECT_STREQ(acOut, "Skin");

    // The buffer is kept only while its capacity exceeds the text and its terminator.
    char* pcBuffer = nullptr;
    unsigned int uiCapacity = NiStrAssignBuffer(pcBuffer, 0, "abcdefgh");
    EXPECT_EQ(uiCapacity, 9u);
    char* pcFirst = pcBuffer;
    EXPECT_EQ(NiStrAssignBuffer(pcBuffer, uiCapacity, "abcdefg"), 9u); // length capacity - 2
    EXPECT_EQ(pcBuffer, pcFirst);
    EXPECT_EQ(NiStrAssignBuffer(pcBuffer, uiCapacity, "abcdefgh"), 9u); // length capacity - 1
    EXPECT_STREQ(pcBuffer, "abcdefgh");
    // Empty text gives the buffer up, so nothing is left to free at the end.
    EXPECT_EQ(NiStrAssignBuffer(pcBuffer, uiCapacity, ""), 0u);
    EXPECT_EQ(pcBuffer, nullptr);
}

TEST(NiD3DUtilityTest, LengthPrefixedReads)
{
    NiMemStream kOut;
    ASSERT_TRUE(NiStreamWriteString(kOut, "shader"));
    const unsigned char aucBlock[3] = {1, 2, 3};
    ASSERT_TRUE(NiStreamWriteBlock(kOut, aucBlock, sizeof(aucBlock)));
    // The size is passed because the length prefix contains zero bytes, which would end a plain C
    // string copy.
    const std::string kBytes(kOut.GetBuffer(), kOut.GetSize());
    // The stored form: u32 length, then the characters without terminator.
    EXPECT_EQ(kBytes.substr(0, 10), std::string("\x06\0\0\0shader", 10));

    struct Case
    {
        const char* pcName;
        unsigned int uiCapacity;
        bool bResult;
        // The capacity goes in and out: a refused read replaces it with the size needed, so the
        // caller can allocate and try again.
        unsigned int uiCapacityAfter;
    };
    const Case akStringCases[] = {
        {"length + 1 fits", 7, true, 7},
        {"one byte less reports the need", 6, false, 7},
    };
    for (const Case& c : akStringCases) {
        SCOPED_TRACE(c.pcName);
        NiMemStream kIn(kBytes.data(), static_cast<unsigned int>(kBytes.size()));
        char acText[16] = {};
        unsigned int uiCapacity = c.uiCapacity;
        EXPECT_EQ(NiStreamReadString(kIn, acText, uiCapacity), c.bResult);
        EXPECT_EQ(uiCapacity, c.uiCapacityAfter);
        if (c.bResult) {
            EXPECT_STREQ(acText, "shader");
        }
    }
    const Case akBlockCases[] = {
        {"smaller than the capacity", 8, true, 8},
        {"larger than the capacity", 2, false, 3},
    };
    for (const Case& c : akBlockCases) {
        SCOPED_TRACE(c.pcName);
        // The string record takes 4 + 6 bytes, so the block record starts at offset 10.
        NiMemStream kIn(kBytes.data() + 10, static_cast<unsigned int>(kBytes.size() - 10));
        unsigned char aucBuffer[8];
        memset(aucBuffer, 0xEE, sizeof(aucBuffer));
        unsigned int uiCapacity = c.uiCapacity;
        EXPECT_EQ(NiStreamReadBlockInto(kIn, aucBuffer, uiCapacity), c.bResult);
        EXPECT_EQ(uiCapacity, c.uiCapacityAfter);
        // Only the stored bytes are read; the rest of the buffer is untouched.
        const unsigned char aucExpected[4] = {1, 2, 3, 0xEE};
        if (c.bResult) {
            EXPECT_EQ(0, memcmp(aucBuffer, aucExpected, 4));
        } else {
            EXPECT_EQ(aucBuffer[0], 0xEE);
        }
    }

    // One stream serves both reads, so they must follow the order of writing.
    NiMemStream kIn(kBytes.data(), static_cast<unsigned int>(kBytes.size()));
    char* pcText = nullptr;
    unsigned int uiCapacity = 0;
    ASSERT_TRUE(NiStreamReadNewString(kIn, pcText, uiCapacity));
    EXPECT_STREQ(pcText, "shader");
    EXPECT_EQ(uiCapacity, 7u);
    NiFreeBytes(pcText);
    void* pvBlock = nullptr;
    unsigned int uiSize = 0;
    ASSERT_TRUE(NiStreamReadNewBlock(kIn, pvBlock, uiSize));
    EXPECT_EQ(uiSize, 3u);
    EXPECT_EQ(0, memcmp(pvBlock, aucBlock, 3));
    NiFreeBytes(pvBlock);

    // A length past the end of the stream is not believed.
    const std::string kLying("\xFF\xFF\xFF\x7F" "ab", 6);
    // The prefix claims 0x7FFFFFFF bytes and two follow. The literal is split because a and b are
    // hex digits and would join the \x7F escape.
    NiMemStream kShort(kLying.data(), 6);
    EXPECT_FALSE(NiStreamReadNewBlock(kShort, pvBlock, uiSize));
    EXPECT_EQ(pvBlock, nullptr);
}

} // namespace
} // namespace talveri::test
