// The movement reports: each function posts its message to every task, and the player's are
// repeated for the partner (the partner's own suppressed) while the own status holds effect 801.

#include "client/game/RvMoveRequests.h"

#include "client/game/records/RvMoveMessages.h"
#include "tests/client/game/SkillTestSupport.h"

#include <sstream>

namespace {

using talveri::test::SkillFieldTest;

class RvMoveRequestsTest : public SkillFieldTest
{
protected:
    // Every move message posted since the last call: code, unit and its floats.
    std::vector<std::string> Moves()
    {
        // Posted messages need ticks to reach the probe, so these run before its record is taken.
        Tick();
        Tick();
        std::vector<std::string> kOut;
        for (const std::string& kSeen : m_pkMoves->Take())
            kOut.push_back(kSeen);
        return kOut;
    }
    // Turns each movement message into one line of text, such as "173:5,1,2,100" for code, unit
    // and floats.
    class MoveProbe : public RvTask
    {
    public:
        MoveProbe() { SetTypeId(4712); }
        bool RecvMsg(RvTaskMessage* pkMessage) override
        {
            std::ostringstream kOut;
            kOut << pkMessage->GetCode() << ":";
            // The float count is part of the message type, so the three casts exclude one another
            // and their order does not matter. A message of another type leaves through the last
            // branch before anything is recorded.
            if (const auto* p = dynamic_cast<const RvUnitFloatsMessage<7>*>(pkMessage))
                Write(kOut, p->GetUnitId(), *p, 7);
            else if (const auto* p4 = dynamic_cast<const RvUnitFloatsMessage<4>*>(pkMessage))
                Write(kOut, p4->GetUnitId(), *p4, 4);
            else if (const auto* p3 = dynamic_cast<const RvUnitFloatsMessage<3>*>(pkMessage))
                Write(kOut, p3->GetUnitId(), *p3, 3);
            else
                return true;
            m_kSeen.push_back(kOut.str());
            return true;
        }
        template <class M> static void Write(std::ostringstream& kOut, int32_t iUnit, const M& kMessage, int iCount)
        {
            // The stream drops trailing zeros, so 10.0f appears as "10" and 100.25f as "100.25" in
            // the expected lines.
            kOut << iUnit;
            for (int i = 0; i < iCount; ++i)
                kOut << "," << kMessage.GetFloat(i);
        }
        std::vector<std::string> Take()
        {
            std::vector<std::string> kSeen;
            // The swap hands over the record and leaves an empty one, so each call returns only
            // what came since the last.
            kSeen.swap(m_kSeen);
            return kSeen;
        }
        std::vector<std::string> m_kSeen;
    };
    void SetUp() override
    {
        SkillFieldTest::SetUp();
        Start();
        m_pkMoves = new MoveProbe;
        Register(m_pkMoves, "MoveProbe", 950);
        Tick();
        // Discards movements seen during start-up, which would otherwise show up in the first
        // case.
        m_pkMoves->Take();
    }
    MoveProbe* m_pkMoves = nullptr;
};

// Each request is tried without and with effect 801. The player's line comes first and the
// partner's copy second, with unit 6 in place of 5 and the floats unchanged. Move, stiff and stop
// use a separate code for the copy (169 and 172, 175 and 176, 173 and 174), while turn uses 177
// for both.
TEST_F(RvMoveRequestsTest, PlayerMovesAreMirroredForTheJoinedPartnerOnly)
{
    const float afMove[7] = {10.0f, 20.0f, 1.0f, 2.0f, 3.5f, 100.0f, 101.0f};
    const float afStiff[4] = {1.0f, 2.0f, 100.0f, 0.5f};
    struct Case
    {
        bool bJoined;
        // The lambdas capture the arrays and the fixture by reference, so they may run only inside
        // this test body.
        std::function<bool()> kCall;
        std::vector<std::string> kExpected;
    };
    const Case akCases[] = {
        {false, [&] { return PostPlayerMoveRequest(OWN, afMove); }, {"169:5,10,20,1,2,3.5,100,101"}},
        {true,
         [&] { return PostPlayerMoveRequest(OWN, afMove); },
         {"169:5,10,20,1,2,3.5,100,101", "172:6,10,20,1,2,3.5,100,101"}},
        {false, [&] { return PostPlayerStiffRequest(OWN, afStiff); }, {"175:5,1,2,100,0.5"}},
        {true, [&] { return PostPlayerStiffRequest(OWN, afStiff); }, {"175:5,1,2,100,0.5", "176:6,1,2,100,0.5"}},
        {false, [&] { return PostPlayerTurnRequest(OWN, 1.5f, 100.0f, 100.25f); }, {"177:5,1.5,100,100.25"}},
        {true,
         [&] { return PostPlayerTurnRequest(OWN, 1.5f, 100.0f, 100.25f); },
         {"177:5,1.5,100,100.25", "177:6,1.5,100,100.25"}},
        {false, [&] { return PostPlayerStopRequest(OWN, 1.0f, 2.0f, 100.0f); }, {"173:5,1,2,100"}},
        {true, [&] { return PostPlayerStopRequest(OWN, 1.0f, 2.0f, 100.0f); }, {"173:5,1,2,100", "174:6,1,2,100"}},
        {false, [&] { return PostPartnerMoveRequest(PARTNER, afMove); }, {"172:6,10,20,1,2,3.5,100,101"}},
        {true, [&] { return PostPartnerMoveRequest(PARTNER, afMove); }, {}},
        {false, [&] { return PostPartnerStiffRequest(PARTNER, afStiff); }, {"176:6,1,2,100,0.5"}},
        {true, [&] { return PostPartnerStiffRequest(PARTNER, afStiff); }, {}},
    };
    int iCase = 0;
    for (const Case& kCase : akCases) {
        // Only the presence of the key 801 counts, so an empty entry is enough. It must be erased
        // again, because all cases share one fixture and the joined state would carry over.
        if (kCase.bJoined)
            Status(OWN).m_statusEffects[801] = RvStatusEffectEntry();
        else
            Status(OWN).m_statusEffects.erase(801);
        // True is expected even where the partner's own report is suppressed, so the result does
        // not tell whether a message went out; the list below does.
        EXPECT_TRUE(kCase.kCall()) << iCase;
        EXPECT_EQ(Moves(), kCase.kExpected) << iCase;
        ++iCase;
    }
}

TEST_F(RvMoveRequestsTest, WithoutTheOwnStatusThePlayerMoveIsPostedAndFalseAnswered)
{
    const float afMove[7] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
    // The effect is set while the status still exists, so the missing copy below comes from the
    // lost status and not from an unjoined partner.
    Status(OWN).m_statusEffects[801] = RvStatusEffectEntry();
    m_pkManager->EndTaskByType(RvPlayerInfo::TYPE_ID);
    // Lets the ending take effect before the requests look for the status.
    Tick();
    // False does not mean that nothing was sent: the player's 169 is posted all the same and only
    // the partner's copy is missing. The partner's own request also answers false, but posts
    // nothing.
    EXPECT_FALSE(PostPlayerMoveRequest(OWN, afMove));
    EXPECT_FALSE(PostPartnerMoveRequest(PARTNER, afMove));
    EXPECT_EQ(Moves(), std::vector<std::string>({"169:5,1,2,3,4,5,6,7"}));
}

} // namespace
