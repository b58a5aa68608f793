#include "client/net/packet/KvPacker.h"

#include "client/net/packet/KvUnPacker.h"
#include "tests/client/net/packet/KvPacketTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kvpacker_test {

using kvpacket_test::CapturedLines;
using kvpacket_test::PacketFixture;

std::vector<unsigned char> Bytes(const KvPacker& kPacker)
{
    return std::vector<unsigned char>(kPacker.GetBuffer(), kPacker.GetBuffer() + kPacker.GetSize());
}

uint16_t HeaderSize(const KvPacker& kPacker)
{
    return static_cast<uint16_t>(kPacker.GetBuffer()[0] | kPacker.GetBuffer()[1] << 8);
}

// Fills the packet with a Variable field so that exactly iSize bytes are written.
void FillTo(KvPacker& kPacker, int iSize)
{
    static unsigned char s_aucFiller[KvPacketHeader::BUFFER_SIZE];
    int iLength = iSize - kPacker.GetSize() - 2;
    ASSERT_GE(iLength, 0);
    ASSERT_EQ(kPacker.AddVariable(s_aucFiller, static_cast<uint16_t>(iLength)), iLength);
    ASSERT_EQ(kPacker.GetSize(), iSize);
}

class KvPackerTest : public PacketFixture
{
};

TEST_F(KvPackerTest, WritesTheHeaderOfEachMode)
{
    {
        // A plain packet with no fields is its size and its id.
        KvPacker kPacker(0x1234, nullptr);
        EXPECT_EQ(Bytes(kPacker), (std::vector<unsigned char>{4, 0, 0x34, 0x12}));
        EXPECT_EQ(kPacker.GetPacketId(), 0x1234);
    }
    {
        // Typed: the mode value at bytes 2-3, the id after it.
        ASSERT_TRUE(KvSetGlobalPacketMode(KvPacketHeader::MODE_TYPED));
        KvPacker kPacker(0x0102, "ignored");
        EXPECT_EQ(Bytes(kPacker), (std::vector<unsigned char>{6, 0, 0xEE, 0xFF, 0x02, 0x01}));
    }
    {
        // Named: the name and its NUL follow the id.
        ASSERT_TRUE(KvSetGlobalPacketMode(KvPacketHeader::MODE_NAMED));
        KvPacker kPacker(7, "Hi");
        EXPECT_EQ(Bytes(kPacker), (std::vector<unsigned char>{9, 0, 0xEF, 0xFF, 7, 0, 'H', 'i', 0}));
    }
    // Only the three modes are taken.
    EXPECT_FALSE(KvSetGlobalPacketMode(5));
    EXPECT_EQ(KvGetGlobalPacketMode(), KvPacketHeader::MODE_NAMED);
}

TEST_F(KvPackerTest, WritesPlainValuesLittleEndianWithoutTags)
{
    KvPacker kPacker(1, nullptr);
    EXPECT_EQ(kPacker.AddChar(-2), 1);
    EXPECT_EQ(kPacker.AddUShort(0xA1B2), 2);
    EXPECT_EQ(kPacker.AddInt(-2), 4);
    EXPECT_EQ(kPacker.AddLongLong(0x0102030405060708LL), 8);
    EXPECT_EQ(kPacker.AddFloat(1.0f), 4);
    EXPECT_EQ(kPacker.AddString(""), 1);
    std::vector<unsigned char> kExpected = {30, 0, 1, 0, 0xFE, 0xB2, 0xA1, 0xFE, 0xFF, 0xFF, 0xFF, 8, 7,
                                            6,  5, 4, 3, 2,    1,    0,    0,    0x80, 0x3F, 1,    0, 0};
    kExpected[0] = static_cast<unsigned char>(kExpected.size());
    EXPECT_EQ(Bytes(kPacker), kExpected);
}

