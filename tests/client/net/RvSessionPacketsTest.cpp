/*
 * Feeds packet records to the handlers of the lobby and game sessions and checks the task messages
 * that come out. A record comes from KvPacker, from the shared sample table or from hex digits;
 * Run hands it to the handler of its packet id and returns what the fixture's probe caught. The
 * first tests compare codes and fields, check which ids are registered and how requests fail.
 * Later ones cut records, overwrite their bytes or make allocation fail, and these call Handle
 * directly, so what it posts waits for the manager's Tick. The last entry writes the samples out
 * as fuzz seeds.
 */
#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvLobbyMessages.h"
#include "client/app/RvTaskMessage153.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskMessage220.h"
#include "client/app/RvTaskMessage246.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvGameNetworkTables.h"
#include "client/net/RvLobbyNetwork.h"
#include "engine/system/NiMemory.h"
#include "tests/client/net/KvTestServer.h"
#include "tests/client/net/RvPacketSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace rvsessionpackets_test {

using kvnet_test::NetFixture;
using kvnet_test::RecordOf;
using kvnet_test::StartPacket;
using kvnet_test::RunHandler;
using kvnet_test::RvPacketSamples;

// Two lower-case digits per byte, high half first: 0x2e gives "2e". The loop variable is unsigned
// because a plain char of 0x80 or more could be negative, and the shift would then index in front
// of HEX.
std::string Hex(const std::string& kBytes)
{
    static const char* const HEX = "0123456789abcdef";
    std::string kOut;
    for (unsigned char ucByte : kBytes) {
        kOut += HEX[ucByte >> 4];
        kOut += HEX[ucByte & 15];
    }
    return kOut;
}

// Turns each pair of digits into one byte, so "2e00" becomes 0x2e and 0x00; zero bytes stay in the
// string, which carries its own length. The loop needs both digits of a pair, so a single digit
// left at the end is dropped. Spaces are not skipped: the digits must follow one another directly.
std::string Unhex(const char* pcHex)
{
    std::string kOut;
    for (size_t i = 0; pcHex[i] && pcHex[i + 1]; i += 2)
        kOut += static_cast<char>(std::strtol(std::string(pcHex + i, 2).c_str(), nullptr, 16));
    return kOut;
}

class RvSessionPacketsTest : public NetFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since Run relies on its probe and the sessions are built
        // on top of what it sets up.
        NetFixture::SetUp();
        m_pkGame = std::make_unique<RvGameNetwork>();
        m_pkLobby = std::make_unique<RvLobbyNetwork>();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: both sessions are gone before the base fixture takes down its
        // own state.
        m_pkGame.reset();
        m_pkLobby.reset();
        NetFixture::TearDown();
    }
    // Runs the record through the session's handler; the messages it posted.
    std::vector<std::shared_ptr<RvTaskMessage>> Run(KvNetwork& kNetwork, const std::string& kRecord)
    {
        // Without this the result would also hold the messages of earlier records, and the tests
        // that expect exactly one message or none would fail.
        m_pkProbe->m_kMessages.clear();
        // EXPECT and not ASSERT, because a fatal gtest assertion can't be used in a function that
        // returns a value. Callers therefore still check the size, or use at(0), before they touch
        // a message.
        EXPECT_TRUE(RunHandler(kNetwork, kRecord));
        // Returned as a copy whose shared pointers keep the messages alive, so a result stays
        // valid after the next Run clears the probe.
        return m_pkProbe->m_kMessages;
    }

    std::unique_ptr<RvGameNetwork> m_pkGame;
    std::unique_ptr<RvLobbyNetwork> m_pkLobby;
};

