// The three-way fusion task (155) with its windows over the real data tables, player and unit information: the
// host's session opened from the NPC's request, the other participants' devil lists, the three slots chosen in
// window 332 as a player clicks them, the result the calculator gives with its cost, the fusion request's
// fields, the guest's join question, and the end of a session.

#include "tests/client/tasks/ItemTaskFixture.h"
#include "tests/client/tasks/UnionTablesFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnion.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionConfirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionReward.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Preview.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/tasks/RvInterfaceSystemNoticeTask.h"
#include "client/tasks/RvInterfaceTriUnionTask.h"
#include "client/graphics/RvPolygonMovieTask.h"

#include <gfc/GLabelCtrl.h>

namespace window_test {
namespace {

using TriTask = RvInterfaceTriUnionTask;

constexpr int32_t TRI_GUEST_A = 2002;
constexpr int32_t TRI_GUEST_B = 2003;
constexpr int32_t TRI_MODEL = 480;
constexpr int64_t TRI_OWN_DEVIL = (int64_t(9) << 32) | 0x11;
constexpr int32_t TRI_GEM = 905;
constexpr int32_t TRI_MONEY_ITEM = 799;
constexpr int64_t TRI_GEM_SERIAL = 0x700000003;

// The cut-scene director's task as the fusion task links it.
class TriMovieStandIn : public RvTask
{
public:
    TriMovieStandIn() { SetTypeId(RV_TASK_TYPE_POLYGON_MOVIE); }
};

class TriUnionTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({TriTask::TYPE_ID, RvGameSystem::TYPE_ID, RV_TASK_TYPE_POLYGON_MOVIE});
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        for (const union_test::DevilSpec& kSpec : union_test::StandardDevils()) {
            union_test::RawRecord kRecord = union_test::DevilRecord(kSpec);
            kRecord.Put<int32_t>(RvDevilField::MODEL_ID, TRI_MODEL);
            AddRecord("DevilData", sizeof(RvDevilDataRecord), kRecord);
        }
        WriteModels({{{0, TRI_MODEL}, {RvShortcutDevilField::ICON, 61920}}});
        AddItem({TRI_GEM, 2, 0, 0, 0, 0, 20, 0, 0x1, 0, {}, "Gem", "A gem.", 7103});
        AddItem({TRI_MONEY_ITEM, 2, 0, 0, 0, 0, 999, 0, 0x1, 0, {}, "Coin", "", 7105});
        const std::string kShield = "BinaryData/Shield/";
        WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        WriteEncrypted(kShield + "CMessageData_System.bin",
                       catalogue_test::MessageRecordFile(
                           {{823, "%sが三身合体を終了しました。"}, {824, "%sが三身合体から抜けました。"}}));
        StartItems({{77101, "参加者を選んでください"}, {77102, "悪魔を選んでください"}});
        AddTask(new RvGameSystem, 1);
        AddTask(new TriMovieStandIn, 1);
        Status().m_level = 50;
        Status().m_itemCount799 = 600;
        // The own partner devil 2111 (level 30) and the two other players in the field.
        RvUnitDataPtr spDevil = new RvUnitData(0x1 | 0x10 | 0x20);
        spDevil->m_partnerInfo->m_objectId = TRI_OWN_DEVIL;
        spDevil->m_devilInfo->m_devilId = 2111;
        spDevil->m_status->m_level = 30;
        spDevil->m_status->m_maxHp = 100;
        std::snprintf(spDevil->m_status->m_name, RvUnitStatus::NAME_SIZE, "Own2111");
        Player().m_devils[0] = spDevil;
        for (int32_t iId : {TRI_GUEST_A, TRI_GUEST_B}) {
            RvUnitDataPtr spOther = new RvUnitData(0x1);
            std::snprintf(spOther->m_status->m_name, RvUnitStatus::NAME_SIZE, "Guest%d", iId);
            spOther->m_status->m_level = 40;
            const float afAt[3] = {10.0f, 0.0f, 0.0f};
            ASSERT_TRUE(
                m_pkUnits->AddUnit(RV_UNIT_OTHER_PLAYER, iId, spOther->m_status->m_name, 0, afAt, 0.0f, spOther));
        }
        Frame();
        TakeMessages();
    }
    TriTask* OpenHost()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_TRI_UNION, 7, 0, 0, 0));
        return dynamic_cast<TriTask*>(Tasks()->FindTask(TriTask::TYPE_ID));
    }
    // A participant's devil list as the server sends it: one devil each of the given id, level and loyalty.
    void DevilList(int32_t iOwner, uint32_t uiDevil, int8_t cLevel, uint16_t usLoyalty, int64_t llSerial)
    {
        RvTaskMessage522* pkList = new RvTaskMessage522();
        pkList->m_ownerId = iOwner;
        pkList->m_value = 120000; // expert class 1, rank 2
        RvFusionDevilEntry kEntry;
        kEntry.m_devilObjectId = llSerial;
        kEntry.m_devilId = uiDevil;
        kEntry.m_value = cLevel;
        kEntry.m_value2 = usLoyalty;
        pkList->m_devils.push_back(kEntry);
        Tasks()->PostMessageToType(pkList, TriTask::TYPE_ID);
        Run();
    }
    void OwnLoyalty(uint16_t usLoyalty)
    {
        RvTaskMessage535* pkLoyalty = new RvTaskMessage535();
        pkLoyalty->m_entries.push_back({TRI_OWN_DEVIL, usLoyalty});
        Tasks()->PostMessageToType(pkLoyalty, TriTask::TYPE_ID);
        Run();
    }
    RvUI_Window_TriUnion* Window() { return WindowById<RvUI_Window_TriUnion>(RV_WINDOW_TRI_UNION); }
    // A press in window 332 as the player makes it.
    void ClickCandidate(int iRow)
    {
        ASSERT_TRUE(Click(Window()->GetCandidateRow(iRow).button));
        Run();
    }
    // The player presses Fuse (disabled until the fusion is possible).
    void PressFuse()
    {
        ASSERT_TRUE(Click("TriUnion/Fuse"));
        Run();
    }
    // The host's session with the three slots filled by clicks (2111, 2112, 2113) and the fuse request sent.
    TriTask* ChooseAllAndFuse()
    {
        TriTask* pkTask = OpenHost();
        if (!pkTask)
            return nullptr;
        DevilList(TRI_GUEST_B, 2112, 20, 5000, 0x2001);
        DevilList(TRI_GUEST_A, 2113, 7, 6000, 0x2003);
        OwnLoyalty(5000);
        for (int i = 0; i < 3; ++i)
            ClickCandidate(0);
        PressFuse();
        return pkTask;
    }
    // The server accepts the request: slot owners with their page limits.
    void AcceptFusion(int8_t cLimitB, int8_t cLimitA)
    {
        RvTaskMessage523* pkReply = new RvTaskMessage523();
        pkReply->m_result = 0;
        pkReply->m_values[0] = OWN;
        pkReply->m_values[1] = TRI_GUEST_B;
        pkReply->m_values[2] = TRI_GUEST_A;
        pkReply->m_bytes[0] = 4;
        pkReply->m_bytes[1] = cLimitB;
        pkReply->m_bytes[2] = cLimitA;
        Tasks()->PostMessageToType(pkReply, TriTask::TYPE_ID);
        Run();
        // The fade-out ends: the preview of the result.
        Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_FADE_OUT_ENDED, 0, 0), TriTask::TYPE_ID);
        Run();
    }
    // The plan every participant gets; the open preview fades out into the reward phase.
    void ConfirmPlan()
    {
        RvTaskMessage524* pkPlan = new RvTaskMessage524();
        pkPlan->m_values[0] = OWN;
        pkPlan->m_values[1] = TRI_GUEST_B;
        pkPlan->m_values[2] = TRI_GUEST_A;
        pkPlan->m_ids[0] = TRI_OWN_DEVIL;
        pkPlan->m_ids[1] = 0x2001;
        pkPlan->m_ids[2] = 0x2003;
        pkPlan->m_value = 1081;
        Tasks()->PostMessageToType(pkPlan, TriTask::TYPE_ID);
        Run();
        Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_FADE_OUT_ENDED, 0, 0), TriTask::TYPE_ID);
        Run();
    }
    // An icon event of the inventory (946) as the interface-event task forwards it: a pick of a bag place or a
    // drop onto a place of a reward page.
    void InventoryIcon(int32_t iAction, int32_t iPlace, int32_t iTargetPage, int32_t iTargetPlace)
    {
        int32_t aiWords[RvGenericEventMessage::WORD_COUNT] = {};
        aiWords[RvGenericEventMessage::WINDOW_HANDLE] = RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION_INVENTORY);
        aiWords[RvGenericEventMessage::MAIN_INDEX] = iPlace;
        if (iAction == 3) {
            aiWords[RvGenericEventMessage::TARGET_ICON_WINDOW_HANDLE] =
                RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION_REWARD);
            aiWords[RvGenericEventMessage::TARGET_ICON_SUB_ID] = iTargetPage;
            aiWords[RvGenericEventMessage::TARGET_ICON_MAIN_INDEX] = iTargetPlace;
        }
        Tasks()->PostMessageToType(new RvGenericEventMessage(946, 1, iAction, aiWords), TriTask::TYPE_ID);
        Run();
    }
    void PageReply(int64_t llSerial, int32_t iOwner, int8_t cPlace)
    {
        Tasks()->PostMessageToType(new RvTaskMessage525(0, llSerial, iOwner, cPlace), TriTask::TYPE_ID);
        Run();
    }
    // The others' lists (2002's devil 2112, 2003's devil 2113) and the host's plan with the own devil in the second
    // slot, as a guest receives them.
    void HostsPlan()
    {
        DevilList(TRI_GUEST_A, 2112, 20, 5000, 0x2001);
        DevilList(TRI_GUEST_B, 2113, 7, 6000, 0x2003);
        RvTaskMessage524* pkPlan = new RvTaskMessage524();
        pkPlan->m_values[0] = TRI_GUEST_A;
        pkPlan->m_values[1] = OWN;
        pkPlan->m_values[2] = TRI_GUEST_B;
        pkPlan->m_ids[0] = 0x2001;
        pkPlan->m_ids[1] = TRI_OWN_DEVIL;
        pkPlan->m_ids[2] = 0x2003;
        pkPlan->m_value = 1081;
        Tasks()->PostMessageToType(pkPlan, TriTask::TYPE_ID);
        Run();
    }
    // The player joins guest 2002's session as a guest: the invitation, yes to the question, the server takes it,
    // the others' lists and the host's plan (above). Window 334 shows the host's pages in view mode.
    TriTask* JoinAsGuest()
    {
        if (!notice)
            notice = AddTask(new RvInterfaceSystemNoticeTask, 5);
        Tasks()->PostMessageToType(new RvTaskMessage(520, TRI_GUEST_A, 0), RvInterfaceSystemNoticeTask::TYPE_ID);
        Run();
        TriTask* pkTask = OpenHost();
        if (!pkTask || pkTask->GetRole() != TriTask::ROLE_GUEST) {
            ADD_FAILURE() << "no guest's task";
            return nullptr;
        }
        // Yes in the wide dialog.
        Tasks()->PostMessageToType(new RvTaskMessage(850, 0, 0), RV_TASK_TYPE_INTERFACE_YES_NO_WIDE);
        Run();
        if (Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO_WIDE)) {
            ADD_FAILURE() << "the join question stays";
            return nullptr;
        }
        Tasks()->PostMessageToType(new RvTaskMessage(521, 0, 0), TriTask::TYPE_ID);
        Run();
        if (!Window() || !Window()->IsOpen()) {
            ADD_FAILURE() << "no selection after the join";
            return nullptr;
        }
        HostsPlan();
        if (Tasks()->FindTask(TriTask::TYPE_ID) != pkTask) {
            ADD_FAILURE() << "the guest's task ended";
            return nullptr;
        }
        return pkTask;
    }
    RvInterfaceSystemNoticeTask* notice = nullptr;
    std::vector<TaskMessageRecord> Sent(uint32_t uiCode)
    {
        std::vector<TaskMessageRecord> kOut;
        for (const TaskMessageRecord& kRecord : Messages())
            if (kRecord.uiCode == uiCode)
                kOut.push_back(kRecord);
        return kOut;
    }
};