TEST_F(KvPackerTest, EveryFieldTypeRoundTripsInEveryMode)
{
    const int aiModes[] = {KvPacketHeader::MODE_PLAIN, KvPacketHeader::MODE_TYPED, KvPacketHeader::MODE_NAMED};
    for (int iMode : aiModes) {
        SCOPED_TRACE(iMode);
        ASSERT_TRUE(KvSetGlobalPacketMode(iMode));
        KvPacker kPacker(0x0321, "Round");
        const unsigned char aucBlob[] = {0, 1, 2, 0xFF};
        kPacker.AddChar(-128, "c");
        kPacker.AddUChar(255, "uc");
        kPacker.AddShort(-32768, "s");
        kPacker.AddUShort(65535, "us");
        kPacker.AddInt(-2147483647 - 1, "i");
        kPacker.AddUInt(0xFFFFFFFFu, "ui");
        kPacker.AddLong(-7, "l");
        kPacker.AddULong(0x80000000u, "ul");
        kPacker.AddLongLong(-0x123456789ALL, "ll");
        kPacker.AddFloat(-2.5f, "f");
        kPacker.AddDouble(1e300, "d");
        kPacker.AddVariable(aucBlob, sizeof(aucBlob), "v");
        // Named packets carry a name before every field (a null name would leave it out, and
        // the reader would take the field's first bytes for one).
        kPacker.AddString(std::string("text"), "t");
        ASSERT_EQ(HeaderSize(kPacker), kPacker.GetSize());

        KvUnPacker kReader;
        ASSERT_TRUE(kReader.CheckHeader(kPacker.GetBuffer(), kPacker.GetSize()));
        EXPECT_EQ(kReader.GetPacketId(), 0x0321);
        EXPECT_EQ(kReader.GetModeMarker(), iMode);
        EXPECT_EQ(kReader.GetPacketName(), iMode == KvPacketHeader::MODE_NAMED ? "Round" : "");
        EXPECT_EQ(kReader.GetChar(), -128);
        EXPECT_EQ(kReader.GetUChar(), 255);
        EXPECT_EQ(kReader.GetShort(), -32768);
        EXPECT_EQ(kReader.GetUShort(), 65535);
        EXPECT_EQ(kReader.GetInt(), -2147483647 - 1);
        EXPECT_EQ(kReader.GetUInt(), 0xFFFFFFFFu);
        int32_t lValue = 0;
        EXPECT_TRUE(kReader.ReadLong(lValue));
        EXPECT_EQ(lValue, -7);
        uint32_t ulValue = 0;
        EXPECT_TRUE(kReader.ReadULong(ulValue));
        EXPECT_EQ(ulValue, 0x80000000u);
        EXPECT_EQ(kReader.GetLongLong(), -0x123456789ALL);
        EXPECT_EQ(kReader.GetFloat(), -2.5f);
        EXPECT_EQ(kReader.GetDouble(), 1e300);
        unsigned char aucBack[8] = {};
        EXPECT_EQ(kReader.ReadVariable(aucBack, sizeof(aucBack)), 4);
        EXPECT_EQ(std::memcmp(aucBack, aucBlob, sizeof(aucBlob)), 0);
        char acText[16];
        EXPECT_EQ(kReader.ReadString(acText, sizeof(acText)), 5);
        EXPECT_STREQ(acText, "text");
        EXPECT_EQ(kReader.GetRemaining(), 0);
        EXPECT_EQ(kReader.GetFieldCount(), 13);
        // Every reader matched its writer's tag.
        EXPECT_TRUE(CapturedLines().empty());
    }
}

