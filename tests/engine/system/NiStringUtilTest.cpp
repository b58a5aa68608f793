/*
 * Checks the bounded string helpers FormatToBuffer, CopyStringToBuffer and NiStrAppend at the
 * edges of the size they are given. Each test walks a table of cases and hands the helper a size
 * that is usually smaller than the real 16-byte buffer. It then compares the result, the text left
 * behind, and the fill bytes past that size. A size of 0 is tried apart from the tables, on a
 * buffer that must report failure.
 */
#include "engine/system/NiStringUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace nistringutil_test {

// A 16-byte buffer filled with '#': a helper given a smaller size must leave the bytes past
// that size alone.
struct Guarded
{
    char m_acBytes[16];
    Guarded() { std::memset(m_acBytes, '#', sizeof(m_acBytes)); }
    // The start text and its terminator must fit in 16 bytes. Only those bytes replace the fill:
    // "old" takes bytes 0 to 3 and '#' stays from byte 4 on.
    explicit Guarded(const char* pcStart) : Guarded() { std::memcpy(m_acBytes, pcStart, std::strlen(pcStart) + 1); }
    // The length search is bounded, so a buffer with no terminator reads as 16 characters instead
    // of running past the array.
    std::string Text() const { return std::string(m_acBytes, strnlen(m_acBytes, sizeof(m_acBytes))); }
    // With stFrom 0 this asks that the whole buffer still be fill, which can hold only when no
    // start text was put in.
    bool UntouchedFrom(size_t stFrom) const
    {
        for (size_t i = stFrom; i < sizeof(m_acBytes); ++i) {
            if (m_acBytes[i] != '#')
                return false;
        }
        return true;
    }
};

TEST(NiStringUtilTest, FormatToBufferCutsAndTerminates)
{
    struct Case
    {
        size_t stSize;
        const char* pcArgument;
        int iResult;
        const char* pcText;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {8, "abc", 5, "<abc>", "fits with room to spare"},
        {6, "abc", 5, "<abc>", "fits exactly: length size - 1"},
        {5, "abc", -1, "<abc", "one character too long: cut to size - 1"},
        {2, "abc", -1, "<", "cut to a single character"},
        {1, "abc", -1, "", "room only for the terminator"},
        {1, nullptr, 0, "", "an empty result fits in one byte"},
    };
    for (const Case& kCase : akCases) {
        Guarded kBuffer;
        // The format "<%s>" yields at least two characters, so the null argument selects a plain
        // "%s" with an empty string to get a result of length 0.
        int iResult = kCase.pcArgument ? FormatToBuffer(kBuffer.m_acBytes, kCase.stSize, "<%s>", kCase.pcArgument)
                                       : FormatToBuffer(kBuffer.m_acBytes, kCase.stSize, "%s", "");
        EXPECT_EQ(iResult, kCase.iResult) << kCase.pcWhat;
        EXPECT_EQ(kBuffer.Text(), kCase.pcText) << kCase.pcWhat;
        EXPECT_TRUE(kBuffer.UntouchedFrom(kCase.stSize)) << kCase.pcWhat;
    }

    // No room at all: nothing is written.
    Guarded kNone;
    EXPECT_EQ(FormatToBuffer(kNone.m_acBytes, 0, "%d", 1), -1);
    EXPECT_TRUE(kNone.UntouchedFrom(0));
    EXPECT_EQ(FormatToBuffer(nullptr, 4, "%d", 1), -1);

    // printf rules for the arguments.
    char acText[32];
    // The count leaves out the terminator: 3 + 1 + 3 + 1 + 4 + 1 + 2 = 15.
    EXPECT_EQ(FormatToBuffer(acText, sizeof(acText), "%03d|%-3s|%.2f|%x", 7, "a", 2.5, 255u), 15);
    EXPECT_STREQ(acText, "007|a  |2.50|ff");
}

