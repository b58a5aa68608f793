/*
 * Builds item-record packets and checks how RvReadItemRecord, RvReadItemObjectId and
 * RvReadItemFields take them apart. The bytes come from a fixed hex packet or from KvPacker, pass
 * CheckHeader of a KvUnPacker, and are then read into an RvItemRecord whose fields are compared.
 * GetRemaining at zero after a full read shows that the reader took exactly the record's bytes.
 * The object id stands in front of the other fields, so a read in two steps has to fetch it first.
 */
#include "client/net/RvItemRecordReader.h"

#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rvitemrecordreader_test {

std::string FromHex(const char* pcHex)
{
    std::string kOut;
    // Digits are taken in pairs, so a lone digit at the end is dropped: 21f gives the single byte
    // 0x21. Testing pcHex[i] first ends the loop at the NUL before the character behind it is
    // looked at.
    for (size_t i = 0; pcHex[i] && pcHex[i + 1]; i += 2)
        kOut += static_cast<char>(std::strtol(std::string(pcHex + i, 2).c_str(), nullptr, 16));
    return kOut;
}

// Plain packet 442: size 33, id 442, then one record: object id 0x0102030405060708, item id
// 1234, count 5, durability 2500, value A -3, value B 0x1234, value C 7, enchant ids -1 and 300,
// modifiers 1, 2, 255, 0, 128.
const char* const GOLDEN_442 = "2100ba01"
                               "0807060504030201"
                               "d2040000"
                               "0500"
                               "c409"
                               "fd"
                               "3412"
                               "07"
                               "ffff"
                               "2c01"
                               "0102ff0080";

void ExpectGoldenRecord(const RvItemRecord& kRecord)
{
    EXPECT_EQ(kRecord.m_objectId, 0x0102030405060708LL);
    EXPECT_EQ(kRecord.m_itemId, 1234u);
    EXPECT_EQ(kRecord.m_count, 5);
    // The raw value and the derived one are both kept. 2500 gives 3 here and 1001 gives 2 in the
    // two-step test, which fits a division by 1000 rounded up.
    EXPECT_EQ(kRecord.m_durabilityRaw, 2500);
    EXPECT_EQ(kRecord.m_durability, 3);
    EXPECT_EQ(kRecord.m_valueA, -3);
    EXPECT_EQ(kRecord.m_valueB, 0x1234);
    EXPECT_EQ(kRecord.m_valueC, 7);
    EXPECT_EQ(kRecord.m_enchantIds[0], -1);
    EXPECT_EQ(kRecord.m_enchantIds[1], 300);
    // 255 and 128 must come back as unsigned bytes although the caller reads them with KvTypeChar.
    const uint8_t aucModifiers[5] = {1, 2, 255, 0, 128};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kRecord.m_modifiers[i], aucModifiers[i]) << i;
}

TEST(RvItemRecordReaderTest, ReadsTheGoldenRecord)
{
    const std::string kBytes = FromHex(GOLDEN_442);
    KvUnPacker kPacket;
    ASSERT_TRUE(kPacket.CheckHeader(kBytes.data(), static_cast<int>(kBytes.size())));
    RvItemRecord kRecord;
    ASSERT_TRUE(RvReadItemRecord(kPacket, kRecord, KvTypeChar));
    ExpectGoldenRecord(kRecord);
    EXPECT_EQ(kPacket.GetRemaining(), 0);
    // The fields the wire does not carry keep their defaults.
    EXPECT_EQ(kRecord.m_state, 255);
    EXPECT_EQ(kRecord.m_slot, 0);
}

TEST(RvItemRecordReaderTest, EveryCutRecordFailsWithinItsPacket)
{
    const std::string kBytes = FromHex(GOLDEN_442);
    // The golden packet has 33 bytes, so payloads of 0 to 28 bytes are tried and only the complete
    // one of 29 is left out.
    for (size_t stPayload = 0; stPayload + 4 < kBytes.size(); ++stPayload) {
        std::string kCut = kBytes.substr(0, 4 + stPayload);
        // The size field is rewritten to the shortened length, so that the header agrees with the
        // data and the failure comes from the reader. The low byte is enough, since the lengths
        // run from 4 to 32.
        kCut[0] = static_cast<char>(kCut.size());
        KvUnPacker kPacket;
        ASSERT_TRUE(kPacket.CheckHeader(kCut.data(), static_cast<int>(kCut.size())));
        RvItemRecord kRecord;
        EXPECT_FALSE(RvReadItemRecord(kPacket, kRecord, KvTypeChar)) << stPayload;
        EXPECT_GE(kPacket.GetRemaining(), 0);
        // The object id is whole or untouched.
        EXPECT_TRUE(kRecord.m_objectId == 0 || kRecord.m_objectId == 0x0102030405060708LL);
    }
}

TEST(RvItemRecordReaderTest, TwoStepsLetAFieldStandBetween)
{
    // The shop form: object id, an Int, then the rest; and the item list order of the
    // inventory packets (count, durability, A, B, C and the two enchant ids, UChar bytes).
    KvPacker kPacker;
    kPacker.Init(117, "");
    kPacker.AddLongLong(77);
    kPacker.AddInt(-900);
    kPacker.AddUInt(5001);
    kPacker.AddUShort(99);
    kPacker.AddUShort(1001);
    kPacker.AddChar(100);
    kPacker.AddUShort(65535);
    kPacker.AddChar(-128);
    kPacker.AddShort(12);
    kPacker.AddShort(0);
    for (uint8_t ucByte : {200, 201, 202, 203, 255})
        kPacker.AddUChar(ucByte);
    KvUnPacker kPacket;
    ASSERT_TRUE(kPacket.CheckHeader(kPacker.GetBuffer(), kPacker.GetSize()));
    RvItemRecord kRecord;
    ASSERT_TRUE(RvReadItemObjectId(kPacket, kRecord));
    // The Int has to be taken between the two reads; left in place, its four bytes would be read
    // as the item id.
    EXPECT_EQ(kPacket.GetInt(), -900);
    ASSERT_TRUE(RvReadItemFields(kPacket, kRecord, KvTypeUChar));
    EXPECT_EQ(kRecord.m_objectId, 77);
    EXPECT_EQ(kRecord.m_itemId, 5001u);
    EXPECT_EQ(kRecord.m_count, 99);
    EXPECT_EQ(kRecord.m_durabilityRaw, 1001);
    EXPECT_EQ(kRecord.m_durability, 2);
    EXPECT_EQ(kRecord.m_valueA, 100);
    EXPECT_EQ(kRecord.m_valueB, 65535);
    EXPECT_EQ(kRecord.m_valueC, -128);
    EXPECT_EQ(kRecord.m_enchantIds[0], 12);
    EXPECT_EQ(kRecord.m_enchantIds[1], 0);
    EXPECT_EQ(kRecord.m_modifiers[0], 200);
    EXPECT_EQ(kRecord.m_modifiers[4], 255);
    EXPECT_EQ(kPacket.GetRemaining(), 0);
}

} // namespace rvitemrecordreader_test