TEST_F(TriUnionTask, TheHostOpensTheSessionAndTheOthersListsArrive)
{
    TriTask* pkTask = OpenHost();
    ASSERT_NE(pkTask, nullptr);
    EXPECT_EQ(pkTask->GetRole(), TriTask::ROLE_HOST);
    EXPECT_EQ(pkTask->GetHostId(), OWN);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->IsOpen());
    EXPECT_TRUE(Window()->GetListWindow()->IsOpen());
    EXPECT_EQ(Sent(518).size(), 1u) << "the own devil list is built";
    EXPECT_EQ(pkTask->GetLastSystemMessage(), 832);
    // A second request while it runs makes no second task.
    Request(new RvProcRequestMessage(RV_INTERFACE_TRI_UNION, 7, 0, 0, 0));
    EXPECT_EQ(Tasks()->FindTask(TriTask::TYPE_ID), pkTask);

    // Lists in arrival order after the own player; an id the field does not know is ignored, one the tables
    // lack a devil of keeps only the devils they know.
    DevilList(TRI_GUEST_B, 2112, 20, 5000, 0x2001);
    DevilList(9999, 2112, 20, 5000, 0x2002);
    DevilList(TRI_GUEST_A, 424242, 20, 5000, 0x2003);
    EXPECT_EQ(pkTask->GetOrder(), (std::vector<int32_t>{OWN, TRI_GUEST_B, TRI_GUEST_A}));
    TriUnionParticipant kGuest;
    ASSERT_TRUE(pkTask->GetParticipant(TRI_GUEST_A, kGuest));
    EXPECT_TRUE(kGuest.devils.empty());
    EXPECT_EQ(kGuest.devilCount, 1);
    EXPECT_EQ(std::string(kGuest.name), "Guest2002");
    EXPECT_EQ(pkTask->GetLastSystemMessage(), 831);
    // The participant list shows them in that order.
    const RvUI_Window_TriUnionList* pkList = Window()->GetListWindow();
    EXPECT_EQ(GString(pkList->GetRow(1).name->GetText()).ToUtf8(), "Guest2003");
    EXPECT_TRUE(pkList->GetRow(2).button->IsReactive());
    EXPECT_FALSE(pkList->GetRow(3).button->IsReactive());
}

