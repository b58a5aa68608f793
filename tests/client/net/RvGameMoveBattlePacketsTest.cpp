/*
 * Feeds hand-built game packets to the client's packet handlers and checks the task messages that
 * come out of them. A test writes the fields in wire order with a packer, passes the result
 * through RunOne or RunHandler, and compares the message's getters with what was written. Where
 * messages are counted or must be absent, the probe's list is cleared first, so that older
 * messages cannot count. Packers share one buffer, so a packet must be run or turned into a record
 * before the next one is started. Field values are mostly distinct, negative or near a type's
 * limit, so that a swapped field or a lost sign shows up.
 */
#include "client/app/RvTaskMessage214.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/net/KvPacketHandler.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "tests/client/net/KvTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace rvgamemovebattle_test {

using kvnet_test::GameHandlerFixture;
using kvnet_test::StartPacket;
using kvnet_test::RecordOf;
using kvnet_test::RunHandler;

using RvGameMoveBattleTest = GameHandlerFixture;

// A unit id and floats 1.5, 2.5, ...
KvPacker UnitFloats(uint16_t usId, int iCount)
{
    KvPacker kPacker = StartPacket(usId);
    kPacker.AddInt(-42);
    // Every float differs from its neighbours, so a swapped or skipped field fails. Steps of 1.0
    // from 1.5 are exact in binary, which makes plain equality valid.
    for (int i = 0; i < iCount; ++i)
        kPacker.AddFloat(1.5f + static_cast<float>(i));
    return kPacker;
}

// The ASSERT leaves only this helper, so after a null message the calling test still goes on to
// its next packet.
template <int N> void ExpectFloats(const std::shared_ptr<RvUnitFloatsMessage<N>>& spMessage)
{
    ASSERT_TRUE(spMessage);
    EXPECT_EQ(spMessage->GetUnitId(), -42);
    for (int i = 0; i < N; ++i)
        EXPECT_EQ(spMessage->GetFloat(i), 1.5f + static_cast<float>(i)) << i;
    // Index N is one past the last float; the getter has to answer 0 there instead of reading
    // beyond its array.
    EXPECT_EQ(spMessage->GetFloat(N), 0.0f);
}

TEST_F(RvGameMoveBattleTest, UnitMovesStopsTurnsAndPlacementsCarryTheirFloatsInOrder)
{
    // Each row gives packet id, float count and expected message code. Packets 31, 33 and 34 share
    // one layout and differ only in the code they post.
    ExpectFloats(RunOne<RvUnitFloatsMessage<7>>(UnitFloats(29, 7), 237));
    ExpectFloats(RunOne<RvUnitFloatsMessage<6>>(UnitFloats(30, 6), 239));
    ExpectFloats(RunOne<RvUnitFloatsMessage<5>>(UnitFloats(31, 5), 240));
    ExpectFloats(RunOne<RvUnitFloatsMessage<5>>(UnitFloats(33, 5), 241));
    ExpectFloats(RunOne<RvUnitFloatsMessage<5>>(UnitFloats(34, 5), 243));
    ExpectFloats(RunOne<RvUnitFloatsMessage<3>>(UnitFloats(112, 3), 242));
    ExpectFloats(RunOne<RvUnitFloatsMessage<3>>(UnitFloats(249, 3), 238));
    ExpectFloats(RunOne<RvUnitFloatsMessage<1>>(UnitFloats(251, 1), 258));
    // The named getters are tied to wire positions here: the third float is 1.5 + 2 = 3.5 and the
    // seventh is 1.5 + 6 = 7.5.
    auto spMove = RunOne<RvUnitMoveMessage>(UnitFloats(29, 7), 237);
    ASSERT_TRUE(spMove);
    EXPECT_EQ(spMove->GetFromX(), 3.5f);
    EXPECT_EQ(spMove->GetArrivalTime(), 7.5f);
}