TEST_F(RvSessionPacketsTest, LobbyRepliesWithOneNumberPostTheirMessage)
{
    struct Case
    {
        uint16_t m_usPacketId;
        uint32_t m_uiCode;
    };
    // Each carries its Int into param1.
    const Case akCases[] = {{4, 151}, {6, 152}, {14, 156}, {16, 157}, {20, 159}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_usPacketId);
        KvPacker kPacker = StartPacket(kCase.m_usPacketId);
        // A negative number shows that the sign survives the way from the wire into param1.
        kPacker.AddInt(-5);
        auto kPosted = Run(*m_pkLobby, RecordOf(kPacker));
        ASSERT_EQ(1u, kPosted.size());
        EXPECT_EQ(kCase.m_uiCode, kPosted[0]->GetCode());
        EXPECT_EQ(-5, kPosted[0]->GetParam1());
    }
    // Ten handlers: the five ids above, 2, 8 and 18 in LobbyTextsAndTheServerAddress, and 10 and
    // 12 in LobbyCharacterAndWorldLists. A newly registered lobby packet has to raise this number.
    EXPECT_EQ(10, m_pkLobby->GetHandlerCount());
}

// The game session takes every packet id the server sends, 290 between 1 and 538, and none
// of the ids only the client sends.
TEST_F(RvSessionPacketsTest, TheGameSessionRegistersEveryServerPacketId)
{
    EXPECT_EQ(290, m_pkGame->GetHandlerCount());
    m_pkGame->ForEachHandlerId([](uint16_t usId) {
        EXPECT_GE(usId, 1) << usId;
        EXPECT_LE(usId, 538) << usId;
    });
    // Apart from 0 these ids lie inside the range checked above, so the bounds alone would not
    // notice a handler registered for one of them.
    for (uint16_t usRequestId : {0, 2, 4, 5, 116, 156, 158, 160, 162, 164, 183, 184, 186, 198, 267, 268, 343, 392, 457,
                                 481, 521, 528, 530, 532, 535})
        EXPECT_EQ(nullptr, m_pkGame->FindHandler(usRequestId)) << usRequestId;
}

// A request's sender answers what the session's send answered: without a connection every
// request fails, with the session's own code where the sender got as far as sending.
TEST_F(RvSessionPacketsTest, RequestsAnswerTheSessionsResult)
{
    size_t stCount = 0;
    const RvGameRequestEntry* pkTable = RvGetGameRequestTable(stCount);
    // An empty table would let the loop below pass without sending anything.
    ASSERT_GT(stCount, 0u);
    for (size_t i = 0; i < stCount; ++i)
        EXPECT_LT(m_pkGame->SendRequest(RvTaskMessage(pkTable[i].m_uiCode, 1, 2)), 0) << pkTable[i].m_uiCode;
    // The loop above accepts any negative result; these rows pin down which one. -103 comes from
    // the session's send, while RV_REQUEST_NOT_SENT means that the sender stopped before it.
    const struct
    {
        uint32_t uiCode;
        int iResult;
    } akCases[] = {
        {164, -103},                // ready: sent into no connection
        {353, -103},                // a request of the message's parameters likewise
        {171, RV_REQUEST_NOT_SENT}, // chat: a plain message does not carry its text
        {163, RV_REQUEST_NOT_SENT}, // a code without a request
        {900, RV_REQUEST_NOT_SENT}, // a code outside the requests
    };
    for (const auto& kCase : akCases)
        EXPECT_EQ(m_pkGame->SendRequest(RvTaskMessage(kCase.uiCode)), kCase.iResult) << kCase.uiCode;
}

