// The party status task and window 3 together: the other members copied from the player data into the rows,
// one update per changed value, names greyed when down, the partner's icon and gauge, the status icon, the
// leader change, clicks turned into target selections, and the end when the party is gone.

#include "tests/client/tasks/HudTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/records/RvSocialRecords.h"
#include "client/tasks/RvInterfacePartyInfoTask.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/HostTestWindow.h"

namespace window_test {
namespace {

// What the task sent to window 3, one line per update: "name 0 Aoi ffffffff", "hp 1 30/100", ...
std::vector<std::string> g_kPartyUpdates;
// The hook that was in place before NotePartyUpdate. OpenParty saves it, NotePartyUpdate hands
// each event on to it, and TearDown puts it back. While it is null, NotePartyUpdate dispatches the
// event itself.
KvUI_GFCManager::EventHook g_pfnPartyNextHook = nullptr;

// Pads to eight lower-case digits, so a colour always has the same width in the expected lines,
// such as ff787878.
std::string PartyHex(uint32_t uiValue)
{
    char acOut[16];
    snprintf(acOut, sizeof(acOut), "%08x", uiValue);
    return acOut;
}

// Listens without consuming: whatever is noted, the event still goes on at the end and the result
// of that call is returned. Status and control events count only when they carry window 3's
// handle.
bool NotePartyUpdate(KvUI_UIEvent* pkEvent)
{
    const int32_t iWindow3 = RvUI_InterfaceManager::GetWindow(RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY);
    if (const auto* pkGame = dynamic_cast<const KvUI_GameEvent*>(pkEvent)) {
        // The count event has no window check, because its first value is the count itself. The
        // status event carries the window handle first, then row and icon: values {handle, 0, 2}
        // become "status 0 2".
        if (pkEvent->m_iType == 27)
            g_kPartyUpdates.push_back("count " + std::to_string(pkGame->m_aiValues[0]));
        if (pkEvent->m_iType == 28 && pkGame->m_aiValues[0] == iWindow3)
            g_kPartyUpdates.push_back("status " + std::to_string(pkGame->m_aiValues[1]) + " " +
                                      std::to_string(pkGame->m_aiValues[2]));
    } else if (const auto* pkControl = dynamic_cast<const KvUI_ControlEvent*>(pkEvent);
               pkControl && pkControl->m_kGCD.m_iWindowHandle == iWindow3) {
        // For control events the row index travels in m_iReserved2 of the control's GCD.
        const std::string kRow = std::to_string(pkControl->m_kGCD.m_iReserved2);
        // The payload's class decides the kind of line. A null payload or one of another class
        // fails every cast and adds nothing.
        if (const auto* pkName = dynamic_cast<const KvUI_LabelEventData*>(pkControl->m_pkPayload))
            g_kPartyUpdates.push_back("name " + kRow + " " + GString(pkName->m_kText.c_str()).ToUtf8() + " " +
                                      PartyHex(pkName->m_uiColor));
        else if (const auto* pkLevel = dynamic_cast<const KvUI_BitmapFontEventData*>(pkControl->m_pkPayload))
            g_kPartyUpdates.push_back("level " + kRow + " " + GString(pkLevel->m_kText.c_str()).ToUtf8());
        else if (const auto* pkBar = dynamic_cast<const KvUI_PointBarEventData*>(pkControl->m_pkPayload))
            g_kPartyUpdates.push_back((pkControl->m_kGCD.m_iSubId == 0 ? "hp " : "mp ") + kRow + " " +
                                      std::to_string(pkBar->m_iValue) + "/" + std::to_string(pkBar->m_iMaximum));
        else if (const auto* pkIcon = dynamic_cast<const KvUI_IconEventData*>(pkControl->m_pkPayload)) {
            // An icon payload with the gauge flag is noted as the partner's gauge, any other as
            // the base icon. The gauge floats are cut to whole numbers, so 30 of 60 reads "30/60".
            if (pkIcon->m_uiFlags & KvUI_IconEventData::FLAG_GAUGE_VALUE)
                g_kPartyUpdates.push_back("partner " + kRow + " " + std::to_string(int(pkIcon->m_fGaugeValue)) + "/" +
                                          std::to_string(int(pkIcon->m_fGaugeMaximum)));
            else
                g_kPartyUpdates.push_back("icon " + kRow);
        }
    }
    return g_pfnPartyNextHook ? g_pfnPartyNextHook(pkEvent) : KvUI_GFCManager::ProcessEventMessage(pkEvent, false);
}

// The real task with its questions about the player, the control state and the shift key answered
// by the test. Everything else in the task runs as it is.
class PartyInfoWithTestPlayer : public RvInterfacePartyInfoTask
{
public:
    // Static, because the factory creates the task and a test may set the switches without holding
    // the instance. They outlive a test, so SetUp resets both.
    static bool s_bShift;
    static bool s_bPlayerControlled;

protected:
    // Without a present player it returns false and leaves iUnitId untouched.
    bool OwnUnitId(int32_t& iUnitId) const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        if (!pkPlayer || !pkPlayer->present)
            return false;
        iUnitId = pkPlayer->unitId;
        return true;
    }
    const RvPlayerData* OwnData() const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        return pkPlayer && pkPlayer->present ? pkPlayer->data.Get() : nullptr;
    }
    bool IsPlayerControlled() const override { return s_bPlayerControlled; }
    bool IsShiftHeld() const override { return s_bShift; }
};
bool PartyInfoWithTestPlayer::s_bShift = false;
bool PartyInfoWithTestPlayer::s_bPlayerControlled = true;