TEST_F(RvGameMoveBattleTest, ZoneChangeUnitStateAndTheLoneFloat)
{
    KvPacker k35 = StartPacket(35);
    k35.AddInt(302);
    k35.AddInt(-2);
    k35.AddFloat(1.0f);
    k35.AddFloat(2.0f);
    k35.AddFloat(3.0f);
    k35.AddInt(9);
    auto sp244 = RunOne<RvTaskMessage244>(k35, 244);
    ASSERT_TRUE(sp244);
    EXPECT_EQ(sp244->GetZoneId(), 302);
    EXPECT_EQ(sp244->GetZoneSubId(), -2);
    EXPECT_EQ(sp244->GetX(), 1.0f);
    EXPECT_EQ(sp244->GetY(), 2.0f);
    EXPECT_EQ(sp244->GetDirection(), 3.0f);
    EXPECT_EQ(sp244->GetValue(), 9);

    KvPacker k110 = StartPacket(110);
    k110.AddInt(77);
    // The state byte is signed: read as unsigned, -7 would come out as 249.
    k110.AddChar(-7);
    k110.AddInt(1);
    k110.AddInt(2);
    k110.AddInt(3);
    auto sp249 = RunOne<RvTaskMessage249>(k110, 249);
    ASSERT_TRUE(sp249);
    EXPECT_EQ(sp249->GetUnitId(), 77);
    EXPECT_EQ(sp249->GetState(), -7);
    // GetValue counts from 1, not from 0. Comparing the three as one vector also shows their order
    // when the check fails.
    EXPECT_EQ((std::vector<int32_t>{sp249->GetValue(1), sp249->GetValue(2), sp249->GetValue(3)}),
              (std::vector<int32_t>{1, 2, 3}));

    KvPacker k37 = StartPacket(37);
    k37.AddFloat(-0.25f);
    auto sp245 = RunOne<RvTaskMessage245>(k37, 245);
    ASSERT_TRUE(sp245);
    EXPECT_EQ(sp245->GetValue(), -0.25f);
}

TEST_F(RvGameMoveBattleTest, TheClockSampleReachesTheTasksBeforeTheNextPacket)
{
    KvPacker kPacker = StartPacket(244);
    kPacker.AddULong(0xFFFFFFF0u);
    kPacker.AddFloat(1234.5f);
    const std::string kRecord = RecordOf(kPacker);
    KvUnPacker kPacket;
    // The packet is opened by hand because the handler is called directly below. The header check
    // has to succeed before the handler reads any fields.
    ASSERT_TRUE(kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
    m_pkProbe->m_kMessages.clear();
    // No tick: the handler itself delivers it.
    EXPECT_EQ(0, m_pkGame->FindHandler(244)->Handle(0, kPacket));
    auto kSamples = m_pkProbe->As<RvTaskMessage214>(214);
    ASSERT_EQ(kSamples.size(), 1u);
    EXPECT_EQ(kSamples[0]->GetEchoedTick(), 0xFFFFFFF0u);
    EXPECT_EQ(kSamples[0]->GetServerTime(), 1234.5f);
}

TEST_F(RvGameMoveBattleTest, NoticesCutTheirTextsAndWidenTheShortWithItsSign)
{
    struct Case
    {
        uint16_t usPacket;
        uint32_t uiCode;
        // Longest text that survives, in characters; anything beyond it is cut off.
        size_t stKept;
    };
    for (const Case& kCase : {Case{255, 429, 127}, Case{257, 278, 31}}) {
        SCOPED_TRACE(kCase.usPacket);
        // The lengths cover empty, short, exactly at the limit, one over and far over. For packet
        // 255 a text of 128 arrives as 127 characters, and for packet 257 a text of 32 arrives as
        // 31.
        for (size_t stLength : {size_t{0}, size_t{5}, kCase.stKept, kCase.stKept + 1, size_t{400}}) {
            KvPacker kPacker = StartPacket(kCase.usPacket);
            kPacker.AddInt(31);
            kPacker.AddString(std::string(stLength, 'x'));
            m_pkProbe->m_kMessages.clear();
            ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(kPacker)));
            ASSERT_EQ(1, m_pkProbe->Count(kCase.uiCode));
            const RvTaskMessage& kMessage = *m_pkProbe->Of(kCase.uiCode)[0];
            // The static_cast does no check of its own; it relies on the message having been
            // looked up by its code. A new case with a third code needs its own branch here, or it
            // would be cast to the wrong type.
            const char* pcText = kCase.uiCode == 429 ? static_cast<const RvTaskMessage429&>(kMessage).GetText()
                                                     : static_cast<const RvTaskMessage278&>(kMessage).GetText();
            EXPECT_EQ(std::string(pcText), std::string(std::min(stLength, kCase.stKept), 'x'));
        }
    }
    // The values are -1 and both ends of the 16-bit range. Widened without its sign, -1 would
    // arrive as 65535.
    for (int16_t sValue : {int16_t{-1}, int16_t{-32768}, int16_t{32767}}) {
        KvPacker kPacker = StartPacket(294);
        kPacker.AddInt(8);
        kPacker.AddShort(sValue);
        m_pkProbe->m_kMessages.clear();
        ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(kPacker)));
        ASSERT_EQ(1, m_pkProbe->Count(259));
        EXPECT_EQ(m_pkProbe->Of(259)[0]->GetParam1(), 8);
        EXPECT_EQ(m_pkProbe->Of(259)[0]->GetParam2(), sValue);
    }
}