TEST_F(TriUnionTask, ThreeChosenDevilsGiveTheResultAndTheFuseRequest)
{
    struct Case
    {
        int32_t iMoney;
        uint32_t uiStatus;
        bool bReady;
    };
    // 2111 + 2112 + 2113 give 1081 (level 20) at a cost of 600.
    const Case kCases[] = {{600, 0, true}, {599, 1, false}};
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iMoney);
        Status().m_itemCount799 = kCase.iMoney;
        TriTask* pkTask = OpenHost();
        ASSERT_NE(pkTask, nullptr);
        DevilList(TRI_GUEST_B, 2112, 20, 5000, 0x2001);
        DevilList(TRI_GUEST_A, 2113, 7, 6000, 0x2003);
        // Loyalty 4000 is not enough; 4001 is.
        OwnLoyalty(4000);
        ClickCandidate(0);
        EXPECT_EQ(pkTask->GetLastSystemMessage(), 820);
        EXPECT_EQ(pkTask->GetSlot(0).devil.Serial(), 0);
        OwnLoyalty(4001);
        ClickCandidate(0);
        EXPECT_EQ(pkTask->GetSlot(0).devil.Serial(), TRI_OWN_DEVIL);
        // The next open slot waits for the first participant without a devil.
        EXPECT_EQ(pkTask->GetSelectedSlot(), 1);
        EXPECT_EQ(pkTask->GetSelectedParticipant(), 1);
        EXPECT_TRUE(pkTask->GetSlot(1).filled);
        EXPECT_EQ(pkTask->GetSlot(1).devil.Serial(), 0);
        ClickCandidate(0);
        EXPECT_EQ(pkTask->GetSelectedSlot(), 2);
        ClickCandidate(0);
        EXPECT_TRUE(pkTask->AllSlotsFilled());
        ASSERT_EQ(pkTask->GetResults().size(), 1u);
        const TriUnionResultEntry& kResult = pkTask->GetResults()[0];
        EXPECT_EQ(kResult.devil.devilId, 1081u);
        EXPECT_EQ(kResult.cost, 600);
        EXPECT_EQ(kResult.status, kCase.uiStatus);
        EXPECT_EQ(Window()->IsFuseReady(), kCase.bReady ? 1 : 0);
        EXPECT_TRUE(Window()->GetResultPane(0).name->IsVisible());
        TakeMessages();
        // Without the money the button stays disabled, so the press sends nothing.
        PressFuse();
        std::vector<std::string> kFuse;
        for (const std::string& kPacket : SentPackets())
            if (kPacket.rfind("513:", 0) == 0)
                kFuse.push_back(kPacket);
        if (kCase.bReady) {
            // Per slot: 0, the owner and the devil's serial (little-endian); then the special flag 0.
            ASSERT_EQ(kFuse.size(), 1u);
            EXPECT_NE(kFuse[0].find("00"
                                    "e9030000"
                                    "1100000009000000"),
                      std::string::npos)
                << kFuse[0];
            EXPECT_NE(kFuse[0].find("00"
                                    "d3070000"
                                    "0120000000000000"),
                      std::string::npos)
                << kFuse[0];
            EXPECT_NE(kFuse[0].find("00"
                                    "d2070000"
                                    "0320000000000000"
                                    "00"),
                      std::string::npos)
                << kFuse[0];
            EXPECT_TRUE(pkTask->Has(TriTask::FUSION_REQUESTED));
        } else {
            EXPECT_TRUE(kFuse.empty());
        }
        EndTask(TriTask::TYPE_ID);
        TakeMessages();
    }
}