TEST_F(RvSessionPacketsTest, LobbyTextsAndTheServerAddress)
{
    // Packet 2: a long text reaches the tasks cut to 255 characters.
    KvPacker kText = StartPacket(2);
    kText.AddString(std::string(600, 'x'));
    auto kPosted = Run(*m_pkLobby, RecordOf(kText));
    ASSERT_EQ(1u, kPosted.size());
    EXPECT_EQ(std::string(255, 'x'), static_cast<RvTaskMessage150&>(*kPosted[0]).GetText());

    struct Case
    {
        const char* m_pcWhat;
        int32_t m_iValue;
        const char* m_pcText;
        const char* m_pcExpected;
    };
    const Case akCases[] = {
        {"a number of 0 or more brings the address", 12, "host:5000", "host:5000"},
        {"a negative value carries no text", -3, nullptr, ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        KvPacker kPacker = StartPacket(8);
        kPacker.AddInt(kCase.m_iValue);
        // With no text the packet ends right after the Int, so a handler that went on to read an
        // address for -3 would find nothing there.
        if (kCase.m_pcText)
            kPacker.AddString(kCase.m_pcText);
        kPosted = Run(*m_pkLobby, RecordOf(kPacker));
        ASSERT_EQ(1u, kPosted.size());
        // static_cast does not check the type: the cast is right because packet 8 posts an
        // RvTaskMessage153. Whoever changes the class a handler posts must change the casts in
        // these tests too.
        auto& kMessage = static_cast<RvTaskMessage153&>(*kPosted[0]);
        EXPECT_EQ(kCase.m_iValue, kMessage.GetValue());
        EXPECT_STREQ(kCase.m_pcExpected, kMessage.GetText());
    }

    // Packet 18: the switch is true only for 1.
    for (int8_t cFlag : {1, 2}) {
        // 2 is the telling case: it is not zero, yet the flag must be false.
        KvPacker kPacker = StartPacket(18);
        kPacker.AddInt(1);
        kPacker.AddChar(cFlag);
        kPacker.AddInt(2);
        kPacker.AddInt(3);
        kPosted = Run(*m_pkLobby, RecordOf(kPacker));
        auto& kMessage = static_cast<RvTaskMessage158&>(*kPosted.at(0));
        EXPECT_EQ(cFlag == 1, kMessage.GetFlag());
        // The last Int comes out as 3 only if the fields before it, the one-byte flag included,
        // were read at their exact widths.
        EXPECT_EQ(3, kMessage.GetValue3());
    }
}

TEST_F(RvSessionPacketsTest, LobbyCharacterAndWorldLists)
{
    const std::vector<kvnet_test::RvPacketSample>& kSamples = RvPacketSamples();
    std::string kCharacters;
    std::string kWorlds;
    // Picks the records by session and id, since a packet id means something only together with
    // its session.
    for (const auto& kSample : kSamples) {
        if (kSample.m_bLobby && kSample.m_usPacketId == 10)
            kCharacters = kSample.m_kRecord;
        if (kSample.m_bLobby && kSample.m_usPacketId == 12)
            kWorlds = kSample.m_kRecord;
    }
    auto kPosted = Run(*m_pkLobby, kCharacters);
    ASSERT_EQ(1u, kPosted.size());
    auto& kList = static_cast<RvTaskMessage154&>(*kPosted[0]);
    EXPECT_EQ(1, kList.GetFirst());
    EXPECT_EQ(2, kList.GetSecond());
    ASSERT_EQ(2u, kList.GetRecords().size());
    // The second record is the one checked, because its fields fall into place only if the first
    // was read to its exact end.
    const RvLobbyCharacterRecord& kSecond = kList.GetRecords()[1];
    EXPECT_EQ(1, kSecond.m_cNumber);
    EXPECT_EQ("Bo", kSecond.m_kName);
    EXPECT_EQ(5, kSecond.m_iValue4);
    ASSERT_EQ(9u, kSecond.m_kBytes.size());
    ASSERT_EQ(15u, kSecond.m_kValues.size());
    // The last elements of both lists, index 8 of 9 and 14 of 15, would be wrong if either list
    // were read one element short or long.
    EXPECT_EQ(18, kSecond.m_kBytes.at(8));
    EXPECT_EQ(114, kSecond.m_kValues.at(14));

    kPosted = Run(*m_pkLobby, kWorlds);
    auto& kWorldList = static_cast<RvTaskMessage155&>(*kPosted.at(0));
    ASSERT_EQ(1u, kWorldList.GetRecords().size());
    const RvLobbyWorldRecord& kWorld = kWorldList.GetRecords()[0];
    EXPECT_EQ(5, kWorld.m_cWorldId);
    EXPECT_EQ("World", kWorld.m_kName);
    ASSERT_EQ(2u, kWorld.m_kEntries.size());
    EXPECT_EQ(1, kWorld.m_kEntries[1].m_iPosition);
    EXPECT_EQ("ch2", kWorld.m_kEntries[1].m_kText);
    EXPECT_TRUE(kWorld.m_kEntries[0].m_bOpen);
    EXPECT_FALSE(kWorld.m_kEntries[1].m_bOpen);
    EXPECT_EQ(4, kWorld.m_kEntries[1].m_cValue);

    // A count of 0 or below gives an empty list, still posted.
    for (int8_t cCount : {0, -1}) {
        // The count is the last field here, so nothing stands behind it. The message must still be
        // posted with an empty list; at(0) throws and fails the test if it is not.
        KvPacker kPacker = StartPacket(10);
        kPacker.AddInt(1);
        kPacker.AddChar(2);
        kPacker.AddChar(cCount);
        kPosted = Run(*m_pkLobby, RecordOf(kPacker));
        EXPECT_TRUE(static_cast<RvTaskMessage154&>(*kPosted.at(0)).GetRecords().empty());
    }
}

TEST_F(RvSessionPacketsTest, GameLogoutAnswerCodes)
{
    struct Case
    {
        const char* m_pcWhat;
        int32_t m_iCode;
        int32_t m_iNumber; // code 14 only
        uint32_t m_uiMessage;
        int32_t m_iParam1;
    };
    // A message code of 0 marks a row that must post nothing. Answers 10 and 11 share message 217,
    // and 12 and 13 share 218; param1 then tells them apart, 0 for yes and -1 for refused. Code 14
    // with number -1 ends like code 12: message 218 with -1.
    const Case akCases[] = {
        {"10 accepts", 10, 0, 217, 0},
        {"11 refuses", 11, 0, 217, -1},
        {"12 ends refused", 12, 0, 218, -1},
        {"13 ends", 13, 0, 218, 0},
        {"14 brings the next server", 14, 6, 220, 0},
        {"14 with number -1 reads no address and refuses", 14, -1, 218, -1},
        {"another code posts nothing", 15, 0, 0, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        KvPacker kPacker = StartPacket(9);
        kPacker.AddInt(kCase.m_iCode);
        // The packet's shape depends on its code: a number follows only for 14, and an address
        // only if that number is 0 or more.
        if (kCase.m_iCode == 14) {
            kPacker.AddInt(kCase.m_iNumber);
            if (kCase.m_iNumber >= 0)
                kPacker.AddString("next:7000");
        }
        auto kPosted = Run(*m_pkGame, RecordOf(kPacker));
        if (!kCase.m_uiMessage) {
            EXPECT_TRUE(kPosted.empty());
            continue;
        }
        ASSERT_EQ(1u, kPosted.size());
        EXPECT_EQ(kCase.m_uiMessage, kPosted[0]->GetCode());
        // Message 220 is checked by its number and address, so the param1 column does not count
        // for that row. The literals are those of the single row that expects 220.
        if (kCase.m_uiMessage == 220) {
            auto& kAddress = static_cast<RvTaskMessage220&>(*kPosted[0]);
            EXPECT_EQ(6, kAddress.GetConnectionNumber());
            EXPECT_STREQ("next:7000", kAddress.GetAddress());
        } else {
            EXPECT_EQ(kCase.m_iParam1, kPosted[0]->GetParam1());
        }
    }
}

TEST_F(RvSessionPacketsTest, GameServerAddressClockPingAndChannels)
{
    // 102 with -1 reads no address.
    KvPacker kNone = StartPacket(102);
    kNone.AddInt(-1);
    // The text really is in the packet, so the empty address below shows that the handler decides
    // by the number and not by whether bytes are left. The unread bytes must not make the run
    // fail.
    kNone.AddString("ignored");
    auto kPosted = Run(*m_pkGame, RecordOf(kNone));
    auto& kAddress = static_cast<RvTaskMessage220&>(*kPosted.at(0));
    EXPECT_EQ(-1, kAddress.GetConnectionNumber());
    EXPECT_STREQ("", kAddress.GetAddress());

    KvPacker kClock = StartPacket(115);
    // Three different values, so that a swap of clock value, hours and minutes would show.
    kClock.AddChar(3);
    kClock.AddChar(23);
    kClock.AddChar(59);
    kPosted = Run(*m_pkGame, RecordOf(kClock));
    auto& kTime = static_cast<RvTaskMessage246&>(*kPosted.at(0));
    EXPECT_EQ(3, kTime.GetClockValue());
    EXPECT_EQ(23, kTime.GetHours());
    EXPECT_EQ(59, kTime.GetMinutes());

    KvPacker kEcho = StartPacket(87);
    // The top bit is set, so the stamp must be kept as an unsigned number of 32 bits.
    kEcho.AddULong(0xFFFFFFF0u);
    kPosted = Run(*m_pkGame, RecordOf(kEcho));
    EXPECT_EQ(0xFFFFFFF0u, static_cast<RvTaskMessage248&>(*kPosted.at(0)).GetStamp());

    // The table must hold game packet 100. Otherwise kPosted would still be the answer to packet
    // 87, and the cast below would treat it as the wrong class.
    for (const auto& kSample : RvPacketSamples()) {
        if (!kSample.m_bLobby && kSample.m_usPacketId == 100)
            kPosted = Run(*m_pkGame, kSample.m_kRecord);
    }
    const auto& kEntries = static_cast<RvTaskMessage219&>(*kPosted.at(0)).GetEntries();
    ASSERT_EQ(2u, kEntries.size());
    EXPECT_EQ(1, kEntries[1].m_iIndex);
    EXPECT_EQ("Channel 2", kEntries[1].m_kName);
    EXPECT_TRUE(kEntries[0].m_bFlag);
    EXPECT_FALSE(kEntries[1].m_bFlag);
    EXPECT_EQ(6, kEntries[1].m_ucValue);

    for (uint16_t usId : {1, 3}) {
        KvPacker kPacker = StartPacket(usId);
        kPacker.AddInt(-9);
        kPosted = Run(*m_pkGame, RecordOf(kPacker));
        EXPECT_EQ(usId == 1 ? 215u : 216u, kPosted.at(0)->GetCode());
        EXPECT_EQ(-9, kPosted.at(0)->GetParam1());
    }
}

TEST_F(RvSessionPacketsTest, ChatLinesTakeTheKindOfTheirChannelCode)
{
    struct Case
    {
        uint16_t m_usCode;
        int m_iKind; // -1: nothing posted
    };
    // Codes 41 to 47 give the kind code - 41, so 46 gives 5; 335 and 348 stand apart as 7 and 8.
    // The rows with -1 include the direct neighbours 40, 48 and 336, which catch a range that is
    // one too wide. These are codes inside the packet; the packet id is 40 in each case.
    const Case akCases[] = {{41, 0},  {42, 1},  {43, 2},  {44, 3},  {45, 4},   {46, 5}, {47, 6},
                            {335, 7}, {348, 8}, {40, -1}, {48, -1}, {336, -1}, {0, -1}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_usCode);
        KvPacker kPacker = StartPacket(40);
        kPacker.AddUShort(kCase.m_usCode);
        kPacker.AddString(std::string(100, 'n')); // cut to 63
        kPacker.AddString(std::string(600, 't')); // cut to 511
        auto kPosted = Run(*m_pkGame, RecordOf(kPacker));
        if (kCase.m_iKind < 0) {
            EXPECT_TRUE(kPosted.empty());
            continue;
        }
        ASSERT_EQ(1u, kPosted.size());
        auto& kLine = static_cast<RvTaskMessage247&>(*kPosted[0]);
        EXPECT_EQ(kCase.m_iKind, kLine.GetKind());
        EXPECT_EQ(std::string(63, 'n'), kLine.GetName());
        // The text starts cleanly with 't' only if the reader stepped over all 100 characters of
        // the name and not just the 63 it kept.
        EXPECT_EQ(std::string(511, 't'), kLine.GetText());
        EXPECT_EQ(-1, kLine.GetValue());
    }
}

TEST_F(RvSessionPacketsTest, GoldenPacketsReadAsTheServerWroteThem)
{
    struct Case
    {
        const char* m_pcWhat;
        bool m_bLobby;
        const char* m_pcHex;
    };
    // Written by hand from the wire format: u16 size, u16 id, then the fields little-endian.
    const Case akCases[] = {
        {"game 40: code 46, speaker \"Ai\", text \"yo\"", false,
         "10002800"
         "2e00"
         "0300416900"
         "0300796f00"},
        {"lobby 8: number 258, address \"h:1\"", true,
         "0e000800"
         "02010000"
         "0400683a3100"},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        // The cast gives both branches the common base type; the two session classes alone could
        // not stand in one conditional expression.
        auto kPosted = Run(kCase.m_bLobby ? static_cast<KvNetwork&>(*m_pkLobby) : *m_pkGame, Unhex(kCase.m_pcHex));
        ASSERT_EQ(1u, kPosted.size());
        if (kCase.m_bLobby) {
            auto& kMessage = static_cast<RvTaskMessage153&>(*kPosted[0]);
            EXPECT_EQ(258, kMessage.GetValue());
            EXPECT_STREQ("h:1", kMessage.GetText());
        } else {
            auto& kMessage = static_cast<RvTaskMessage247&>(*kPosted[0]);
            EXPECT_EQ(5, kMessage.GetKind());
            EXPECT_STREQ("Ai", kMessage.GetName());
            EXPECT_STREQ("yo", kMessage.GetText());
        }
    }
}

TEST_F(RvSessionPacketsTest, EveryPrefixOfEveryPacketReadsSafely)
{
    for (const auto& kSample : RvPacketSamples()) {
        KvNetwork& kNetwork = kSample.m_bLobby ? static_cast<KvNetwork&>(*m_pkLobby) : *m_pkGame;
        ASSERT_NE(nullptr, kNetwork.FindHandler(kSample.m_usPacketId)) << kSample.m_usPacketId;
        // The shortest cut is the bare header of 4 bytes, size and id; the longest is the whole
        // record.
        for (size_t stLength = 4; stLength <= kSample.m_kRecord.size(); ++stLength) {
            SCOPED_TRACE(testing::Message() << kSample.m_usPacketId << " cut to " << stLength);
            // An exact-sized copy, so a read past the end is caught; the header says the cut size.
            std::unique_ptr<char[]> pcRecord(new char[stLength]);
            std::memcpy(pcRecord.get(), kSample.m_kRecord.data(), stLength);
            // The size field is little-endian: a cut to 300 bytes, 0x012C, writes 0x2C and then
            // 0x01.
            pcRecord[0] = static_cast<char>(stLength & 0xFF);
            pcRecord[1] = static_cast<char>(stLength >> 8);
            // Runs a string copy through the fixture's helper first. A std::string has a closing
            // zero behind its data, which could hide a read one byte too far, so Handle then gets
            // the exact-sized block itself.
            RunHandler(kNetwork, std::string(pcRecord.get(), stLength));
            KvUnPacker kPacket;
            ASSERT_TRUE(kPacket.CheckHeader(pcRecord.get(), static_cast<int>(stLength)));
            // A record that ends too early is not an error for the handler: it still returns 0,
            // and the unpacker must not have moved past the end.
            EXPECT_EQ(0, kNetwork.FindHandler(kSample.m_usPacketId)->Handle(0, kPacket));
            EXPECT_GE(kPacket.GetRemaining(), 0);
        }
    }
    // Lets the manager work through what the direct Handle calls posted, so that messages built
    // from cut packets are delivered too.
    m_pkManager->Tick(m_fNow);
}

// Every four bytes of every sample in turn set to 0x7FFFFFFF and to 0xFFFFFFFF, and every
// byte to 0x7F and 0xFF: whatever field a count lands in, the lists stay within the packet.
TEST_F(RvSessionPacketsTest, EveryFieldAtItsLargestReadsSafely)
{
    const uint32_t auiWide[] = {0x7FFFFFFFu, 0xFFFFFFFFu};
    const uint8_t aucNarrow[] = {0x7F, 0xFF};
    for (const auto& kSample : RvPacketSamples()) {
        KvNetwork& kNetwork = kSample.m_bLobby ? static_cast<KvNetwork&>(*m_pkLobby) : *m_pkGame;
        KvPacketHandler* pkHandler = kNetwork.FindHandler(kSample.m_usPacketId);
        ASSERT_NE(nullptr, pkHandler) << kSample.m_usPacketId;
        // Starts behind the header, whose size and id must stay intact for CheckHeader and for the
        // chosen handler. It moves by single bytes, so each field is hit at its start wherever it
        // lies.
        for (size_t stAt = 4; stAt < kSample.m_kRecord.size(); ++stAt) {
            for (int iForm = 0; iForm < 4; ++iForm) {
                std::string kRecord = kSample.m_kRecord;
                // Forms 0 and 1 write the two wide values, forms 2 and 3 the two single bytes.
                if (iForm < 2) {
                    // A wide value no longer fits at the last three offsets; there just the single
                    // bytes are tried.
                    if (stAt + 4 > kRecord.size())
                        continue;
                    // Lowest byte first, as on the wire: 0x7FFFFFFF becomes FF FF FF 7F and reads
                    // back as the largest signed Int.
                    for (int i = 0; i < 4; ++i)
                        kRecord[stAt + i] = static_cast<char>(auiWide[iForm] >> (8 * i));
                } else {
                    kRecord[stAt] = static_cast<char>(aucNarrow[iForm - 2]);
                }
                KvUnPacker kPacket;
                ASSERT_TRUE(kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
                EXPECT_EQ(0, pkHandler->Handle(0, kPacket));
                EXPECT_GE(kPacket.GetRemaining(), 0);
            }
        }
        // One Tick per sample keeps the queue from growing over the whole table.
        m_pkManager->Tick(m_fNow);
    }
    // Moves the test clock on by 1.5, so that what the messages leave for later ticks also runs
    // while the sessions still exist.
    RunUntil(m_fNow + 1.5f);
}

TEST_F(RvSessionPacketsTest, HugeCountsWithNothingBehindThemEndAtOnce)
{
    struct Case
    {
        const char* m_pcWhat;
        bool m_bLobby;
        uint16_t m_usPacketId;
        int m_iLeadingInts; // fields before the count
        int m_iLeadingChars;
    };
    const Case akCases[] = {
        {"lobby characters", true, 10, 1, 1},
        {"lobby worlds", true, 12, 0, 0},
        {"game channels", false, 100, 0, 0},
    };
    for (const Case& kCase : akCases) {
        // 0x7F announces 127 records with none behind it. 0xFF is the same byte as the count of -1
        // in LobbyCharacterAndWorldLists. Both must give one message with an empty list.
        for (int iCount : {0x7F, 0xFF}) {
            SCOPED_TRACE(testing::Message() << kCase.m_pcWhat << " count " << iCount);
            KvPacker kPacker = StartPacket(kCase.m_usPacketId);
            for (int i = 0; i < kCase.m_iLeadingInts; ++i)
                kPacker.AddInt(1);
            for (int i = 0; i < kCase.m_iLeadingChars; ++i)
                kPacker.AddChar(1);
            kPacker.AddUChar(static_cast<uint8_t>(iCount));
            auto kPosted = Run(kCase.m_bLobby ? static_cast<KvNetwork&>(*m_pkLobby) : *m_pkGame, RecordOf(kPacker));
            ASSERT_EQ(1u, kPosted.size());
            // The three packets post different classes, so the type of the message selects the
            // list to check; what is neither 154 nor 155 is the channel list.
            if (auto* pkCharacters = dynamic_cast<RvTaskMessage154*>(kPosted[0].get()))
                EXPECT_TRUE(pkCharacters->GetRecords().empty());
            else if (auto* pkWorlds = dynamic_cast<RvTaskMessage155*>(kPosted[0].get()))
                EXPECT_TRUE(pkWorlds->GetRecords().empty());
            else
                EXPECT_TRUE(static_cast<RvTaskMessage219&>(*kPosted[0]).GetEntries().empty());
        }
    }
    // A world whose entry count runs past the packet keeps the world and no entries.
    KvPacker kPacker = StartPacket(12);
    // One world with the byte 9 and the name "W", whose entry count claims 127 with nothing behind
    // it. Unlike the lists above, the outer record was read whole and therefore stays.
    kPacker.AddChar(1);
    kPacker.AddChar(9);
    kPacker.AddString("W");
    kPacker.AddChar(0x7F);
    auto kPosted = Run(*m_pkLobby, RecordOf(kPacker));
    const auto& kWorlds = static_cast<RvTaskMessage155&>(*kPosted.at(0)).GetRecords();
    ASSERT_EQ(1u, kWorlds.size());
    EXPECT_TRUE(kWorlds[0].m_kEntries.empty());
}

TEST_F(RvSessionPacketsTest, AMessageThatCannotBeAllocatedIsNotPosted)
{
    for (const auto& kSample : RvPacketSamples()) {
        SCOPED_TRACE(kSample.m_usPacketId);
        KvNetwork& kNetwork = kSample.m_bLobby ? static_cast<KvNetwork&>(*m_pkLobby) : *m_pkGame;
        KvUnPacker kPacket;
        ASSERT_TRUE(kPacket.CheckHeader(kSample.m_kRecord.data(), static_cast<int>(kSample.m_kRecord.size())));
        m_pkProbe->m_kMessages.clear();
        // From here on the engine's allocations fail at the first attempt. The packet is prepared
        // before this point, and the handler is called directly, to keep the stretch with failing
        // memory as short as possible.
        NiMemorySetFailAfter(0);
        const int iResult = kNetwork.FindHandler(kSample.m_usPacketId)->Handle(0, kPacket);
        // Switched back before any check: the setting is global and would otherwise reach the Tick
        // below and the tests that follow.
        NiMemorySetFailAfter(-1);
        EXPECT_EQ(0, iResult);
        // Without the Tick the probe would be empty even if a message had been posted, since it
        // would still be waiting in the manager.
        m_pkManager->Tick(m_fNow);
        EXPECT_TRUE(m_pkProbe->m_kMessages.empty());
    }
}

// Writes the fuzz target's seeds from the sample table into $TALVERI_WRITE_FUZZ_SEEDS.
TEST(RvPacketSeeds, DISABLED_WriteFuzzSeeds)
{
    // gtest skips tests with the DISABLED_ prefix unless it is told to run them, so a normal run
    // writes no files. The folder must already exist, because std::ofstream creates none.
    const char* pcFolder = std::getenv("TALVERI_WRITE_FUZZ_SEEDS");
    ASSERT_NE(nullptr, pcFolder);
    for (const auto& kSample : RvPacketSamples()) {
        // Gives names such as lobby_8.bin and game_40.bin; the prefix keeps the two sessions apart
        // where they use the same id.
        const std::string kName = std::string(pcFolder) + "/" + (kSample.m_bLobby ? "lobby_" : "game_") +
                                  std::to_string(kSample.m_usPacketId) + ".bin";
        // Binary mode matters on Windows, where text mode would write each 0x0A byte as 0x0D 0x0A
        // and shift the fields behind it. An existing file of that name is replaced.
        std::ofstream kFile(kName, std::ios::binary);
        kFile << kSample.m_kRecord;
    }
}

} // namespace rvsessionpackets_test