TEST_F(RvGameMoveBattleTest, SkillPerformancesAndNoticesCarryTheirFieldsInOrder)
{
    KvPacker k51 = StartPacket(51);
    k51.AddInt(70);
    k51.AddUInt(0xFFFFFFFEu);
    k51.AddChar(-3);
    k51.AddFloat(1000.5f);
    // 200 and 201 lie above 127, so these two bytes must be read as unsigned, unlike the -3 before
    // them. As signed bytes they would be -56 and -55.
    k51.AddUChar(200);
    k51.AddUChar(201);
    k51.AddFloat(-1.0f);
    k51.AddFloat(2.0f);
    auto sp303 = RunOne<RvTaskMessage303>(k51, 303);
    ASSERT_TRUE(sp303);
    EXPECT_EQ(sp303->Get<0>(), 70);
    EXPECT_EQ(sp303->Get<1>(), 0xFFFFFFFEu);
    EXPECT_EQ(sp303->Get<2>(), -3);
    EXPECT_EQ(sp303->Get<3>(), 1000.5f);
    EXPECT_EQ(sp303->Get<4>(), 200);
    EXPECT_EQ(sp303->Get<5>(), 201);
    EXPECT_EQ(sp303->Get<6>(), -1.0f);
    EXPECT_EQ(sp303->Get<7>(), 2.0f);

    KvPacker k80 = StartPacket(80);
    k80.AddInt(4);
    k80.AddChar(5);
    k80.AddChar(2);
    auto sp427 = RunOne<RvTaskMessage427>(k80, 427);
    ASSERT_TRUE(sp427);
    EXPECT_EQ(sp427->Get<1>(), 5);
    // The byte sent is 2, so the flag must count as set for a value other than 1.
    EXPECT_TRUE(sp427->Get<2>());

    KvPacker k85 = StartPacket(85);
    k85.AddInt(6);
    k85.AddChar(1);
    k85.AddChar(2);
    k85.AddUInt(3);
    k85.AddChar(-4);
    k85.AddUInt(5);
    auto sp273 = RunOne<RvTaskMessage273>(k85, 273);
    ASSERT_TRUE(sp273);
    EXPECT_EQ(sp273->Get<0>(), 6);
    // This field follows two single bytes; reading either with another width would shift it and
    // everything after it.
    EXPECT_EQ(sp273->Get<3>(), 3u);
    EXPECT_EQ(sp273->Get<4>(), -4);
    EXPECT_EQ(sp273->Get<5>(), 5u);

    KvPacker k70 = StartPacket(70);
    k70.AddInt(1);
    k70.AddInt(2);
    k70.AddInt(3);
    auto sp252 = RunOne<RvTaskMessage252>(k70, 252);
    ASSERT_TRUE(sp252);
    // The packet has only three ints, but the message has a field the packet does not fill. Field
    // 2 stays 0 and the third int lands in field 3.
    EXPECT_EQ(sp252->Get<2>(), 0);
    EXPECT_EQ(sp252->Get<3>(), 3);
}