// Handed to the task factory through TaskSwaps under the real type id, so the normal interface
// request creates the test class. The message is not used.
RvTask* CreatePartyInfoWithTestPlayer(const RvTaskMessage*)
{
    return new PartyInfoWithTestPlayer;
}

// The target-selection task (type 23): the selections it was asked for, as "unit/mode".
class PartyTargetProbe : public RvTask
{
public:
    // Taking the target-selection type id is what makes selections posted to that type arrive
    // here.
    PartyTargetProbe() { SetTypeId(RV_TASK_TYPE_TARGET_ACCESS); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // The suffix appears unless access kind and sub id are both -1, so a selection with other
        // values fails a comparison with plain "90/1".
        if (const auto* pkTarget = dynamic_cast<const RvTaskMessage72*>(pkMessage))
            seen.push_back(std::to_string(pkTarget->GetUnitId()) + "/" + std::to_string(pkTarget->GetSide()) +
                           (pkTarget->GetAccessKind() == -1 && pkTarget->GetSubId() == -1 ? "" : " (not -1, -1)"));
        return true;
    }
    std::vector<std::string> seen;
};

// The fixed values show up in the expected lines as level 12, HP out of 100 and MP 20/40. Partner
// unit 0 with model -1 stands for no partner, which the task reports as "partner 0 -1/-1" for row
// 0.
RvPartyMemberRecord PartyMember(int32_t iUnitId, const char* pcName, uint8_t ucLeader, int16_t sHp)
{
    RvPartyMemberRecord kRecord;
    kRecord.m_unitId = iUnitId;
    kRecord.m_name = pcName;
    kRecord.m_leaderFlag = ucLeader;
    kRecord.m_value = 12;
    kRecord.m_maxHp = 100;
    kRecord.m_hp = sHp;
    kRecord.m_maxMp = 40;
    kRecord.m_mp = 20;
    kRecord.m_partnerUnitId = 0;
    kRecord.m_partnerModelId = -1;
    return kRecord;
}