TEST_F(KvPackerTest, RefusesWhatDoesNotFitAndKeepsTheHeaderConsistent)
{
    struct LimitCase
    {
        const char* pcWhat;
        int iFillTo;
        int (*pfnAdd)(KvPacker&);
        int iResult;
        int iSizeAfter;
    };
    const LimitCase akCases[] = {
        // A UShort at 32764 reaches the largest packet exactly.
        {"ushort to the limit", 32764, [](KvPacker& k) { return k.AddUShort(1); }, 2, 32766},
        // An Int at 32763 would pass it: refused, nothing written.
        {"int over the limit", 32763, [](KvPacker& k) { return k.AddInt(1); }, -1, 32763},
        // At the limit not even one byte fits.
        {"byte at the limit", 32766, [](KvPacker& k) { return k.AddUChar(1); }, -1, 32766},
        // A Variable is refused whole: neither its length nor a part of its bytes is written.
        {"variable over the limit", 32760, [](KvPacker& k) { return k.AddVariable("abcdef", 5); }, -1, 32760},
        // A null Variable writes nothing in plain mode.
        {"null variable", 10, [](KvPacker& k) { return k.AddVariable(nullptr, 3); }, -1, 10},
        // A null String writes nothing.
        {"null string", 10, [](KvPacker& k) { return k.AddString(static_cast<const char*>(nullptr)); }, -1, 10},
        // An empty String is a Variable of one zero byte: 3 bytes on the wire.
        {"empty string", 10, [](KvPacker& k) { return k.AddString(""); }, 1, 13},
        // A text whose terminator does not fit in 16 bits is refused before anything is written.
        {"string over 16 bits", 10, [](KvPacker& k) { return k.AddString(std::string(65535, 'x')); }, -1, 10},
    };
    for (const LimitCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        KvPacker kPacker(2, nullptr);
        FillTo(kPacker, kCase.iFillTo);
        EXPECT_EQ(kCase.pfnAdd(kPacker), kCase.iResult);
        EXPECT_EQ(kPacker.GetSize(), kCase.iSizeAfter);
        EXPECT_EQ(HeaderSize(kPacker), kPacker.GetSize());
    }
}

TEST_F(KvPackerTest, TaggedModesWriteTagsAndNamesAndMayLeaveARefusedTagBehind)
{
    ASSERT_TRUE(KvSetGlobalPacketMode(KvPacketHeader::MODE_NAMED));
    KvPacker kPacker(3, "");
    EXPECT_EQ(kPacker.GetSize(), 7);
    EXPECT_EQ(kPacker.AddUChar(9, "ab"), 1);
    EXPECT_EQ(kPacker.AddUChar(8, nullptr), 1);
    std::vector<unsigned char> kBytes = Bytes(kPacker);
    EXPECT_EQ(std::vector<unsigned char>(kBytes.begin() + 7, kBytes.end()),
              (std::vector<unsigned char>{KvTypeUChar, 'a', 'b', 0, 9, KvTypeUChar, 8}));

    // The tag goes out before the null check of a Variable.
    uint16_t usBefore = kPacker.GetSize();
    EXPECT_EQ(kPacker.AddVariable(nullptr, 1, nullptr), -1);
    EXPECT_EQ(kPacker.GetSize(), usBefore + 1);
    EXPECT_EQ(kPacker.GetBuffer()[usBefore], KvTypeVariable);
    EXPECT_EQ(HeaderSize(kPacker), kPacker.GetSize());
}

TEST_F(KvPackerTest, ACopySharesTheBufferWithAnEmptyName)
{
    ASSERT_TRUE(KvSetGlobalPacketMode(KvPacketHeader::MODE_NAMED));
    KvPacker kPacker(11, "Name");
    kPacker.AddInt(5, nullptr);
    KvPacker kCopy(kPacker);
    EXPECT_EQ(kCopy.GetPacketId(), 11);
    EXPECT_EQ(kCopy.GetSize(), kPacker.GetSize());
    EXPECT_EQ(kCopy.GetMode(), KvPacketHeader::MODE_NAMED);
    EXPECT_EQ(kCopy.GetBuffer(), kPacker.GetBuffer());
    EXPECT_EQ(kCopy.GetPacketName(), "");
    EXPECT_EQ(kPacker.GetPacketName(), "Name");
}

TEST(KvFieldTypeTest, NamesEveryTagAndCallsTheRestUnknown)
{
    EXPECT_STREQ(KvFieldTypeName(1), "TypeChar");
    EXPECT_STREQ(KvFieldTypeName(9), "TypeLongLong");
    EXPECT_STREQ(KvFieldTypeName(12), "TypeVariable");
    EXPECT_STREQ(KvFieldTypeName(13), "TypeUnknown");
    // Tag 0 has a table name but is reported as unknown, like any value outside the table.
    EXPECT_STREQ(KvFieldTypeName(0), "TypeUnknown");
    EXPECT_STREQ(KvFieldTypeName(14), "TypeUnknown");
    EXPECT_STREQ(KvFieldTypeName(-1), "TypeUnknown");
}

} // namespace kvpacker_test