// Appends one target entry of packet 56. The fixed part comes first, and both list counts precede
// both lists, so a reader must keep the second count while it reads the added effects.
void AddTarget(KvPacker& k, int32_t iTarget, const std::vector<uint32_t>& kAdded, const std::vector<uint32_t>& kRemoved)
{
    k.AddInt(-100);
    k.AddInt(iTarget);
    k.AddUChar(1);
    k.AddInt(2);
    k.AddUChar(3);
    // The largest unsigned short; it must come back as 65535 and not as -1.
    k.AddUShort(0xFFFF);
    k.AddUChar(5);
    k.AddInt(6);
    for (int i = 0; i < 6; ++i)
        k.AddFloat(static_cast<float>(i));
    k.AddUChar(7);
    k.AddUInt(static_cast<uint32_t>(kAdded.size()));
    k.AddUInt(static_cast<uint32_t>(kRemoved.size()));
    // Numbers the added effects from 1 and serves as both the int and the byte of an entry. Ids
    // 40, 41, 40 thus get 1, 2 and 3, which tells the two entries for 40 apart.
    int iValue = 0;
    for (uint32_t uiId : kAdded) {
        k.AddUInt(uiId);
        k.AddInt(++iValue);
        k.AddUChar(static_cast<uint8_t>(iValue));
    }
    for (uint32_t uiId : kRemoved)
        k.AddUInt(uiId);
}

TEST_F(RvGameMoveBattleTest, SkillResultsKeepTheirTargetsInOrder)
{
    // With no targets the packet ends at the count, and the message must still arrive with an
    // empty target list.
    for (int iTargets : {0, 2}) {
        SCOPED_TRACE(iTargets);
        KvPacker k = StartPacket(56);
        k.AddInt(70);
        k.AddUInt(3001);
        k.AddChar(-1);
        k.AddUInt(static_cast<uint32_t>(iTargets));
        if (iTargets) {
            AddTarget(k, 71, {40, 41, 40}, {}); // 40 twice: the later entry holds
            AddTarget(k, 72, {}, {44, 45});
        }
        auto spMessage = RunOne<RvTaskMessage308>(k, 308);
        ASSERT_TRUE(spMessage);
        EXPECT_EQ(spMessage->GetPerformerId(), 70);
        EXPECT_EQ(spMessage->GetSkillId(), 3001u);
        EXPECT_EQ(spMessage->GetByte(), -1);
        const RvSkillResult& kResult = *spMessage->GetResult();
        EXPECT_EQ(kResult.m_performerId, 70);
        EXPECT_EQ(kResult.m_skillId, 3001u);
        ASSERT_EQ(kResult.m_targets.size(), static_cast<size_t>(iTargets));
        if (!iTargets)
            continue;
        const RvSkillTargetResult& kFirst = kResult.m_targets[0];
        EXPECT_EQ(kFirst.m_targetId, 71);
        EXPECT_EQ(kFirst.m_value1, -100);
        EXPECT_EQ(kFirst.m_value3, 0xFFFF);
        EXPECT_EQ(kFirst.m_floats[5], 5.0f);
        EXPECT_EQ(kFirst.m_byte4, 7);
        // Three entries were sent, but the effects are keyed by id, so 40 and 41 remain. Id 40
        // holds 3 from the last entry, not 1 from the first.
        ASSERT_EQ(kFirst.m_effectsAdded.size(), 2u);
        EXPECT_EQ(kFirst.m_effectsAdded.at(40).m_duration, 3);
        EXPECT_TRUE(kFirst.m_effectsRemoved.empty());
        // The second target reads correctly only if the first one was consumed to its last byte,
        // including the repeated effect.
        EXPECT_EQ(kResult.m_targets[1].m_targetId, 72);
        EXPECT_EQ(kResult.m_targets[1].m_effectsRemoved, (std::vector<uint32_t>{44, 45}));
    }
}