class PartyInfoTask : public HudTaskTest
{
protected:
    std::set<int32_t> OwnTypes() const override
    {
        return {RvInterfacePartyInfoTask::TYPE_ID, RV_TASK_TYPE_TARGET_ACCESS};
    }
    std::vector<std::pair<int32_t, RvTaskFactory::CreateFunction>> TaskSwaps() const override
    {
        return {{RvInterfacePartyInfoTask::TYPE_ID, &CreatePartyInfoWithTestPlayer}};
    }
    void SetUp() override
    {
        HudTaskTest::SetUp();
        RegisterWindowClass("RvUI_Window_BICharacterStatusOfParty", &RvUI_WindowClassList::Construct<HostTestWindow>);
        PartyInfoWithTestPlayer::s_bShift = false;
        PartyInfoWithTestPlayer::s_bPlayerControlled = true;
    }
    void TearDown() override
    {
        // The hook goes back before the base class tears down, so events from that phase are no
        // longer noted.
        KvUI_GFCManager::SetEventHook(g_pfnPartyNextHook);
        g_pfnPartyNextHook = nullptr;
        HudTaskTest::TearDown();
    }
    // The party of the player (77, leader) with the members given, and the task opened as the game opens it.
    void OpenParty(std::vector<RvPartyMemberRecord> kOthers)
    {
        auto& kParty = m_kPlayer.data->m_party;
        // The player's own record has to be in the party, since the task ends at once without it.
        kParty[77] = PartyMember(77, "自分", 1, 100);
        for (const RvPartyMemberRecord& kRecord : kOthers)
            kParty[kRecord.m_unitId] = kRecord;
        StartGame();
        m_pkTargets = AddTask(new PartyTargetProbe);
        // The list is global, so lines left by an earlier test must go before the new hook starts
        // noting.
        g_kPartyUpdates.clear();
        g_pfnPartyNextHook = KvUI_GFCManager::GetEventHook();
        KvUI_GFCManager::SetEventHook(&NotePartyUpdate);
        // The request comes last: the party, the probe and the hook must be ready, because the
        // tests read the first row updates straight after this call.
        Request(new RvProcRequestMessage(RV_INTERFACE_PARTY_INFO, 0, 0, 0, 0));
        m_pkTask = dynamic_cast<RvInterfacePartyInfoTask*>(Tasks()->FindTask(RvInterfacePartyInfoTask::TYPE_ID));
    }
    // Posts and then runs, so the task has handled the message on return. iParam1 is a unit id for
    // 368 and 371, and a row for 970.
    void Send(uint32_t uiCode, int32_t iParam1 = 0)
    {
        Tasks()->PostMessageToType(new RvTaskMessage(uiCode, iParam1, 0), RvInterfacePartyInfoTask::TYPE_ID);
        Run();
    }
    // The swap empties the global list, so each call returns only what was sent since the previous
    // one.
    std::vector<std::string> TakeUpdates()
    {
        std::vector<std::string> kOut;
        kOut.swap(g_kPartyUpdates);
        return kOut;
    }
    // Indexing an unknown unit id would add a blank member to the party, so pass only ids given to
    // OpenParty.
    RvPartyMemberRecord& Member(int32_t iUnitId) { return m_kPlayer.data->m_party[iUnitId]; }
    // The target selections sent: "unit/mode".
    std::vector<std::string> Targets()
    {
        std::vector<std::string> kOut;
        kOut.swap(m_pkTargets->seen);
        return kOut;
    }

    // Set by OpenParty and not updated later; a test that ends the task looks it up by type
    // instead.
    RvInterfacePartyInfoTask* m_pkTask = nullptr;
    PartyTargetProbe* m_pkTargets = nullptr;
};

using Updates = std::vector<std::string>;

