/*
 * Checks that an element count read from a packet never exceeds what the bytes behind it could
 * hold. Each table row is packed as one count field plus filler, then read back with the row's
 * type and element size. Negative, unreadable and non-count fields must come back as 0.
 */
#include "client/net/packet/KvUnPacker.h"

#include "client/net/packet/KvPacker.h"

#include <gtest/gtest.h>

#include <string>

namespace kvunpackercount_test {

TEST(KvUnPackerCountTest, CountsAreCappedByWhatThePacketCanStillHold)
{
    struct Case
    {
        const char* m_pcWhat;
        KvFieldType m_eType;
        // 64 bits wide, so that -2 and 0xFFFFFFFF fit the same column; the switch below narrows it
        // to the field's own type.
        int64_t m_llCount;
        int m_iTrailingBytes;
        int m_iElementSize;
        int m_iExpected;
    };
    // The cap is the whole elements left: 10 bytes at size 4 give 2, and 10 at size 3 give 3. Size
    // 0 is taken as 1, so 6 bytes cap a count of 50 at 6.
    const Case akCases[] = {
        {"a count that fits is kept", KvTypeInt, 3, 12, 4, 3},
        {"zero is empty", KvTypeInt, 0, 12, 4, 0},
        {"a negative count is empty", KvTypeInt, -2, 12, 4, 0},
        {"Int 0x7FFFFFFF with nothing behind it is empty", KvTypeInt, 0x7FFFFFFF, 0, 4, 0},
        {"UInt 0xFFFFFFFF with nothing behind it is empty", KvTypeUInt, 0xFFFFFFFF, 0, 4, 0},
        {"UInt 0xFFFFFFFF is capped at the elements left", KvTypeUInt, 0xFFFFFFFF, 10, 4, 2},
        {"Char -1 is empty", KvTypeChar, -1, 8, 1, 0},
        {"UChar 255 is capped", KvTypeUChar, 255, 8, 1, 8},
        {"Short 0x7FFF is capped by an element size of 3", KvTypeShort, 0x7FFF, 10, 3, 3},
        {"a UShort count that fits is kept", KvTypeUShort, 2, 10, 5, 2},
        {"an element size below 1 counts as 1", KvTypeInt, 50, 6, 0, 6},
        {"a type that is no count gives 0", KvTypeFloat, 1, 8, 1, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        KvPacker kPacker;
        kPacker.Init(7, "");
        switch (kCase.m_eType) {
        case KvTypeChar:
            kPacker.AddChar(static_cast<int8_t>(kCase.m_llCount));
            break;
        case KvTypeUChar:
            kPacker.AddUChar(static_cast<uint8_t>(kCase.m_llCount));
            break;
        case KvTypeShort:
            kPacker.AddShort(static_cast<int16_t>(kCase.m_llCount));
            break;
        case KvTypeUShort:
            kPacker.AddUShort(static_cast<uint16_t>(kCase.m_llCount));
            break;
        case KvTypeUInt:
            kPacker.AddUInt(static_cast<uint32_t>(kCase.m_llCount));
            break;
        // The Float row lands here too: a readable four-byte value is present, so its 0 comes from
        // the type and not from a short packet.
        default:
            kPacker.AddInt(static_cast<int32_t>(kCase.m_llCount));
            break;
        }
        for (int i = 0; i < kCase.m_iTrailingBytes; ++i)
            kPacker.AddUChar(0);
        KvUnPacker kPacket;
        ASSERT_TRUE(kPacket.CheckHeader(kPacker.GetBuffer(), kPacker.GetSize()));
        EXPECT_EQ(kCase.m_iExpected, kPacket.ReadCount(kCase.m_eType, kCase.m_iElementSize));
    }
    // A count that cannot be read at all is empty.
    KvPacker kEmpty;
    // With no field added, there are no bytes for the UInt count itself.
    kEmpty.Init(7, "");
    KvUnPacker kPacket;
    ASSERT_TRUE(kPacket.CheckHeader(kEmpty.GetBuffer(), kEmpty.GetSize()));
    EXPECT_EQ(0, kPacket.ReadCount(KvTypeUInt, 1));
}

} // namespace kvunpackercount_test