TEST_F(RvGameMoveBattleTest, EffectListsAndThePacketThatPostsNothing)
{
    KvPacker k68 = StartPacket(68);
    k68.AddInt(5);
    k68.AddUInt(2);
    for (uint32_t uiId : {9u, 9u}) {
        k68.AddUInt(uiId);
        k68.AddInt(-1);
        k68.AddUChar(4);
    }
    auto sp316 = RunOne<RvTaskMessage316>(k68, 316);
    ASSERT_TRUE(sp316);
    EXPECT_EQ(sp316->GetUnitId(), 5);
    // This list keeps duplicates: id 9 was sent twice and both entries stay, unlike the added
    // effects of packet 56.
    EXPECT_EQ(sp316->GetEffects().size(), 2u);
    EXPECT_EQ(sp316->GetEffects()[1].m_level, 4);

    KvPacker k69 = StartPacket(69);
    k69.AddInt(5);
    // This stands where packet 68 has its count. The list ends up with just 12, the one id that
    // follows.
    k69.AddUInt(0xFFFFFFFFu);
    k69.AddUInt(12);
    auto sp317 = RunOne<RvTaskMessage317>(k69, 317);
    ASSERT_TRUE(sp317);
    EXPECT_EQ(sp317->GetEffectIds(), (std::vector<uint32_t>{12}));

    KvPacker k62 = StartPacket(62);
    k62.AddInt(1);
    k62.AddInt(2);
    m_pkProbe->m_kMessages.clear();
    ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(k62)));
    // Looking at once would miss a delayed message, such as the level-ups that arrive 1.2 seconds
    // late, so two seconds pass before the probe must still be empty.
    RunUntil(m_fNow + 2.0f);
    EXPECT_TRUE(m_pkProbe->m_kMessages.empty());
}

TEST_F(RvGameMoveBattleTest, LevelUpsArriveOnePointTwoSecondsLate)
{
    KvPacker k71 = StartPacket(71);
    k71.AddInt(5);
    k71.AddChar(1);
    k71.AddChar(30);
    k71.AddInt(99999);
    k71.AddShort(900);
    k71.AddShort(300);
    k71.AddInt(4);
    m_pkProbe->m_kMessages.clear();
    // Taken before either packet is handled, so both delays are measured from the same moment.
    const float fStart = m_fNow;
    ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(k71)));
    // One packer at a time: they share their buffer.
    KvPacker k72 = StartPacket(72);
    k72.AddInt(5);
    k72.AddChar(31);
    k72.AddInt(100000);
    for (int i = 0; i < 26; ++i)
        k72.AddShort(static_cast<int16_t>(i));
    k72.AddUInt(3);
    k72.AddUInt(1001);
    // An id of 0xFFFFFFFF marks an entry that is left out of the skills but still uses up its
    // position. So 1003 keeps slot 2 instead of moving up to 1.
    k72.AddUInt(0xFFFFFFFFu);
    k72.AddUInt(1003);
    ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(k72)));
    // The two ticks bracket the 1.2 second delay: nothing at 1.1, both messages at 1.3, in the
    // order their packets were handled.
    TickAt(fStart + 1.1f);
    EXPECT_TRUE(m_pkProbe->m_kMessages.empty());
    TickAt(fStart + 1.3f);
    ASSERT_EQ((std::vector<uint32_t>{253, 254}), m_pkProbe->Codes());
    auto sp253 = m_pkProbe->As<RvTaskMessage253>(253).at(0);
    EXPECT_EQ(sp253->Get<2>(), 30);
    EXPECT_EQ(sp253->Get<3>(), 99999);
    EXPECT_EQ(sp253->Get<4>(), 900);
    EXPECT_EQ(sp253->Get<5>(), 300);
    EXPECT_EQ(sp253->Get<6>(), 4);
    auto sp254 = m_pkProbe->As<RvTaskMessage254>(254).at(0);
    EXPECT_EQ(sp254->m_level, 31);
    ASSERT_EQ(sp254->m_skills.size(), 2u);
    EXPECT_EQ(sp254->m_skills.at(1003).m_slotIndex, 2);
    EXPECT_EQ(sp254->m_skills.at(1001).m_slotIndex, 0);
}