// The members are passed as 95, 90 and must come out as row 0 for 90 and row 1 for 95. Comparing
// the whole list also fixes the order of updates within a row and shows that nothing extra is
// sent.
TEST_F(PartyInfoTask, TheOtherMembersBecomeRowsInUnitIdOrder)
{
    RvPartyMemberRecord kWithPartner = PartyMember(90, "ミサキ", 0, 0);
    kWithPartner.m_partnerUnitId = 900;
    kWithPartner.m_partnerHp = 30;
    kWithPartner.m_partnerMaxHp = 60;
    OpenParty({PartyMember(95, "カズヤ", 0, 50), kWithPartner});
    ASSERT_NE(m_pkTask, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY), 1);
    // The player's own record is never a row; a member at 0 HP is grey; no partner: the base icon and -1.
    EXPECT_EQ(TakeUpdates(), (Updates{"count 2", "name 0 ミサキ ff787878", "level 0 12", "hp 0 0/100", "mp 0 20/40",
                                      "icon 0", "partner 0 30/60", "name 1 カズヤ ffffffff", "level 1 12",
                                      "hp 1 50/100", "mp 1 20/40", "icon 1", "partner 1 -1/-1"}));
}

TEST_F(PartyInfoTask, OnlyChangedValuesAreSentAndTheNameFollowsTheHp)
{
    OpenParty({PartyMember(90, "ミサキ", 0, 50)});
    ASSERT_NE(m_pkTask, nullptr);
    TakeUpdates();
    Member(90).m_hp = 0;
    Send(371, 90);
    // The name is sent again because its colour depends on HP. The status line comes even though
    // the icon stays 0, while level, MP and partner, being unchanged, send nothing.
    EXPECT_EQ(TakeUpdates(), (Updates{"hp 0 0/100", "name 0 ミサキ ff787878", "status 0 0"}));
    Member(90).m_hp = 10;
    Member(90).m_statusEffects[17] = {};
    Member(90).m_statusEffects[3] = {};
    Send(371, 90);
    // Back to the normal colour; effects 3 and 17 together show icon 2.
    EXPECT_EQ(TakeUpdates(), (Updates{"hp 0 10/100", "name 0 ミサキ ffffffff", "status 0 2"}));
    // A status message for a unit that no row has changes nothing.
    Send(371, 1234);
    EXPECT_TRUE(TakeUpdates().empty());
}

TEST_F(PartyInfoTask, ALeaderChangeRedrawsTheNewAndThePreviousLeader)
{
    OpenParty({PartyMember(90, "ミサキ", 0, 50), PartyMember(95, "カズヤ", 1, 50)});
    ASSERT_NE(m_pkTask, nullptr);
    // The player's own record has the leader flag too, yet the task settles on 95.
    EXPECT_EQ(m_pkTask->leaderId, 95);
    TakeUpdates();
    Member(95).m_leaderFlag = 0;
    Member(90).m_leaderFlag = 1;
    Send(368, 90);
    // Only names and status icons are sent again: ffffe2be for the new leader, ffffffff for the
    // old one.
    EXPECT_EQ(TakeUpdates(), (Updates{"name 0 ミサキ ffffe2be", "status 0 0", "name 1 カズヤ ffffffff", "status 1 0"}));
}