TEST_F(TriUnionTask, TheCloseIconAsksTheEndAndTheServersCloseEndsTheTask)
{
    TriTask* pkTask = OpenHost();
    ASSERT_NE(pkTask, nullptr);
    TakeMessages();
    ASSERT_TRUE(Click(Window()->GetCloseButton()));
    Run();
    EXPECT_EQ(Sent(517).size(), 1u);
    EXPECT_TRUE(pkTask->Has(TriTask::ENDING));
    // Busy while ending: a second close asks nothing more.
    Tasks()->PostMessageToType(new RvTaskMessage(RvTaskMessage956::CODE, GCD::SUB_CLOSE, 4), TriTask::TYPE_ID);
    Run();
    EXPECT_EQ(Sent(517).size(), 1u);
    EXPECT_NE(Tasks()->FindTask(TriTask::TYPE_ID), nullptr) << "only the server's close ends it";
    Tasks()->PostMessageToType(new RvTaskMessage(534, 0, 0), TriTask::TYPE_ID);
    Run();
    EXPECT_EQ(Tasks()->FindTask(TriTask::TYPE_ID), nullptr);
    EXPECT_TRUE(Window() == nullptr || Window()->IsClosed());
}

TEST_F(TriUnionTask, TheHostSetsRewardsAndALeavingGuestCancelsThem)
{
    Put(Held(3, TRI_GEM, TRI_GEM_SERIAL, 5));
    TriTask* pkTask = ChooseAllAndFuse();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_TRUE(pkTask->Has(TriTask::FUSION_REQUESTED));
    // Guest 2003 may be given any number of items, guest 2002 none.
    AcceptFusion(4, 0);
    auto* pkPreview = WindowById<RvUI_Window_Union_Preview>(RV_WINDOW_UNION_PREVIEW);
    ASSERT_NE(pkPreview, nullptr);
    EXPECT_TRUE(pkPreview->IsOpen());
    EXPECT_TRUE(pkTask->Has(TriTask::PREVIEW_OPEN));
    ASSERT_EQ(pkTask->GetPreviews().size(), 1u);
    ConfirmPlan();
    EXPECT_FALSE(pkPreview->IsOpen());
    EXPECT_EQ(pkTask->GetConfirmedResult().cost, 600) << "the three-way cost of 1081";
    EXPECT_FALSE(pkTask->Has(TriTask::FUSION_REQUESTED));
    EXPECT_TRUE(pkTask->Has(TriTask::CONFIRM_PHASE));
    EXPECT_EQ(pkTask->GetConfirmedResult().devil.devilId, 1081u);
    EXPECT_EQ(pkTask->GetConfirmedSlot(0).role, 1);
    EXPECT_EQ(pkTask->GetConfirmedSlot(1).role, 2);
    EXPECT_EQ(pkTask->GetRewardPage(0).ownerId, TRI_GUEST_B);
    EXPECT_EQ(pkTask->GetRewardPage(1).ownerId, TRI_GUEST_A);
    auto* pkReward = WindowById<RvUI_Window_TriUnionReward>(RV_WINDOW_TRI_UNION_REWARD);
    auto* pkInventory = WindowById<RvUI_Window_TriUnionInventory>(RV_WINDOW_TRI_UNION_INVENTORY);
    ASSERT_NE(pkReward, nullptr);
    ASSERT_NE(pkInventory, nullptr);
    EXPECT_TRUE(pkReward->IsOpen());
    EXPECT_TRUE(pkInventory->IsOpen());
    EXPECT_EQ(pkReward->GetMode(), 0);
    EXPECT_EQ(GString(pkReward->GetRow(0).devil.name->GetText()).ToUtf8(), "Guest2003");
    EXPECT_TRUE(Window()->IsClosed());

    // Onto the page of limit 0: refused; onto the page of limit 4: asked for.
    TakeMessages();
    InventoryIcon(1, 3, 0, 0);
    InventoryIcon(3, 3, 1, 0);
    EXPECT_EQ(pkTask->GetLastSystemMessage(), 841);
    EXPECT_TRUE(Sent(514).empty());
    InventoryIcon(3, 3, 0, 2);
    EXPECT_EQ(Sent(514).size(), 1u);
    EXPECT_TRUE(pkTask->Has(TriTask::REWARD_CHANGE_PENDING));
    PageReply(TRI_GEM_SERIAL, TRI_GUEST_B, 2);
    EXPECT_FALSE(pkTask->Has(TriTask::REWARD_CHANGE_PENDING));
    EXPECT_EQ(pkTask->GetRewardPage(0).used[2], 1);
    EXPECT_NE(pkReward->GetRow(0).items[2]->GetLayerBitmap(1), nullptr);
    EXPECT_FALSE(pkInventory->GetSlotIcon(3)->Mouse().IsDragEnable()) << "an offered item is greyed in the bag";
    // The same item at another place moves it there.
    PageReply(TRI_GEM_SERIAL, TRI_GUEST_B, 3);
    EXPECT_EQ(pkTask->GetRewardPage(0).used[2], 0);
    EXPECT_EQ(pkTask->GetRewardPage(0).used[3], 1);

    // A guest of the plan leaves while the host sets rewards: the reward phase is cancelled.
    TakeMessages();
    Tasks()->PostMessageToType(new RvTaskMessage(533, TRI_GUEST_A, 0), TriTask::TYPE_ID);
    Run();
    const std::vector<TaskMessageRecord> kCancel = Sent(515);
    ASSERT_EQ(kCancel.size(), 1u);
    EXPECT_EQ(kCancel[0].iParam1, 0);
    EXPECT_TRUE(pkTask->Has(TriTask::REWARDS_CANCELLED));
    EXPECT_EQ(pkTask->GetLastSystemMessage(), 824);
    EXPECT_EQ(pkTask->GetParticipantIndex(TRI_GUEST_A), TriTask::NONE);
}

