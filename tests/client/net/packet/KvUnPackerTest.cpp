#include "client/net/packet/KvUnPacker.h"

#include "client/net/packet/KvPacker.h"
#include "tests/client/net/packet/KvPacketTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kvunpacker_test {

using kvpacket_test::CapturedLines;
using kvpacket_test::PacketFixture;

typedef std::vector<unsigned char> Bytes;

// A plain packet of id 1 around the given payload, with its true size.
Bytes Plain(const Bytes& kPayload)
{
    Bytes kPacket = {0, 0, 1, 0};
    kPacket.insert(kPacket.end(), kPayload.begin(), kPayload.end());
    kPacket[0] = static_cast<unsigned char>(kPacket.size());
    kPacket[1] = static_cast<unsigned char>(kPacket.size() >> 8);
    return kPacket;
}

// Copies the record into a buffer of exactly its length, so that a read past it shows.
struct Record
{
    explicit Record(const Bytes& kBytes) : kHeap(new unsigned char[kBytes.size() ? kBytes.size() : 1])
    {
        if (!kBytes.empty())
            std::memcpy(kHeap.get(), kBytes.data(), kBytes.size());
        iLength = static_cast<int>(kBytes.size());
    }
    std::unique_ptr<unsigned char[]> kHeap;
    int iLength;
};

class KvUnPackerTest : public PacketFixture
{
};

TEST_F(KvUnPackerTest, RefusesHeadersThatDoNotMatchTheirRecord)
{
    struct HeaderCase
    {
        const char* pcWhat;
        Bytes kRecord;
        const char* pcLogged; // part of the one line logged, or null for none
    };
    const HeaderCase akCases[] = {
        // A zero-length record is reported as such.
        {"zero length", {}, "Invalid Packet Size: size zero() (from peer4/c9 to local)"},
        // Fewer bytes than a plain header.
        {"three bytes", {3, 0, 1}, "QNT size 0003 / on packetheader0003"},
        // The header claims more than the record holds.
        {"total above record", {9, 0, 1, 0, 5}, "QNT size 0005 / on packetheader0009"},
        // The header claims less than the record holds.
        {"total below record", {4, 0, 1, 0, 5}, "QNT size 0005 / on packetheader0004"},
        // A typed marker with no room for the id.
        {"typed cut", {5, 0, 0xEE, 0xFF, 1}, "QNT size 0005"},
        // A named packet whose name has no terminator inside the record.
        {"named name open", {9, 0, 0xEF, 0xFF, 1, 0, 'a', 'b', 'c'}, "QNT size 0009"},
    };
    for (const HeaderCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        CapturedLines().clear();
        Record kRecord(kCase.kRecord);
        KvUnPacker kReader(4, true, 9);
        EXPECT_FALSE(kReader.CheckHeader(kRecord.kHeap.get(), kRecord.iLength));
        ASSERT_EQ(CapturedLines().size(), 1u);
        EXPECT_NE(CapturedLines()[0].find(kCase.pcLogged), std::string::npos) << CapturedLines()[0];
        // Nothing is readable after a refused header.
        EXPECT_EQ(kReader.GetRemaining(), 0);
        EXPECT_EQ(kReader.GetUChar(), 0);
        char acText[4] = {'x', 'x', 'x', 'x'};
        EXPECT_EQ(kReader.ReadString(acText, sizeof(acText)), -1);
        EXPECT_STREQ(acText, "");
    }
    KvUnPacker kReader;
    EXPECT_FALSE(kReader.CheckHeader(nullptr, 4));
}

TEST_F(KvUnPackerTest, AShortReadMovesNothingAndLaterReadsStillWork)
{
    Record kRecord(Plain({1, 2, 3}));
    KvUnPacker kReader;
    ASSERT_TRUE(kReader.CheckHeader(kRecord.kHeap.get(), kRecord.iLength));
    const unsigned char* pucCursor = kReader.GetCursor();
    EXPECT_EQ(kReader.GetInt(), 0);
    int32_t iValue = 77;
    EXPECT_FALSE(kReader.ReadInt(iValue));
    EXPECT_EQ(iValue, 77);
    EXPECT_EQ(kReader.GetCursor(), pucCursor);
    EXPECT_EQ(kReader.GetRemaining(), 3);
    EXPECT_EQ(kReader.GetUChar(), 1);
    EXPECT_EQ(kReader.GetUShort(), 0x0302);
    EXPECT_EQ(kReader.GetChar(), 0);
    EXPECT_EQ(kReader.GetDouble(), 0.0);
    EXPECT_EQ(kReader.GetFieldCount(), 2);
}

