// Item reconstruction as a player does it: a used trigger item opens task 161 with windows 362 and 364; two picks
// of a bag slot choose the base item, two more the material, whose slot and rate window 362 shows; execute opens
// the confirmation (363) and its confirm sends 743; the server's result ends the task.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ProductInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Reconst.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ReconstConfirm.h"
#include "client/game/RvCraftingRates.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/tasks/RvInterfaceReconstTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t RECONST_TRIGGER = 42005; // position 0 of the trigger list
constexpr int32_t RECONST_SWORD = 3001;
constexpr int32_t RECONST_CRYSTAL = 3101; // effect 10 (level 1) into slot 0
constexpr int32_t RECONST_STONE = 3102;   // effect 11 (level 2 of the same series): an open slot refuses it
constexpr int32_t RECONST_CATALYST = 42030;
constexpr int64_t RECONST_TRIGGER_SERIAL = 0x11;
constexpr int64_t RECONST_SWORD_SERIAL = 0x0000000300000022;
constexpr int64_t RECONST_CRYSTAL_SERIAL = 0x33;

class ReconstTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceReconstTask::TYPE_ID);
        kTypes.insert(RvSkipNonvisualTask::TYPE_ID);
        kTypes.insert(30);                                        // a logout request task ends the reconstruction
        kTypes.insert(RvInterfaceReconstTask::COLLECT_TASK_TYPE); // a collect task takes interface 8 away
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({RECONST_TRIGGER, 2, 66, 0, 0, 0, 10, 0, 0, 0, {}, "再構築の書", "", 60001});
        AddItem({RECONST_SWORD, 0, 23, 1, 0, 0, 1, 40, 0, 0, {}, "鉄の剣", "よく切れる", 60002});
        AddItem({RECONST_CRYSTAL, 2, 0, 0, 0, 0, 10, 0, 0, 0, {}, "力の結晶", "", 60003});
        AddItem({RECONST_STONE, 2, 0, 0, 0, 0, 10, 0, 0, 0, {}, "力の原石", "", 60004});
        AddItem({RECONST_CATALYST, 2, 0, 0, 0, 0, 10, 0, 0, 0, {}, "安定剤", "", 60005});
        for (const auto& k : std::vector<std::pair<int32_t, uint8_t>>{{RECONST_CRYSTAL, 10}, {RECONST_STONE, 11}})
            AddRecord("ModificationData", sizeof(RvModificationDataRecord),
                      catalogue_test::RawRecord(sizeof(RvModificationDataRecord))
                          .Put<int32_t>(0, k.first)
                          .Put<int16_t>(RvCraftingField::MODIFICATION_CHANCES, 8000)
                          .Put<uint8_t>(RvCraftingField::MODIFICATION_EFFECT, k.second)
                          .Put<uint8_t>(RvModificationField::LEVEL, 0));
        for (const auto& k : std::vector<std::pair<uint8_t, int8_t>>{{10, 1}, {11, 2}})
            AddRecord("ModifiedEffectData", sizeof(RvModifiedEffectDataRecord),
                      catalogue_test::RawRecord(sizeof(RvModifiedEffectDataRecord))
                          .Put<uint8_t>(0, k.first)
                          .Put<int8_t>(RvCraftingField::EFFECT_CLASS, 1)
                          .Put<uint8_t>(RvCraftingField::EFFECT_GROUP, 3)
                          .Put<int8_t>(RvCraftingField::EFFECT_STAGE, k.second));
        for (const auto& k : std::vector<std::pair<uint8_t, const char*>>{{10, "力+1"}, {11, "力+2"}})
            AddRecord("CModifiedEffectData", sizeof(RvCModifiedEffectDataRecord),
                      catalogue_test::RawRecord(sizeof(RvCModifiedEffectDataRecord))
                          .Put<uint8_t>(0, k.first)
                          .Put<uint8_t>(1, 3)
                          .PutText(RvModificationField::EFFECT_NAME, k.second)
                          .PutText(RvModificationField::EFFECT_TEXT, "力が上がる"));
        // Trigger position 0 scales the first rate by 50 %: 8000 -> 4000.
        AddRecord("ModificationTriggerData", sizeof(RvModificationTriggerDataRecord),
                  catalogue_test::RawRecord(sizeof(RvModificationTriggerDataRecord))
                      .Put<uint8_t>(0, 10)
                      .Put<uint16_t>(RvCraftingField::TRIGGER_PERCENTAGES, 50));
        AddRecord(
            "ModificationCatalystData", sizeof(RvModificationCatalystDataRecord),
            catalogue_test::RawRecord(sizeof(RvModificationCatalystDataRecord)).Put<int32_t>(0, RECONST_CATALYST));
        ClientTexts({{23038, "%s %s %s %d"}, {33014, "空き"}, {33016, "取引中は使えない"}});
        StartItems({{62000, "選び直す"}, {62001, "やめる"}, {62002, "再構築"}, {63106, "使わない"}});
        m_pkModes = AddTask(new RvSkipNonvisualTask, 20);
        Put(Held(0, RECONST_TRIGGER, RECONST_TRIGGER_SERIAL, 1));
        RvItemRecord kSword = Held(1, RECONST_SWORD, RECONST_SWORD_SERIAL, 1, 30, 40);
        kSword.m_modifiers[0] = 255;
        Put(kSword);
        Put(Held(2, RECONST_CRYSTAL, RECONST_CRYSTAL_SERIAL, 3));
        Put(Held(3, RECONST_STONE, 0x44, 1));
        Put(Held(4, RECONST_CATALYST, 0x55, 1));
        Put(Held(5, RECONST_CATALYST, 0x66, 2));
        TakeRequests();
        TakeMessages();
    }
    void OpenReconst()
    {
        Request(new RvProcRequest91Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_RECONST, 0, 9200,
                                           GameInfo()->GetItemData(RECONST_TRIGGER),
                                           static_cast<int32_t>(RECONST_TRIGGER_SERIAL), 0));
    }
    RvInterfaceReconstTask* Task() const
    {
        return dynamic_cast<RvInterfaceReconstTask*>(Tasks()->FindTask(RvInterfaceReconstTask::TYPE_ID));
    }
    void ToTask(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, RvInterfaceReconstTask::TYPE_ID);
        Run();
    }
    // A click on a slot of window 364, as the interface-event task reports it.
    void Pick(int32_t iSlot)
    {
        int32_t aiWords[RvGenericEventMessage::WORD_COUNT] = {};
        aiWords[RvGenericEventMessage::WINDOW_HANDLE] = RvUI_InterfaceManager::GetWindow(RV_WINDOW_PRODUCT_INVENTORY);
        aiWords[RvGenericEventMessage::MAIN_INDEX] = iSlot;
        ToTask(new RvGenericEventMessage(RV_TMES_RECONST_PICK, 3, 1, aiWords));
    }
    // The player presses Execute in window 362.
    void PressExecute()
    {
        ASSERT_TRUE(Click("Reconst/Execute"));
        Run();
    }

    RvSkipNonvisualTask* m_pkModes = nullptr;
};