TEST_F(TriUnionTask, TheHostMayExecuteOnlyWhenBothGuestsAgreedAndTheMoneyLeftPaysTheFusion)
{
    struct Case
    {
        const char* pcWhat;
        uint16_t usOffered; // money items put on a guest's page
        bool bEnabled;
    };
    const Case kCases[] = {
        {"money exactly the cost", 0, true},
        {"one money item offered leaves one short", 1, false},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Status().m_items.clear();
        Put(Held(4, TRI_MONEY_ITEM, 0x500000001, 10));
        TriTask* pkTask = ChooseAllAndFuse();
        ASSERT_NE(pkTask, nullptr);
        AcceptFusion(4, 4);
        ConfirmPlan();
        if (kCase.usOffered) {
            Status().m_items[4].m_count = kCase.usOffered;
            PageReply(0x500000001, TRI_GUEST_B, 0);
            ASSERT_EQ(pkTask->GetRewardPage(0).used[0], 1);
        }
        TakeMessages();
        Tasks()->PostMessageToType(new RvTaskMessage(976, 0, 0), TriTask::TYPE_ID);
        Run();
        ASSERT_EQ(Sent(515).size(), 1u);
        EXPECT_EQ(Sent(515)[0].iParam1, 1);
        Tasks()->PostMessageToType(new RvTaskMessage(527, 0, 0), TriTask::TYPE_ID);
        Run();
        auto* pkConfirm = WindowById<RvUI_Window_TriUnionConfirm>(RV_WINDOW_TRI_UNION_CONFIRM);
        ASSERT_NE(pkConfirm, nullptr);
        EXPECT_TRUE(pkConfirm->IsOpen());
        EXPECT_FALSE(WindowById<RvUI_Window_TriUnionReward>(RV_WINDOW_TRI_UNION_REWARD)->IsOpen());
        EXPECT_FALSE(pkConfirm->GetButton(0)->IsEnabled());
        EXPECT_EQ(GString(pkConfirm->GetResult().devil.firstText->GetText()).ToUtf8(), "Devil1081");
        // The guest's row shows what it is offered (the page of guest 2003, the plan's second slot).
        EXPECT_EQ(pkConfirm->GetRow(1).items[0]->GetLayerBitmap(1) != nullptr, kCase.usOffered > 0);
        // One guest agrees: its row is marked, the host still waits.
        Tasks()->PostMessageToType(new RvTaskMessage(530, TRI_GUEST_B, 1), TriTask::TYPE_ID);
        Run();
        EXPECT_TRUE(pkConfirm->GetRow(1).mark->IsVisible());
        EXPECT_FALSE(pkConfirm->GetButton(0)->IsEnabled());
        Tasks()->PostMessageToType(new RvTaskMessage(530, TRI_GUEST_A, 1), TriTask::TYPE_ID);
        Run();
        EXPECT_EQ(pkConfirm->GetButton(0)->IsEnabled(), kCase.bEnabled);
        EXPECT_EQ(pkTask->GetLastSystemMessage() == 827, !kCase.bEnabled);
        // The host's own agreement carries the opening argument.
        TakeMessages();
        Tasks()->PostMessageToType(new RvTaskMessage(978, 0, 0), TriTask::TYPE_ID);
        Run();
        ASSERT_EQ(Sent(516).size(), 1u);
        EXPECT_EQ(Sent(516)[0].iParam1, 1);
        EXPECT_EQ(Sent(516)[0].iParam2, 7);
        EndTask(TriTask::TYPE_ID);
        TakeMessages();
    }
}