TEST_F(PartyInfoTask, ClicksSelectTheMemberOrItsPartnerAndShiftSwapsTheMode)
{
    RvPartyMemberRecord kWithPartner = PartyMember(90, "ミサキ", 0, 50);
    kWithPartner.m_partnerUnitId = 900;
    OpenParty({kWithPartner});
    ASSERT_NE(m_pkTask, nullptr);
    TakeMessages();
    // The four sends cover both switches. Mode is 1 when exactly one of player control and shift
    // is on, otherwise 2: control alone gives 1, both give 2, shift alone 1, neither 2.
    Send(970, 0);
    PartyInfoWithTestPlayer::s_bShift = true;
    Send(970, 0);
    PartyInfoWithTestPlayer::s_bPlayerControlled = false;
    Send(970, 0);
    PartyInfoWithTestPlayer::s_bShift = false;
    Send(970, 0);
    Send(970, 1); // no such row
    EXPECT_EQ(Targets(), (Updates{"90/1", "90/2", "90/1", "90/2"}));
    // The partner icon of the row, through the window's control event.
    const int32_t iWindow = RvUI_InterfaceManager::GetWindow(RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY);
    Tasks()->PostMessageToType(new RvTaskMessage956(0, 0, 1, GCD(iWindow, 3, 0, 0), GCD(), 0),
                               RV_TASK_TYPE_INTERFACE_PARTY_INFO);
    Run();
    // Both switches are still off from the clicks above, hence mode 2 for the partner as well.
    EXPECT_EQ(Targets(), (Updates{"900/2"}));
    // A drop, the window's close button and another window's icon select nothing.
    Tasks()->PostMessageToType(new RvTaskMessage956(0, 0, 3, GCD(iWindow, 3, 0, 0), GCD(), 0),
                               RV_TASK_TYPE_INTERFACE_PARTY_INFO);
    // Differs from the accepted click only in the third GCD value, and the next message only in
    // the window handle.
    Tasks()->PostMessageToType(new RvTaskMessage956(0, 0, 1, GCD(iWindow, 3, 0x40000, 0), GCD(), 0),
                               RV_TASK_TYPE_INTERFACE_PARTY_INFO);
    Tasks()->PostMessageToType(new RvTaskMessage956(0, 0, 1, GCD(iWindow + 1, 3, 0, 0), GCD(), 0),
                               RV_TASK_TYPE_INTERFACE_PARTY_INFO);
    Run();
    EXPECT_TRUE(Targets().empty());
}

TEST_F(PartyInfoTask, TheTaskEndsWhenThePartyIsDissolvedOrThePlayerIsAlone)
{
    OpenParty({PartyMember(90, "ミサキ", 0, 50)});
    ASSERT_NE(m_pkTask, nullptr);
    // A rebuild that finds the player alone keeps the rows.
    m_kPlayer.data->m_party.erase(90);
    // Only the player's record 77 is left when this message asks for the rebuild.
    Send(364);
    EXPECT_NE(Tasks()->FindTask(RvInterfacePartyInfoTask::TYPE_ID), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY), 1);
    // Unlike 364, this message ends the task, and the window state moves from 1 to 4.
    Send(366);
    EXPECT_EQ(Tasks()->FindTask(RvInterfacePartyInfoTask::TYPE_ID), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY), 4);
}

TEST_F(PartyInfoTask, APartyWithoutThePlayerEndsAtOnce)
{
    // OpenParty always adds the player, so this test sets up its party and sends the request by
    // itself.
    m_kPlayer.data->m_party[90] = PartyMember(90, "ミサキ", 0, 50);
    StartGame();
    Request(new RvProcRequestMessage(RV_INTERFACE_PARTY_INFO, 0, 0, 0, 0));
    Run();
    EXPECT_EQ(Tasks()->FindTask(RvInterfacePartyInfoTask::TYPE_ID), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY), 4);
}

// Numbers that are not listed are skipped, and input order plays no part: {2, 5, 100} gives 0,
// while {17, 19} gives 17's icon 4 and not 19's icon 5.
TEST(PartyStatusIcon, TheLowestListedEffectChoosesTheIcon)
{
    EXPECT_EQ(RvInterfacePartyInfoTask::StatusIconValue({}), 0);
    EXPECT_EQ(RvInterfacePartyInfoTask::StatusIconValue({2, 5, 100}), 0);
    EXPECT_EQ(RvInterfacePartyInfoTask::StatusIconValue({19}), 5);
    EXPECT_EQ(RvInterfacePartyInfoTask::StatusIconValue({17, 19}), 4);
    EXPECT_EQ(RvInterfacePartyInfoTask::StatusIconValue({3, 17}), 2);
    EXPECT_EQ(RvInterfacePartyInfoTask::StatusIconValue({1, 4}), 1);
}

} // namespace
} // namespace window_test