// The parameter tables: the Short at position i carries the value 100 + i.
TEST_F(RvGameMoveBattleTest, ParameterTablesReadTheirShortsInTheirOrders)
{
    // Where one Short ends up. F is m_firstValues, S is m_secondValues and X is the extras array;
    // iIndex is the map key or the array index.
    struct Slot
    {
        char cMap;
        int iIndex;
    };
    // The position in the list is the position on the wire. F and S alternate except at keys 6 and
    // 7, which have only an F value: F6 is entry 12 and expects 112, F7 expects 113, and F12
    // follows with 114.
    const std::vector<Slot> kTable = {{'F', 0},  {'S', 0},  {'F', 1},  {'S', 1},  {'F', 2},  {'S', 2},  {'F', 3},
                                      {'S', 3},  {'F', 4},  {'S', 4},  {'F', 5},  {'S', 5},  {'F', 6},  {'F', 7},
                                      {'F', 12}, {'S', 12}, {'F', 13}, {'S', 13}, {'F', 14}, {'S', 14}, {'F', 15},
                                      {'S', 15}, {'F', 19}, {'S', 19}, {'F', 20}, {'S', 20}};
    const std::vector<Slot> k75 = {{'S', 0},  {'S', 1},  {'S', 2},  {'S', 3},  {'S', 4},  {'S', 5},  {'F', 6},
                                   {'F', 7},  {'S', 12}, {'S', 13}, {'S', 14}, {'S', 15}, {'S', 19}, {'S', 20},
                                   {'F', 12}, {'F', 13}, {'F', 14}, {'F', 15}, {'F', 19}, {'F', 20}};
    // 76: as 75 with extra A and B (X) after S20.
    std::vector<Slot> k76(k75.begin(), k75.begin() + 14);
    k76.push_back({'X', 0});
    k76.push_back({'X', 1});
    // The two extras push the remaining F values back by two: F12 expects 114 in packet 75 but 116
    // in packet 76.
    k76.insert(k76.end(), k75.begin() + 14, k75.end());

    // Walks the order list and compares each value with its wire position. psExtra may be null
    // only when the list has no X entry.
    auto Check = [](const RvUnitParamsMessage& kMessage, const std::vector<Slot>& kOrder, int16_t* psExtra) {
        size_t stPairs = 0;
        for (size_t i = 0; i < kOrder.size(); ++i) {
            const int16_t sExpected = static_cast<int16_t>(100 + i);
            if (kOrder[i].cMap == 'X') {
                EXPECT_EQ(psExtra[kOrder[i].iIndex], sExpected);
                continue;
            }
            const RvParamValueMap& kMap = kOrder[i].cMap == 'F' ? kMessage.m_firstValues : kMessage.m_secondValues;
            // The key is checked before at(), which would throw on a missing one. A failure leaves
            // just this lambda.
            ASSERT_EQ(kMap.count(kOrder[i].iIndex), 1u) << kOrder[i].cMap << kOrder[i].iIndex;
            EXPECT_EQ(kMap.at(kOrder[i].iIndex), sExpected) << kOrder[i].cMap << kOrder[i].iIndex;
            ++stPairs;
        }
        // Catches keys the table does not name. Extras are not counted, since they live outside
        // the two maps.
        EXPECT_EQ(kMessage.m_firstValues.size() + kMessage.m_secondValues.size(), stPairs);
    };
    auto Shorts = [](KvPacker& k, size_t stCount) {
        for (size_t i = 0; i < stCount; ++i)
            k.AddShort(static_cast<int16_t>(100 + i));
    };

    KvPacker k74 = StartPacket(74);
    k74.AddInt(6);
    Shorts(k74, 26);
    // Comes after the shorts, so it reads as -9 only if exactly 26 of them were consumed.
    k74.AddInt(-9);
    auto sp255 = RunOne<RvUnitParamTableMessage>(k74, 255);
    ASSERT_TRUE(sp255);
    EXPECT_EQ(sp255->m_unitId, 6);
    EXPECT_EQ(sp255->m_value, -9);
    Check(*sp255, kTable, nullptr);

    KvPacker k75p = StartPacket(75);
    k75p.AddInt(6);
    k75p.AddUChar(200);
    k75p.AddLongLong(-5);
    k75p.AddUInt(7);
    Shorts(k75p, 20);
    auto sp257 = RunOne<RvTaskMessage257>(k75p, 257);
    ASSERT_TRUE(sp257);
    EXPECT_EQ(sp257->m_byte, 200);
    EXPECT_EQ(sp257->m_value64, -5);
    EXPECT_EQ(sp257->m_value, 7u);
    Check(*sp257, k75, nullptr);

    KvPacker k76p = StartPacket(76);
    k76p.AddInt(6);
    Shorts(k76p, 22);
    auto sp256 = RunOne<RvUnitParamTableMessage>(k76p, 256);
    ASSERT_TRUE(sp256);
    // Copied into an array so that the X entries can reach the two members by index.
    int16_t asExtra[2] = {sp256->m_extraA, sp256->m_extraB};
    Check(*sp256, k76, asExtra);

    KvPacker k72 = StartPacket(72);
    k72.AddInt(6);
    k72.AddChar(2);
    k72.AddInt(3);
    Shorts(k72, 26);
    k72.AddUInt(0);
    m_pkProbe->m_kMessages.clear();
    ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(k72)));
    // Packet 72 is delivered late, so time has to run past its 1.2 second delay before the probe
    // is read.
    RunUntil(m_fNow + 1.5f);
    auto kLevelUps = m_pkProbe->As<RvTaskMessage254>(254);
    ASSERT_EQ(kLevelUps.size(), 1u);
    Check(*kLevelUps[0], kTable, nullptr);
}