TEST_F(TriUnionTask, TheHostSplitsAStackOfTheBagBesideTheRewards)
{
    Put(Held(3, TRI_GEM, TRI_GEM_SERIAL, 5));
    Put(Held(5, TRI_GEM, TRI_GEM_SERIAL + 1, 1));
    TriTask* pkTask = ChooseAllAndFuse();
    ASSERT_NE(pkTask, nullptr);
    AcceptFusion(4, 4);
    ConfirmPlan();
    ASSERT_TRUE(WindowById<RvUI_Window_TriUnionInventory>(RV_WINDOW_TRI_UNION_INVENTORY)->IsOpen());
    // A stack of one is not split.
    InventoryIcon(1, 5, 0, 0);
    Tasks()->PostMessageToType(new RvTaskMessage(977, 0, 0), TriTask::TYPE_ID);
    Run();
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_CALCULATOR), nullptr);
    // A stack of five asks for the amount in the keypad; two of them go to an empty place.
    InventoryIcon(1, 3, 0, 0);
    Tasks()->PostMessageToType(new RvTaskMessage(977, 0, 0), TriTask::TYPE_ID);
    Run();
    EXPECT_NE(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_CALCULATOR), nullptr);
    TakeMessages();
    Tasks()->PostMessageToType(new RvTaskMessage(858, 2, 1), TriTask::TYPE_ID);
    Run();
    const std::vector<TaskMessageRecord> kSplit = Sent(190);
    ASSERT_EQ(kSplit.size(), 1u);
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_CALCULATOR), nullptr) << "the keypad ends after its answer";
    EXPECT_TRUE(pkTask->Has(TriTask::INVENTORY_REFRESH));
    // The whole stack is no split.
    InventoryIcon(1, 3, 0, 0);
    TakeMessages();
    Tasks()->PostMessageToType(new RvTaskMessage(858, 5, 1), TriTask::TYPE_ID);
    Run();
    EXPECT_TRUE(Sent(190).empty());
}

TEST_F(TriUnionTask, AGuestWhoAnswersNoEndsWithoutAnEndRequest)
{
    auto* pkNotice = AddTask(new RvInterfaceSystemNoticeTask, 5);
    Tasks()->PostMessageToType(new RvTaskMessage(520, TRI_GUEST_A, 0), RvInterfaceSystemNoticeTask::TYPE_ID);
    Run();
    ASSERT_EQ(pkNotice->unionPartnerId, TRI_GUEST_A);
    TakeMessages();
    TriTask* pkTask = OpenHost();
    ASSERT_NE(pkTask, nullptr);
    EXPECT_EQ(pkTask->GetRole(), TriTask::ROLE_GUEST);
    EXPECT_EQ(pkTask->GetHostId(), TRI_GUEST_A);
    EXPECT_NE(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO_WIDE), nullptr)
        << "the join question in the wide yes/no dialog";
    EXPECT_TRUE(Window() == nullptr || !Window()->IsOpen()) << "a guest waits for the join reply";
    Tasks()->PostMessageToType(new RvTaskMessage(920, 1, 0), TriTask::TYPE_ID);
    Run();
    EXPECT_EQ(Tasks()->FindTask(TriTask::TYPE_ID), nullptr);
    EXPECT_EQ(Sent(48).size(), 1u);
    EXPECT_TRUE(Sent(517).empty());
    EXPECT_TRUE(Sent(512).empty());
}

// The NPC's scene that opens a guest's fusion plays on while the guest is asked: the question waits for the player's
// answer instead of being declined at once for the scene.
class NpcScenePlaying : public RvTask, public RvEventPlayAccess
{
public:
    NpcScenePlaying() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return true; }
};

TEST_F(TriUnionTask, AGuestIsAskedToJoinWhileTheNpcsScenePlaysAndYesJoins)
{
    AddTask(new NpcScenePlaying, 1);
    AddTask(new RvInterfaceSystemNoticeTask, 5);
    Tasks()->PostMessageToType(new RvTaskMessage(520, TRI_GUEST_A, 0), RvInterfaceSystemNoticeTask::TYPE_ID);
    Run();
    TakeMessages();
    TriTask* pkTask = OpenHost();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_EQ(pkTask->GetRole(), TriTask::ROLE_GUEST);
    for (int i = 0; i < 5; ++i)
        Run();
    EXPECT_TRUE(Sent(920).empty()) << "the question is not answered for the player";
    ASSERT_NE(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO_WIDE), nullptr);
    ASSERT_EQ(Tasks()->FindTask(TriTask::TYPE_ID), pkTask);
    Tasks()->PostMessageToType(new RvTaskMessage(850, 0, 0), RV_TASK_TYPE_INTERFACE_YES_NO_WIDE);
    Run();
    const auto kJoin = Sent(512);
    ASSERT_EQ(kJoin.size(), 1u);
    EXPECT_EQ(kJoin.front().iParam1, 1);
    // Taken: the host's plan puts the own devil into the second slot; the pages as the guest sees them.
    Tasks()->PostMessageToType(new RvTaskMessage(521, 0, 0), TriTask::TYPE_ID);
    Run();
    HostsPlan();
    const auto* pkPages = WindowById<RvUI_Window_TriUnionReward>(RV_WINDOW_TRI_UNION_REWARD);
    ASSERT_TRUE(pkPages != nullptr && pkPages->IsOpen());
    // The host's rewards are set (the network's message with its own fields): the confirmation, the guest's.
    Tasks()->PostMessageToType(new RvTaskMessage528(TRI_GUEST_A, 1), TriTask::TYPE_ID);
    Run();
    const auto* pkConfirm = WindowById<RvUI_Window_TriUnionConfirm>(RV_WINDOW_TRI_UNION_CONFIRM);
    EXPECT_TRUE(pkConfirm != nullptr && pkConfirm->IsOpen()) << "the guest is asked to agree";
    EXPECT_FALSE(pkPages->IsOpen());
}

