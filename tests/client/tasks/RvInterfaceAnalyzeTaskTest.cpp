// The analysis task with window 319 as a player uses it: a devil and a player character in the field analysed, their
// details asked for on the wire at most once a minute, the view redrawn half a second after an answer, a new target,
// the unit leaving, and the window's buttons.

#include "tests/client/tasks/LootTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Analyze.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvLevelTables.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/tasks/RvInterfaceAnalyzeTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t DEVIL_UNIT = 6001;
constexpr int32_t PLAYER_UNIT = 6002;
constexpr int32_t JACK = 300;

class AnalyzeTask : public LootTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = LootTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceAnalyzeTask::TYPE_ID);
        // A probe stands for the item detail task: the requests forwarded to it are read back.
        kTypes.erase(RvInterfaceAnalyzeTask::ITEM_DETAIL_TASK);
        return kTypes;
    }
    void SetUp() override
    {
        LootTaskTest::SetUp();
        catalogue_test::RawRecord kDevil(sizeof(RvDevilDataRecord));
        kDevil.Put<int32_t>(0, JACK).PutText(RvDevilField::NAME, "Jack");
        kDevil.Put<uint8_t>(RvDevilField::FAMILY, 2).Put<uint8_t>(RvDevilField::RACE, 5);
        kDevil.Put<uint8_t>(RvDevilField::INHERIT_ROW, 4).Put<uint8_t>(RvDevilField::FORMULA, 12);
        kDevil.Put<int32_t>(RvDevilField::MODEL_ID, 7040);
        AddRecord("DevilData", sizeof(RvDevilDataRecord), kDevil);
        RvTableFileWriter kModels(1);
        kModels.BeginRecord();
        kModels.AddBytes(catalogue_test::RawRecord(156).Put<int32_t>(0, 7040).Bytes().data(), 156);
        kModels.AddCount(0);
        WriteEncrypted("BinaryData/Shield/CModelData2.bin", kModels.Bytes());
        WriteEncrypted("BinaryData/Shield/CModelDataFormat.txt",
                       "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
        ClientTexts({{3, "/"}, {10002, "Brute"}, {10144, "Fire"}});
        StartLoot({{20102, "LAW"}, {20103, "NEUTRAL"}, {20104, "CHAOS"}});
        m_spDevil = AddFieldUnit(RV_UNIT_OTHER_PARTNER, RV_MASK_OTHER_DEVIL, DEVIL_UNIT, 20.0f, {});
        m_spDevil->m_status->m_kind = 1;
        m_spDevil->m_status->m_level = 9;
        m_spDevil->m_status->m_alignment = 6000;
        m_spDevil->m_status->m_maxHp = 90;
        m_spDevil->m_status->m_hp = 45;
        std::snprintf(m_spDevil->m_status->m_name, RvUnitStatus::NAME_SIZE, "Jack");
        m_spDevil->m_devilInfo->m_devilId = JACK;
        m_spDevil->m_devilInfo->m_ownerId = OWN;
        Status().m_alignment = -3000;
        m_spPlayer = AddFieldUnit(RV_UNIT_OTHER_PLAYER, RV_MASK_OTHER_PLAYER, PLAYER_UNIT, 30.0f, {});
        m_spPlayer->m_status->m_kind = 0;
        m_spPlayer->m_status->m_level = 33;
        m_spPlayer->m_status->m_alignment = 5000;
        std::snprintf(m_spPlayer->m_status->m_name, RvUnitStatus::NAME_SIZE, "Ren");
        // A sword in slot 5 not yet detailed, arrows in slot 14 (never asked for), a detailed slot 2.
        for (const auto& k : {std::pair<int32_t, int32_t>{5, SWORD}, {14, POTION}, {2, POTION}}) {
            RvEquipmentDisplay kShown;
            kShown.m_slot = k.first;
            kShown.m_itemId = k.second;
            kShown.m_ready = k.first == 2 ? 1 : 0;
            m_spPlayer->m_appearance->m_equipmentDisplay[k.first] = kShown;
        }
    }
    void TearDown() override
    {
        m_spDevil = nullptr;
        m_spPlayer = nullptr;
        LootTaskTest::TearDown();
    }
    RvInterfaceAnalyzeTask* Analyze(int32_t iUnitId)
    {
        Request(new RvProcRequestMessage(74, iUnitId, 0, 0, 0));
        Run();
        return Task();
    }
    RvInterfaceAnalyzeTask* Task() const
    {
        return dynamic_cast<RvInterfaceAnalyzeTask*>(Tasks()->FindTask(RvInterfaceAnalyzeTask::TYPE_ID));
    }
    RvUI_Window_Analyze* Window() { return WindowById<RvUI_Window_Analyze>(RvUI_Window_Analyze::WINDOW_ID); }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    void DevilSkillsArrive(int32_t iUnitId)
    {
        RvTaskMessage285* pkSkills = new RvTaskMessage285();
        pkSkills->m_valueA = iUnitId;
        pkSkills->m_values = {static_cast<uint32_t>(-1)};
        Tasks()->PostMessage(pkSkills);
        Run();
    }

    RvUnitDataPtr m_spDevil;
    RvUnitDataPtr m_spPlayer;
};