TEST(NiStringUtilTest, CopyStringToBufferInBothArgumentOrders)
{
    struct Case
    {
        const char* pcStart;
        size_t stSize;
        const char* pcSource;
        bool bFits;
        const char* pcText;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {"", 8, "path", true, "path", "fits with room to spare"},
        {"", 5, "path", true, "path", "fits exactly: length size - 1"},
        {"", 4, "path", false, "pat", "cut to size - 1 and terminated"},
        {"", 1, "path", false, "", "room only for the terminator"},
        {"old", 8, nullptr, true, "", "no text copies as the empty text"},
        {"old", 8, "", true, "", "the empty text empties the buffer"},
    };
    for (const Case& kCase : akCases) {
        Guarded kSizeFirst(kCase.pcStart);
        EXPECT_EQ(CopyStringToBuffer(kSizeFirst.m_acBytes, kCase.stSize, kCase.pcSource), kCase.bFits) << kCase.pcWhat;
        EXPECT_EQ(kSizeFirst.Text(), kCase.pcText) << kCase.pcWhat;
        // The start text has itself overwritten some fill, so the check begins past both it and
        // the given size.
        EXPECT_TRUE(kSizeFirst.UntouchedFrom(std::max(kCase.stSize, std::strlen(kCase.pcStart) + 1))) << kCase.pcWhat;

        Guarded kSizeLast(kCase.pcStart);
        EXPECT_EQ(CopyStringToBuffer(kSizeLast.m_acBytes, kCase.pcSource, kCase.stSize), kCase.bFits) << kCase.pcWhat;
        // Comparing all 16 bytes holds the two overloads to the same result behind the terminator
        // too, not just to the same text.
        EXPECT_EQ(std::memcmp(kSizeLast.m_acBytes, kSizeFirst.m_acBytes, 16), 0) << kCase.pcWhat;
    }

    Guarded kNone;
    EXPECT_FALSE(CopyStringToBuffer(kNone.m_acBytes, 0, "text"));
    EXPECT_TRUE(kNone.UntouchedFrom(0));
    EXPECT_FALSE(CopyStringToBuffer(nullptr, 4, "text"));
}

TEST(NiStringUtilTest, NiStrAppendStaysWithinTheBuffer)
{
    struct Case
    {
        const char* pcStart;
        size_t stSize;
        const char* pcSource;
        bool bFits;
        const char* pcText;
        const char* pcWhat;
    };
    // The size counts the whole buffer, not the room left. The start text is four characters in
    // memory, so with "file" it needs 8 + 1 = 9 bytes. Size 8 keeps seven characters, and size 5
    // is already full.
    const Case akCases[] = {
        {"dir\\", 16, "file", true, "dir\\file", "fits"},
        {"dir\\", 9, "file", true, "dir\\file", "fits exactly"},
        {"dir\\", 8, "file", false, "dir\\fil", "cut to size - 1 in all"},
        {"dir\\", 5, "file", false, "dir\\", "a full buffer takes nothing"},
        {"", 4, "file", false, "fil", "an empty buffer is a copy"},
        {"dir", 8, nullptr, true, "dir", "no text appends nothing"},
    };
    for (const Case& kCase : akCases) {
        Guarded kBuffer(kCase.pcStart);
        EXPECT_EQ(NiStrAppend(kBuffer.m_acBytes, kCase.stSize, kCase.pcSource), kCase.bFits) << kCase.pcWhat;
        EXPECT_EQ(kBuffer.Text(), kCase.pcText) << kCase.pcWhat;
        EXPECT_TRUE(kBuffer.UntouchedFrom(kCase.stSize)) << kCase.pcWhat;
    }

    // A buffer without a terminator within its size is cut to size - 1 and the append fails.
    Guarded kUnterminated;
    // Bytes 0 to 5 are all '#', so the end of the text can't be found within size 6. Byte 5
    // becomes the terminator and five '#' remain.
    EXPECT_FALSE(NiStrAppend(kUnterminated.m_acBytes, 6, "x"));
    EXPECT_EQ(kUnterminated.Text(), "#####");
    EXPECT_TRUE(kUnterminated.UntouchedFrom(6));
    EXPECT_FALSE(NiStrAppend(kUnterminated.m_acBytes, 0, "x"));
}

} // namespace nistringutil_test