TEST_F(RvGameMoveBattleTest, HugeCountsEndWithThePacket)
{
    // The largest positive int32 and the largest uint32. Read as a signed count, the second
    // becomes -1.
    for (uint32_t uiCount : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(uiCount);
        KvPacker k56 = StartPacket(56);
        k56.AddInt(1);
        k56.AddUInt(2);
        k56.AddChar(3);
        k56.AddUInt(1);
        // The target is written out by hand because AddTarget always sends the true list sizes,
        // and this one needs false counts.
        k56.AddInt(0);
        k56.AddInt(9);
        k56.AddUChar(0);
        k56.AddInt(0);
        k56.AddUChar(0);
        k56.AddUShort(0);
        k56.AddUChar(0);
        k56.AddInt(0);
        for (int i = 0; i < 6; ++i)
            k56.AddFloat(0.0f);
        k56.AddUChar(0);
        k56.AddUInt(uiCount);
        k56.AddUInt(uiCount);
        // An added effect takes 4 + 4 + 1 = 9 bytes, so these four must stay unread for the
        // removed list.
        k56.AddUInt(5);
        auto sp308 = RunOne<RvTaskMessage308>(k56, 308);
        ASSERT_TRUE(sp308);
        ASSERT_EQ(sp308->GetResult()->m_targets.size(), 1u);
        // Four bytes left: no added effect fits, one removed id does.
        EXPECT_TRUE(sp308->GetResult()->m_targets[0].m_effectsAdded.empty());
        EXPECT_EQ(sp308->GetResult()->m_targets[0].m_effectsRemoved, (std::vector<uint32_t>{5}));

        KvPacker k77 = StartPacket(77);
        k77.AddInt(1);
        k77.AddInt(static_cast<int32_t>(uiCount));
        k77.AddChar(2);
        k77.AddInt(3);
        auto sp425 = RunOne<RvTaskMessage425>(k77, 425);
        ASSERT_TRUE(sp425);
        // 0xFFFFFFFF as an Int count is negative: no entry.
        EXPECT_EQ(sp425->m_values.size(), uiCount == 0x7FFFFFFFu ? 1u : 0u);

        KvPacker k83 = StartPacket(83);
        k83.AddInt(1);
        k83.AddInt(static_cast<int32_t>(uiCount));
        k83.AddUInt(2);
        k83.AddInt(3);
        auto sp272 = RunOne<RvTaskMessage272>(k83, 272);
        ASSERT_TRUE(sp272);
        // The same rule with a larger entry of two 4-byte fields: the positive count gives one
        // entry, the negative one gives none.
        EXPECT_EQ(sp272->m_values.size(), uiCount == 0x7FFFFFFFu ? 1u : 0u);
    }
}

} // namespace rvgamemovebattle_test