// A guest's answers and what the others do to its session: the guest refuses or agrees in window 336, the host
// cancels its rewards, or the other guest leaves while the host sets rewards or while the guests agree. A guest
// sends only its own answer (516, never 515); a refusal, a cancel or the host's refusal after a leaving brings it
// back to the selection.
TEST_F(TriUnionTask, AGuestRefusesOrIsSentBackToTheSelectionByTheOthers)
{
    enum class Event
    {
        REFUSE,
        AGREE,
        HOST_CANCELS,
        OTHER_LEAVES,
    };
    struct Case
    {
        const char* pcWhat;
        bool bConfirm; // the host's rewards are set first: the guest sees window 336
        Event eEvent;
        const char* pcAnswer; // the guest's 473 after its header (answer, opening argument 7); none: no answer sent
        bool bBack;           // ends in the selection (window 332) rather than in window 336
    };
    const Case kCases[] = {
        {"the guest refuses", true, Event::REFUSE, "0007000000", true},
        {"the guest agrees", true, Event::AGREE, "0107000000", false},
        {"the host cancels its rewards", false, Event::HOST_CANCELS, nullptr, true},
        {"the other guest leaves while the host sets rewards", false, Event::OTHER_LEAVES, nullptr, true},
        {"the other guest leaves while the guests agree", true, Event::OTHER_LEAVES, nullptr, true},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        TriTask* pkTask = JoinAsGuest();
        ASSERT_NE(pkTask, nullptr);
        auto* pkPages = WindowById<RvUI_Window_TriUnionReward>(RV_WINDOW_TRI_UNION_REWARD);
        ASSERT_TRUE(pkPages != nullptr && pkPages->IsOpen());
        EXPECT_EQ(pkPages->GetMode(), 1) << "a guest only views the pages";
        EXPECT_TRUE(Window()->IsClosed());
        RvUI_Window_TriUnionConfirm* pkConfirm = nullptr;
        if (kCase.bConfirm) {
            Tasks()->PostMessageToType(new RvTaskMessage528(TRI_GUEST_A, 1), TriTask::TYPE_ID);
            Run();
            pkConfirm = WindowById<RvUI_Window_TriUnionConfirm>(RV_WINDOW_TRI_UNION_CONFIRM);
            ASSERT_TRUE(pkConfirm != nullptr && pkConfirm->IsOpen());
            EXPECT_TRUE(pkConfirm->GetButton(0)->IsEnabled()) << "the guest may agree at once";
        }
        TakeMessages();
        TakeRequests();
        switch (kCase.eEvent) {
        case Event::REFUSE:
        case Event::AGREE:
            ASSERT_TRUE(Click(pkConfirm->GetButton(kCase.eEvent == Event::REFUSE ? 1 : 0)));
            Run();
            // Busy until the server answers: a second press sends nothing more.
            ASSERT_TRUE(Click(pkConfirm->GetButton(1)));
            Run();
            EXPECT_EQ(Sent(516).size(), 1u);
            Tasks()->PostMessageToType(new RvTaskMessage(529, 0, 0), TriTask::TYPE_ID);
            Run();
            break;
        case Event::HOST_CANCELS:
            Tasks()->PostMessageToType(new RvTaskMessage528(TRI_GUEST_A, 0), TriTask::TYPE_ID);
            Run();
            break;
        case Event::OTHER_LEAVES: {
            Tasks()->PostMessageToType(new RvTaskMessage(533, TRI_GUEST_B, 0), TriTask::TYPE_ID);
            Run();
            EXPECT_TRUE(Sent(515).empty() && Sent(516).empty()) << "the host's client answers for the leaving";
            EXPECT_EQ(pkTask->GetOrder(), (std::vector<int32_t>{OWN, TRI_GUEST_A}));
            EXPECT_EQ(ChatLines(), std::vector<std::string>{"Guest2003が三身合体から抜けました。"});
            // The guest stays where it is until the host's client cancels (515 0 -> 472) or refuses (516 0 -> 475).
            EXPECT_TRUE(kCase.bConfirm ? pkConfirm->IsOpen() : pkPages->IsOpen());
            if (kCase.bConfirm)
                Tasks()->PostMessageToType(new RvTaskMessage(530, TRI_GUEST_A, 0), TriTask::TYPE_ID);
            else
                Tasks()->PostMessageToType(new RvTaskMessage528(TRI_GUEST_A, 0), TriTask::TYPE_ID);
            Run();
            break;
        }
        }
        std::vector<std::string> kAnswers;
        for (const std::string& kPacket : SentPackets())
            if (kPacket.rfind("516:", 0) == 0 || kPacket.rfind("515:", 0) == 0)
                kAnswers.push_back(kPacket);
        if (kCase.pcAnswer)
            EXPECT_EQ(kAnswers, std::vector<std::string>{std::string("516:0900d901") + kCase.pcAnswer});
        else
            EXPECT_TRUE(kAnswers.empty());
        EXPECT_FALSE(pkPages->IsOpen());
        if (kCase.bBack) {
            EXPECT_FALSE(pkTask->Has(TriTask::CONFIRM_PHASE));
            EXPECT_FALSE(pkTask->Has(TriTask::BUSY)) << "the guest may act again";
            ASSERT_NE(Window(), nullptr);
            EXPECT_TRUE(Window()->IsOpen());
            EXPECT_TRUE(pkConfirm == nullptr || !pkConfirm->IsOpen());
            // The participant list shows who is still in the session.
            const RvUI_Window_TriUnionList* pkList = Window()->GetListWindow();
            EXPECT_EQ(GString(pkList->GetRow(1).name->GetText()).ToUtf8(), "Guest2002");
            EXPECT_EQ(pkList->GetRow(2).button->IsReactive(), kCase.eEvent != Event::OTHER_LEAVES);
            // A late notice of the host's rewards opens nothing outside the confirmation.
            Tasks()->PostMessageToType(new RvTaskMessage528(TRI_GUEST_A, 1), TriTask::TYPE_ID);
            Run();
            auto* pkLate = WindowById<RvUI_Window_TriUnionConfirm>(RV_WINDOW_TRI_UNION_CONFIRM);
            EXPECT_TRUE(pkLate == nullptr || !pkLate->IsOpen());
        } else {
            // Agreed: the own row (the plan's second slot) is marked and the agree button is disabled.
            EXPECT_TRUE(pkConfirm->IsOpen());
            EXPECT_TRUE(pkConfirm->GetRow(1).mark->IsVisible());
            EXPECT_FALSE(pkConfirm->GetRow(2).mark->IsVisible());
            EXPECT_FALSE(pkConfirm->GetButton(0)->IsEnabled());
            EXPECT_TRUE(Window()->IsClosed());
        }
        EndTask(TriTask::TYPE_ID);
        Run();
        TakeMessages();
        TakeRequests();
    }
}