TEST_F(ReconstTask, ABaseItemAndAMaterialPickedTwiceGoThroughTheConfirmationToTheRequest)
{
    OpenReconst();
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_RECONST), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT_INVENTORY), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(StateOf(RV_WINDOW_RECONST_CONFIRM), KvUI_WindowCtrl::STATE_CLOSED);
    EXPECT_EQ(m_pkModes->GetCurrentMode(), 8);
    // Only the sword can be reconstructed: it has a slot, and the crystal's effect fits its open slot 0.
    EXPECT_EQ(Task()->GetSummary(1).pickable, 1);
    EXPECT_EQ(Task()->GetSummary(2).pickable, 0);
    // One catalyst entry for two slots of the same item, with the first slot's serial.
    ASSERT_EQ(Task()->GetCatalystViews().size(), 1u);

    // One pick only remembers the slot; the second chooses it.
    Pick(1);
    EXPECT_EQ(Task()->GetPhase(), RvInterfaceReconstTask::PHASE_BASE);
    Pick(1);
    EXPECT_EQ(Task()->GetPhase(), RvInterfaceReconstTask::PHASE_MATERIAL);
    EXPECT_EQ(Task()->GetBaseSlot(), 1);
    EXPECT_EQ(Task()->GetSummary(2).pickable, 1); // the crystal: a level-1 effect for the open slot
    EXPECT_EQ(Task()->GetSummary(3).pickable, 0); // the stone: level 2, refused by an open slot
    ASSERT_EQ(Task()->GetSlotList().size(), 5u);
    EXPECT_EQ(Task()->GetSlotList()[0].grade, ReconstSlotEntry::GRADE_EMPTY);
    EXPECT_EQ(Task()->GetSlotList()[1].grade, ReconstSlotEntry::GRADE_NONE);
    RvUI_Window_Reconst* pkWindow = WindowById<RvUI_Window_Reconst>(RV_WINDOW_RECONST);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->GetBasePanel()->IsVisible());

    // A pick of a slot that is not pickable changes nothing; the crystal picked twice is the material.
    Pick(3);
    Pick(3);
    EXPECT_EQ(Task()->GetFlags() & RvInterfaceReconstTask::FLAG_MATERIAL_CHOSEN, 0u);
    Pick(2);
    Pick(2);
    EXPECT_EQ(Task()->GetMaterialSlot(), 2);
    EXPECT_NE(Task()->GetFlags() & RvInterfaceReconstTask::FLAG_MATERIAL_CHOSEN, 0u);
    EXPECT_EQ(Task()->GetTargetSlot(), 0);
    EXPECT_EQ(Task()->GetSlotList()[0].state, 1);
    EXPECT_STREQ(Task()->GetSlotList()[0].name, "<color=39,197,110>力+1</color>");
    EXPECT_FLOAT_EQ(Task()->GetMaterialView().ratePercent, 40.0f);
    EXPECT_EQ(GString(pkWindow->GetRateText()->GetText().c_str()).ToUtf8(), " 40.00%");
    EXPECT_TRUE(pkWindow->GetExecuteButton()->IsEnabledButton());

    // Execute: windows 362 and 364 close, the confirmation opens with the catalyst combo.
    PressExecute();
    EXPECT_EQ(StateOf(RV_WINDOW_RECONST_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(StateOf(RV_WINDOW_RECONST), KvUI_WindowCtrl::STATE_CLOSED);
    RvUI_Window_ReconstConfirm* pkConfirm = WindowById<RvUI_Window_ReconstConfirm>(RV_WINDOW_RECONST_CONFIRM);
    ASSERT_NE(pkConfirm, nullptr);
    EXPECT_EQ(pkConfirm->GetCatalystCombo()->GetItemCount(), 2);
    // The catalyst chosen in the combo goes with the request.
    ToTask(new RvTaskMessage(964, 10, 1));
    TakeRequests();
    ToTask(new RvTaskMessage(RV_TMES_CONFIRM_BUTTON, 0, 0));
    // Packet 515: the trigger, base, material and catalyst serials.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"743:240003021100000000000000220000000300000033000000"
                                                      "000000005500000000000000"});
    EXPECT_EQ(StateOf(RV_WINDOW_RECONST_CONFIRM), KvUI_WindowCtrl::STATE_CLOSED);
    // Result 0: 295 (own unit, trigger slot 0, own unit) and the end.
    RvTaskMessage767* pkResult = new RvTaskMessage767(0, 0, 0, 0, 0);
    ToTask(pkResult);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"295:0d003100e903000000e9030000"});
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(m_pkModes->GetCurrentMode(), 0);
}