TEST_F(KvUnPackerTest, StringReadsAlwaysEndTerminatedInsideTheBuffer)
{
    std::string kForty(39, 'q');
    Bytes kFortyField = {40, 0};
    kFortyField.insert(kFortyField.end(), kForty.begin(), kForty.end());
    kFortyField.push_back(0);

    struct StringCase
    {
        const char* pcWhat;
        Bytes kPayload; // the String field, then one UChar 0x5A
        int iCapacity;
        int iResult;
        std::string kText;
        bool bNextReadable;
    };
    const StringCase akCases[] = {
        // A 40-byte String into 16 bytes keeps 15 characters and a NUL; the next field follows
        // the whole String.
        {"cut", kFortyField, 16, 16, std::string(15, 'q'), true},
        // A complete String keeps its terminator.
        {"fits", {3, 0, 'a', 'b', 0}, 8, 3, "ab", true},
        // A sender that leaves out the terminator still gives a terminated text.
        {"no terminator", {3, 0, 'a', 'b', 'c'}, 8, 3, "abc", true},
        // No terminator and exactly the buffer's length: cut by one.
        {"no terminator, exact", {4, 0, 'a', 'b', 'c', 'd'}, 4, 4, "abc", true},
        // The text ends at the field's first NUL.
        {"inner terminator", {4, 0, 'a', 0, 'b', 'c'}, 8, 4, "a", true},
        // An empty Variable gives the empty text.
        {"empty field", {0, 0}, 8, 0, "", true},
        // A length past the end of the packet reads nothing and consumes nothing.
        {"lying length", {200, 0, 'a', 'b'}, 8, -1, "", false},
        // Only one length byte left.
        {"cut length", {}, 8, -1, "", true},
    };
    for (const StringCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Bytes kPayload = kCase.kPayload;
        kPayload.push_back(0x5A);
        Record kRecord(Plain(kPayload));
        KvUnPacker kReader;
        ASSERT_TRUE(kReader.CheckHeader(kRecord.kHeap.get(), kRecord.iLength));
        std::vector<char> kBuffer(static_cast<size_t>(kCase.iCapacity), '#');
        EXPECT_EQ(kReader.ReadString(kBuffer.data(), kCase.iCapacity), kCase.iResult);
        ASSERT_NE(std::memchr(kBuffer.data(), 0, kBuffer.size()), nullptr);
        EXPECT_EQ(std::string(kBuffer.data()), kCase.kText);
        if (kCase.bNextReadable)
            EXPECT_EQ(kReader.GetUChar(), 0x5A);
        else
            EXPECT_EQ(kReader.GetRemaining(), static_cast<int>(kPayload.size()));

        // The in-place form gives the same text without a buffer, and the field's length.
        const int iFieldLength =
            kCase.kPayload.size() >= 2 ? kCase.kPayload[0] | kCase.kPayload[1] << 8 : -1;
        const bool bFits = iFieldLength >= 0 && kCase.kPayload.size() >= 2 + static_cast<size_t>(iFieldLength);
        ASSERT_TRUE(kReader.CheckHeader(kRecord.kHeap.get(), kRecord.iLength));
        const char* pcText = nullptr;
        size_t stLength = 99;
        EXPECT_EQ(kReader.ReadStringFieldInPlace(pcText, stLength, kCase.iCapacity), bFits ? iFieldLength : -1);
        ASSERT_NE(pcText, nullptr);
        EXPECT_EQ(std::string(pcText, stLength), kCase.kText);
        if (kCase.bNextReadable) {
            EXPECT_EQ(kReader.GetUChar(), 0x5A);
        }
    }
}

TEST_F(KvUnPackerTest, TheStringFieldFormKeepsTheLengthAndTheTerminator)
{
    Record kRecord(Plain({5, 0, 'h', 'e', 'l', 'l', 'o', 2, 0, 'x', 'y'}));
    KvUnPacker kReader;
    ASSERT_TRUE(kReader.CheckHeader(kRecord.kHeap.get(), kRecord.iLength));
    char acSmall[3];
    EXPECT_EQ(kReader.ReadStringField(acSmall, sizeof(acSmall)), 5);
    EXPECT_STREQ(acSmall, "he");
    char acLarge[64];
    std::memset(acLarge, '#', sizeof(acLarge));
    EXPECT_EQ(kReader.ReadStringField(acLarge, sizeof(acLarge)), 2);
    EXPECT_STREQ(acLarge, "xy");
    // A Variable can be skipped with no buffer at all.
    Record kSkip(Plain({2, 0, 'a', 'b', 7}));
    ASSERT_TRUE(kReader.CheckHeader(kSkip.kHeap.get(), kSkip.iLength));
    EXPECT_EQ(kReader.ReadVariable(nullptr, 0), 2);
    EXPECT_EQ(kReader.GetUChar(), 7);
}