// The host leaves its own session and the field, then the server closes the session: the guest's task ends and
// names the host that left.
TEST_F(TriUnionTask, AGuestWhoseHostLeftIsToldTheHostEndedTheSession)
{
    TriTask* pkTask = JoinAsGuest();
    ASSERT_NE(pkTask, nullptr);
    TakeMessages();
    TakeRequests();
    Tasks()->PostMessageToType(new RvTaskMessage(533, TRI_GUEST_A, 0), TriTask::TYPE_ID);
    Run();
    ASSERT_TRUE(m_pkUnits->RemoveUnit(TRI_GUEST_A));
    Run();
    Tasks()->PostMessageToType(new RvTaskMessage(534, 0, 0), TriTask::TYPE_ID);
    Run();
    EXPECT_EQ(Tasks()->FindTask(TriTask::TYPE_ID), nullptr);
    EXPECT_EQ(Sent(48).size(), 1u);
    EXPECT_TRUE(Sent(517).empty()) << "the server ended it";
    EXPECT_EQ(ChatLines(),
              (std::vector<std::string>{"Guest2002が三身合体から抜けました。", "Guest2002が三身合体を終了しました。"}));
}

TEST_F(TriUnionTask, TheFusionSceneHoldsBackTheSessionCloseUntilItEnds)
{
    struct Case
    {
        const char* pcWhat;
        bool bClose;
    };
    for (const Case& kCase : {Case{"the session closes during the scene", true}, Case{"nothing held back", false}}) {
        SCOPED_TRACE(kCase.pcWhat);
        Status().m_items.clear();
        Put(Held(4, TRI_MONEY_ITEM, 0x500000001, 10));
        Tasks()->EndTaskByType(RV_TASK_TYPE_POLYGON_MOVIE);
        Run();
        ASSERT_EQ(Tasks()->FindTask(RV_TASK_TYPE_POLYGON_MOVIE), nullptr);
        Tasks()->RegisterTask(new RvPolygonMovieTask, RvPolygonMovieTask::TASK_NAME, 10, 0.0f, true, true);
        Run();
        TriTask* pkTask = ChooseAllAndFuse();
        ASSERT_NE(pkTask, nullptr);
        AcceptFusion(4, 4);
        ConfirmPlan();

        // The server fused the planned devils: the scene plays.
        TakeMessages();
        RvTaskMessage531* pkResult = new RvTaskMessage531();
        pkResult->m_result = 0;
        pkResult->m_value1 = 1081;
        Tasks()->PostMessageToType(pkResult, TriTask::TYPE_ID);
        Run();
        ASSERT_TRUE(pkTask->Has(TriTask::SCENE_PLAYING));
        EXPECT_TRUE(pkTask->Has(TriTask::SCENE_READY));
        EXPECT_FALSE(pkTask->GetSceneStage()->IsIdle());
        ASSERT_EQ(Sent(975).size(), 1u) << "only the lock when the scene starts";
        EXPECT_EQ(Sent(975)[0].iParam1, 0);

        if (kCase.bClose)
            Tasks()->PostMessageToType(new RvTaskMessage(534, 2, 0), TriTask::TYPE_ID);
        for (int i = 0; i < 3; ++i) {
            for (uint32_t uiCode : {7u, 8u})
                Tasks()->PostMessageToType(new RvTaskMessage(uiCode), TriTask::TYPE_ID);
            Frame(0.1);
        }
        ASSERT_EQ(Tasks()->FindTask(TriTask::TYPE_ID), pkTask) << "nothing acts while the scene plays";
        EXPECT_EQ(pkTask->Has(TriTask::CLOSE_DURING_SCENE), kCase.bClose);
        EXPECT_TRUE(Sent(48).empty());

        // The scene's end shows the result notice, then acts on what was held back.
        pkTask->GetSceneStage()->Reset();
        Run();
        if (kCase.bClose) {
            EXPECT_EQ(Sent(48).size(), 1u);
            EXPECT_EQ(Tasks()->FindTask(TriTask::TYPE_ID), nullptr);
            continue;
        }
        ASSERT_EQ(Tasks()->FindTask(TriTask::TYPE_ID), pkTask);
        EXPECT_FALSE(pkTask->Has(TriTask::SCENE_PLAYING));
        EXPECT_EQ(pkTask->GetLastSystemMessage(), 835);
        ASSERT_EQ(Sent(975).size(), 2u);
        EXPECT_EQ(Sent(975)[1].iParam1, 1) << "unlocked for the next selection";
        EXPECT_TRUE(Window()->IsOpen());
        EndTask(TriTask::TYPE_ID);
        Run();
        TakeMessages();
    }
}

} // namespace
} // namespace window_test