TEST_F(ReconstTask, WithoutAReconstructableItemOrDuringARequestTheTaskEnds)
{
    struct Case
    {
        bool bPending;
        bool bSlot;
        const char* pcWhy;
    };
    const Case akCases[] = {{true, true, "another player's request pending: refused with text 33016"},
                            {false, false, "the sword without a slot: no base item qualifies"}};
    for (const Case& k : akCases) {
        Player().m_pendingRequestKind = k.bPending ? 3 : 0;
        Status().m_items[1].m_modifiers[0] = k.bSlot ? 255 : 0;
        OpenReconst();
        EXPECT_EQ(Task(), nullptr) << k.pcWhy;
        // Packet 50 (296): the own unit and the trigger slot.
        EXPECT_EQ(SentPackets(), std::vector<std::string>{"296:09003200e903000000"}) << k.pcWhy;
        EXPECT_EQ(m_pkModes->GetCurrentMode(), 0) << k.pcWhy;
    }
}

TEST_F(ReconstTask, AMaterialThatLeftTheBagBeforeTheRequestEndsTheTask)
{
    OpenReconst();
    for (int32_t iSlot : {1, 1, 2, 2})
        Pick(iSlot);
    PressExecute();
    ASSERT_EQ(StateOf(RV_WINDOW_RECONST_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    // The crystal is gone (sold, dropped) when the player confirms: the task ends (296) and the request still goes,
    // for the server to refuse.
    Status().m_items.erase(2);
    TakeRequests();
    ToTask(new RvTaskMessage(RV_TMES_CONFIRM_BUTTON, 0, 0));
    const std::vector<std::string> kSent = SentPackets();
    ASSERT_EQ(kSent.size(), 2u);
    EXPECT_EQ(kSent[0], "296:09003200e903000000");
    EXPECT_EQ(kSent[1].substr(0, 12), "743:24000302");
    EXPECT_EQ(Task(), nullptr);
}

} // namespace
} // namespace window_test