TEST_F(KvUnPackerTest, ATypedMismatchIsLoggedAndReadAsTheReadersType)
{
    ASSERT_TRUE(KvSetGlobalPacketMode(KvPacketHeader::MODE_TYPED));
    KvPacker kPacker(12, nullptr);
    kPacker.AddUChar(1, nullptr);
    kPacker.AddInt(0x01020304, nullptr);
    kPacker.AddUChar(9, nullptr);
    KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN);

    Record kRecord(Bytes(kPacker.GetBuffer(), kPacker.GetBuffer() + kPacker.GetSize()));
    KvUnPacker kReader(3, false, -1);
    ASSERT_TRUE(kReader.CheckHeader(kRecord.kHeap.get(), kRecord.iLength));
    EXPECT_EQ(kReader.GetModeMarker(), KvPacketHeader::MODE_TYPED);
    EXPECT_EQ(kReader.GetUChar(), 1);
    // The Int field read as a Short: one line naming both tags, two bytes taken.
    EXPECT_EQ(kReader.GetShort(), 0x0304);
    ASSERT_EQ(CapturedLines().size(), 1u);
    EXPECT_NE(CapturedLines()[0].find("ProtocolID(12) 01"), std::string::npos) << CapturedLines()[0];
    EXPECT_NE(CapturedLines()[0].find("TypeInt"), std::string::npos);
    EXPECT_NE(CapturedLines()[0].find("TypeShort"), std::string::npos);
    EXPECT_NE(CapturedLines()[0].find("(from peer3/-1 to local)"), std::string::npos);
}

TEST_F(KvUnPackerTest, NamedPacketsCutLongNamesAndSkipThemWhole)
{
    std::string kLongName(80, 'n');
    ASSERT_TRUE(KvSetGlobalPacketMode(KvPacketHeader::MODE_NAMED));
    KvPacker kPacker(5, kLongName.c_str());
    kPacker.AddUShort(0xBEEF, kLongName.c_str());
    kPacker.AddUChar(3, "next");
    KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN);

    Record kRecord(Bytes(kPacker.GetBuffer(), kPacker.GetBuffer() + kPacker.GetSize()));
    KvUnPacker kReader;
    ASSERT_TRUE(kReader.CheckHeader(kRecord.kHeap.get(), kRecord.iLength));
    EXPECT_EQ(kReader.GetPacketName(), std::string(63, 'n'));
    EXPECT_EQ(kReader.GetHeaderLength(), 6 + 80 + 1);
    EXPECT_EQ(kReader.GetUShort(), 0xBEEF);
    // A mismatch names the field as it was sent.
    EXPECT_EQ(kReader.GetChar(), 3);
    ASSERT_EQ(CapturedLines().size(), 1u);
    EXPECT_NE(CapturedLines()[0].find("Param(01番目, next)"), std::string::npos) << CapturedLines()[0];
    EXPECT_EQ(kReader.GetRemaining(), 0);
}

TEST_F(KvUnPackerTest, TaggedPacketsCutInsideATagOrNameReadSafely)
{
    struct CutCase
    {
        const char* pcWhat;
        Bytes kRecord;
    };
    const CutCase akCases[] = {
        // A typed packet that ends after a tag.
        {"typed tag only", {7, 0, 0xEE, 0xFF, 1, 0, KvTypeInt}},
        // A named packet whose field name runs to the end without a NUL.
        {"named open field name", {11, 0, 0xEF, 0xFF, 1, 0, 0, KvTypeInt, 'a', 'b', 'c'}},
        // A Variable whose length claims the rest and more.
        {"typed variable lies", {10, 0, 0xEE, 0xFF, 1, 0, KvTypeVariable, 0xFF, 0xFF, 'z'}},
    };
    for (const CutCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Record kRecord(kCase.kRecord);
        KvUnPacker kReader;
        ASSERT_TRUE(kReader.CheckHeader(kRecord.kHeap.get(), kRecord.iLength));
        EXPECT_EQ(kReader.GetInt(), 0);
        char acText[8];
        EXPECT_EQ(kReader.ReadString(acText, sizeof(acText)), -1);
        EXPECT_STREQ(acText, "");
        EXPECT_GE(kReader.GetRemaining(), 0);
    }
}

} // namespace kvunpacker_test