TEST_F(AnalyzeTask, ADevilIsAskedForAndShownHalfASecondAfterTheAnswer)
{
    ASSERT_NE(Analyze(DEVIL_UNIT), nullptr);
    ASSERT_NE(Window(), nullptr);
    // No skills yet: 210 as packet 409 with the unit id, and the empty view.
    EXPECT_EQ(Sent(210, 4), std::vector<std::string>{Le(DEVIL_UNIT, 4)});
    EXPECT_TRUE(Window()->GetDevilPanel()->IsVisible());
    EXPECT_EQ(Text(Window()->GetDevilValue(0)), "");
    // An answer for another unit changes nothing.
    DevilSkillsArrive(DEVIL_UNIT + 7);
    RunFor(1.0);
    EXPECT_EQ(Text(Window()->GetDevilValue(0)), "");
    DevilSkillsArrive(DEVIL_UNIT);
    EXPECT_EQ(Text(Window()->GetDevilValue(0)), "");
    RunFor(0.6);
    EXPECT_EQ(Text(Window()->GetDevilValue(0)), "Jack");
    EXPECT_EQ(Text(Window()->GetDevilValue(1)), "Brute/");
    EXPECT_EQ(Text(Window()->GetDevilValue(2)), " 9");
    EXPECT_EQ(Text(Window()->GetDevilValue(3)), "CHAOS");
    // The value with the owner's alignment (the own player's, -3000) and the devil's.
    EXPECT_EQ(Text(Window()->GetDevilValue(4)), std::to_string(RvCoomon::CalcFormulaPow006(9, 12, -3000, 6000)));
    EXPECT_EQ(Text(Window()->GetDevilValue(5)), "Fire");
    EXPECT_EQ(Text(Window()->GetDevilValue(6)), "  45/  90");
    // With skills and a fresh stamp a second analysis shows at once and asks nothing.
    EndTask(RvInterfaceAnalyzeTask::TYPE_ID);
    m_spDevil->m_devilInfo->m_activeSkills[501].m_skillId = 501;
    m_spDevil->m_devilInfo->m_detailsTime = Tasks()->GetTime();
    TakeRequests();
    ASSERT_NE(Analyze(DEVIL_UNIT), nullptr);
    EXPECT_TRUE(Sent(210, 4).empty());
    EXPECT_EQ(Text(Window()->GetDevilValue(0)), "Jack");
}

TEST_F(AnalyzeTask, APlayerIsAskedForItsUndetailedEquipmentOnceAMinute)
{
    ASSERT_NE(Analyze(PLAYER_UNIT), nullptr);
    // Slot 5 alone: slot 14 is never asked for, slot 2 is detailed.
    EXPECT_EQ(Sent(212, 6), std::vector<std::string>{Le(PLAYER_UNIT, 4) + Le(1 << 5, 2)});
    EXPECT_TRUE(Window()->GetPlayerPanel()->IsVisible());
    // A new analysis of the same player within the minute sends nothing; a devil target in between switches the view.
    Post(new RvTaskMessage(900, DEVIL_UNIT, 0), RvInterfaceAnalyzeTask::TYPE_ID);
    Run();
    EXPECT_EQ(Task()->GetUnitId(), DEVIL_UNIT);
    EXPECT_TRUE(Window()->GetDevilPanel()->IsVisible());
    TakeRequests();
    Post(new RvTaskMessage(900, PLAYER_UNIT, 0), RvInterfaceAnalyzeTask::TYPE_ID);
    Run();
    EXPECT_TRUE(Sent(212, 6).empty());
    // The details answer (290) redraws the equipment half a second later: the sword's slot shows its icon.
    RvTaskMessage290* pkDetails = new RvTaskMessage290();
    pkDetails->m_unitId = PLAYER_UNIT;
    Tasks()->PostMessage(pkDetails);
    RunFor(0.7);
    EXPECT_EQ(Text(Window()->GetPlayerValue(0)), "Ren");
    EXPECT_EQ(Text(Window()->GetPlayerValue(3)), "CHAOS");
    const int32_t iSwordPosition = RvInterfaceAnalyzeTask::PositionOfSlot(5);
    EXPECT_EQ(iSwordPosition, 12);
    EXPECT_NE(Window()->GetEquipment(iSwordPosition)->GetBitmap(), nullptr);
    // A right click on that equipment slot asks for its item detail in mode 3.
    TakeMessages();
    ASSERT_TRUE(Click(Window()->GetEquipment(iSwordPosition), 1));
    Run();
    bool bDetail = false;
    for (const TaskMessageRecord& kRecord : MessagesTo(RvInterfaceAnalyzeTask::ITEM_DETAIL_TASK))
        if (const RvProcRequestMessage* pkOpen = kRecord.As<RvProcRequestMessage>())
            bDetail = bDetail || (pkOpen->GetInterfaceNumber() == 81 && pkOpen->GetParam2() == PLAYER_UNIT &&
                                  pkOpen->GetValue(0) == iSwordPosition && pkOpen->GetValue(1) == 3);
    EXPECT_TRUE(bDetail);
}

TEST_F(AnalyzeTask, TheTaskEndsWhenTheUnitLeavesOrTheWindowCloses)
{
    ASSERT_NE(Analyze(DEVIL_UNIT), nullptr);
    Post(new RvTaskMessage(234, DEVIL_UNIT + 1, 0), RvInterfaceAnalyzeTask::TYPE_ID);
    Run();
    EXPECT_NE(Task(), nullptr);
    TakeMessages();
    Post(new RvTaskMessage(234, DEVIL_UNIT, 0), RvInterfaceAnalyzeTask::TYPE_ID);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RvUI_Window_Analyze::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    bool bTold = false;
    for (const TaskMessageRecord& kRecord : MessagesTo(RvInterfaceAnalyzeTask::ITEM_DETAIL_TASK))
        bTold = bTold || (kRecord.uiCode == 81 && kRecord.iParam1 == DEVIL_UNIT);
    EXPECT_TRUE(bTold);
    // The window's close button ends it too; an analysis of no unit ends at once.
    ASSERT_NE(Analyze(DEVIL_UNIT), nullptr);
    ASSERT_TRUE(Click(Window()->GetCloseButton()));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(Analyze(0), nullptr);
}

} // namespace
} // namespace window_test
