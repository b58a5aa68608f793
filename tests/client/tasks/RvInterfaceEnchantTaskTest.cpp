// The enchanting as a player uses it: the skill's request opens task 149, which asks for the activity (730) and
// opens the enchant window (324) and the enchant inventory (325) once it is accepted; a second click on a bag entry
// places it (738), the server's previews fill the slots and the rate, the execute button sends the enchanting (739)
// and the outcome ends the task; cancelling sends 735 and the end reports 85.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Enchant.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_EnchantInventory.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/records/RvEnchantMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/tasks/RvInterfaceEnchantTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t ENCHANT_SKILL = 5722; // kind 1: the first enchant slot
constexpr int32_t MATERIAL = 5001;
constexpr int32_t ENCHANT_SWORD = 5002;
constexpr int32_t SHIELD = 5003;
constexpr int32_t CHARM = 396;
constexpr int32_t HERB = 5005;
constexpr int64_t MATERIAL_SERIAL = 0x51;
constexpr int64_t SWORD_SERIAL = 0x52;

catalogue_test::RawRecord EnchantRecord(int16_t sId, int32_t iMaterial, uint8_t ucKind, const char* pcName,
                                        uint16_t usMask)
{
    catalogue_test::RawRecord kRecord(6464);
    kRecord.Put<int16_t>(0, sId).Put<int32_t>(8, iMaterial).Put<uint8_t>(RvEnchantField::KIND, ucKind);
    kRecord.PutText(RvEnchantField::HALF[0] + RvEnchantField::HALF_NAME, pcName);
    kRecord.PutText(RvEnchantField::HALF[0] + RvEnchantField::HALF_EFFECT, "攻撃力%d");
    kRecord.Put<uint8_t>(RvEnchantField::HALF[0] + RvEnchantField::HALF_GRADE, 5);
    kRecord.Put<uint16_t>(RvEnchantField::HALF[0] + RvEnchantField::HALF_EQUIP_MASK, usMask);
    return kRecord;
}

class EnchantTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceEnchantTask::TYPE_ID);
        kTypes.insert(30); // no logout request runs
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        // The material enchants the first slot of swords (type 23, bit 0x2000), not shields (type 41, bit 0x8).
        AddItem({MATERIAL, 1, 0, 0, 0, 0, 10, 0, 0, 0, {}, "力の石", "", 60001});
        AddItem({ENCHANT_SWORD, 0, 23, 3, 0, 0, 1, 30, 0x100, 0, {}, "鉄の剣", "", 60002});
        AddItem({SHIELD, 0, 41, 4, 0, 0, 1, 30, 0x100, 0, {}, "銅の盾", "", 60003});
        AddItem({CHARM, 1, 0, 0, 0, 0, 10, 0, 0, 0, {}, "お守り", "", 60004});
        AddItem({HERB, 1, 0, 0, 0, 0, 10, 0, 0, 0, {}, "薬草", "", 60005});
        AddRecord("EnchantData", 6464, EnchantRecord(11, MATERIAL, 1, "力の", 0x2000));
        ClientTexts({{26072, "装備を置けません"}, {26073, "先に素材を置いてください"}, {26075, "%sは使えません"}});
        StartItems({{43000, "やめる"}, {43101, "強化"}, {43102, "付与"}, {43128, "成功率"}});
        Put(Held(0, MATERIAL, MATERIAL_SERIAL, 3));
        Put(Held(1, ENCHANT_SWORD, SWORD_SERIAL, 1, 20, 30));
        Put(Held(2, SHIELD, 0x53, 1, 20, 30));
        Put(Held(3, CHARM, 0x54, 2));
        Put(Held(4, HERB, 0x55, 5));
        TakeRequests();
    }
    RvInterfaceEnchantTask* Task() const
    {
        return dynamic_cast<RvInterfaceEnchantTask*>(Tasks()->FindTask(RvInterfaceEnchantTask::TYPE_ID));
    }
    RvUI_Window_Enchant* Window() { return WindowById<RvUI_Window_Enchant>(324); }
    // The skill's request, and the activity accepted.
    void OpenEnchant()
    {
        RvProcRequest77Message* pkRequest = new RvProcRequest77Message(846, 77, ENCHANT_SKILL, nullptr, 0, 7);
        pkRequest->SetParam2(OWN);
        Request(pkRequest);
        ASSERT_NE(Task(), nullptr);
        // Packet 426: the skill 5722 and the partner, here the own unit.
        EXPECT_EQ(SentPackets(), std::vector<std::string>{"730:0c00aa015a160000e9030000"});
        EXPECT_NE(StateOf(324), KvUI_WindowCtrl::STATE_NORMAL) << "nothing opens before the activity is accepted";
        Post(new RvTaskMessage(973, 0, 0), RvInterfaceEnchantTask::TYPE_ID);
        Run();
        ASSERT_EQ(StateOf(324), KvUI_WindowCtrl::STATE_NORMAL);
        ASSERT_EQ(StateOf(325), KvUI_WindowCtrl::STATE_NORMAL);
    }
    void Reply(RvTaskMessage* pkMessage)
    {
        Post(pkMessage, RvInterfaceEnchantTask::TYPE_ID);
        Run();
    }
    // A second click on a bag entry places it.
    void PlaceFromBag(int iPosition)
    {
        const std::string kPath = "EnchantInventory/Frame" + std::to_string(iPosition) + "/Slot";
        ASSERT_TRUE(Click(kPath));
        Run();
        ASSERT_TRUE(Click(kPath));
        Run();
    }
    std::vector<int> Usable() const
    {
        std::vector<int> kOut;
        for (int i = 0; i < 5; ++i)
            kOut.push_back(Task()->GetItemList().slots[i].usable);
        return kOut;
    }
    std::vector<std::string> ChatLines()
    {
        std::vector<std::string> kOut;
        for (const TaskMessageRecord& kRecord : MessagesTo(44))
            if (const RvTaskMessage40* pkLine = kRecord.As<RvTaskMessage40>())
                kOut.push_back(pkLine->GetText());
        return kOut;
    }
};

TEST_F(EnchantTask, MaterialThenEquipmentShowTheServersRateAndExecuteEndsWithTheOutcome)
{
    OpenEnchant();
    RvUI_Window_Enchant* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetMode(), 2) << "kind 1 alone";
    // Before a material lies in slot 0 no equipment may be chosen; the material and the charm may.
    EXPECT_EQ(Usable(), (std::vector<int>{1, 0, 0, 1, 0}));
    EXPECT_EQ(Task()->GetClass(3), RvInterfaceEnchantTask::CLASS_AUXILIARY);

    // One click only selects; the second sends the material for slot 0 (packet 446, slot code 1).
    ASSERT_TRUE(Click("EnchantInventory/Frame0/Slot"));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_EQ(Task()->GetSelectedPosition(), 0);
    ASSERT_TRUE(Click("EnchantInventory/Frame0/Slot"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"738:1000be01510000000000000001000000"});
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceEnchantTask::PLACING);

    Reply(new RvTaskMessage759(MATERIAL_SERIAL, 1, 0, 0, 0xFFFFFFFFu, 0, 0));
    ASSERT_TRUE(Task()->GetSlot(0, -1)->placed);
    EXPECT_EQ(Task()->GetSlot(0, -1)->display.iconId, 60001);
    // The material's record lets the sword in, not the shield; the placed material is greyed.
    EXPECT_EQ(Usable(), (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_TRUE(pkWindow->GetSlot(0, -1)->IsClickEnable());

    PlaceFromBag(1);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"738:1000be01520000000000000000000000"});
    Reply(new RvTaskMessage759(SWORD_SERIAL, 0, 11, 73, 0xFFFFFFFFu, 0, 0));
    // Slot 2 previews the enchanted sword at the server's rate; the execute button may be pressed.
    const RvInterfaceEnchantTask::SlotRecord* pkResult = Task()->GetSlot(2, -1);
    ASSERT_TRUE(pkResult->placed);
    EXPECT_EQ(pkResult->rate, 73);
    EXPECT_EQ(pkResult->item.m_enchantIds[0], 11);
    EXPECT_NE(std::string(pkResult->display.text).find("力の鉄の剣"), std::string::npos) << pkResult->display.text;
    EXPECT_EQ(GString(pkWindow->GetRateNumber()->GetText().c_str()).ToUtf8(), "73%");
    EXPECT_TRUE(pkWindow->GetExecuteButton()->IsEnabledButton());
    EXPECT_EQ(Task()->GetChosenResult(), 2);

    ASSERT_TRUE(Click("Enchant/Panel/Execute"));
    Run();
    // Packet 449: the first candidate (0).
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"739:0500c10100"});
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceEnchantTask::EXECUTING);

    // An outcome for another pair is not this enchanting's.
    Reply(new RvTaskMessage762(OWN + 1, OWN, 0));
    ASSERT_NE(Task(), nullptr);
    Reply(new RvTaskMessage762(OWN, OWN, 0));
    Run();
    // Packet 49: the own unit, the option byte 7 and the partner.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"295:0d003100e903000007e9030000"});
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(324), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_NE(StateOf(325), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(m_pkProbe->m_kCancels.empty()) << "an enchanting with an outcome sends no cancel";
}

TEST_F(EnchantTask, GreyedEntriesTakeNoClickAndAnItemGoneFromTheBagEmptiesItsSlot)
{
    OpenEnchant();
    // The shield is greyed while slot 0 is empty: its clicks reach nothing.
    PlaceFromBag(2);
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_EQ(Task()->GetSelectedPosition(), -1);
    // The server places an item the bag no longer holds: the slot stays empty, nothing else changes.
    Reply(new RvTaskMessage759(0x99, 1, 0, 0, 0xFFFFFFFFu, 0, 0));
    ASSERT_NE(Task(), nullptr);
    EXPECT_FALSE(Task()->GetSlot(0, -1)->placed);
    EXPECT_EQ(Usable(), (std::vector<int>{1, 0, 0, 1, 0}));
    // Codes -12 and -13 only undo the placement; the enchanting stays open.
    PlaceFromBag(0);
    TakeRequests();
    Reply(new RvTaskMessage759(MATERIAL_SERIAL, 1, 0, 0, 0xFFFFFFFFu, 0, -12));
    ASSERT_NE(Task(), nullptr);
    EXPECT_FALSE(Task()->GetSlot(0, -1)->placed);
    EXPECT_FALSE(Task()->GetFlags() & RvInterfaceEnchantTask::ENDING);
    EXPECT_TRUE(SentPackets().empty());
    // Any other error cancels (packet 438).
    PlaceFromBag(0);
    TakeRequests();
    Reply(new RvTaskMessage759(MATERIAL_SERIAL, 1, 0, 0, 0xFFFFFFFFu, 0, -3));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"735:0400b601"});
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceEnchantTask::ENDING);
}

TEST_F(EnchantTask, TheCancelButtonAsksTheServerAndItsEndReportsTheCancel)
{
    OpenEnchant();
    ASSERT_TRUE(Click("Enchant/Panel/ButtonBar/Cancel"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"735:0400b601"});
    ASSERT_NE(Task(), nullptr) << "the task ends on the server's answer";
    // A second cancel sends nothing.
    ASSERT_TRUE(Click("Enchant/Panel/ButtonBar/Cancel"));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    Reply(new RvTaskMessage(974, 0, 0));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(m_pkProbe->m_kCancels, std::vector<int32_t>{0});
    EXPECT_NE(StateOf(324), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(EnchantTask, APendingPlayerRequestRefusesTheStart)
{
    Player().m_pendingRequestKind = 4;
    RvProcRequest77Message* pkRequest = new RvProcRequest77Message(846, 77, ENCHANT_SKILL, nullptr, 0, 7);
    pkRequest->SetParam2(OWN);
    Request(pkRequest);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_TRUE(SentPackets().empty());
    ASSERT_EQ(ChatLines().size(), 1u);
    EXPECT_EQ(ChatLines()[0].find("は使えません") != std::string::npos, true) << ChatLines()[0];
}

TEST_F(EnchantTask, TheCustomersWindowsOpenAtOnceAndAnOfferRefusedWithMinusSixKeepsThemOpen)
{
    // The system notice's request for the customer: skill, option, the performer's unit and role 2.
    Request(new RvProcRequestMessage(77, ENCHANT_SKILL, 7, OWN + 5, 2));
    ASSERT_NE(Task(), nullptr);
    EXPECT_TRUE(SentPackets().empty()) << "the customer asks for no activity";
    ASSERT_EQ(StateOf(324), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Window()->GetMode(), 5);
    EXPECT_FALSE(Window()->GetButton(1)->IsEnabled()) << "nothing to confirm yet";
    Reply(new RvTaskMessage750(0x54, 0, 1, -6));
    ASSERT_NE(Task(), nullptr);
    EXPECT_FALSE(Task()->GetFlags() & RvInterfaceEnchantTask::ENDING);
    EXPECT_FALSE(Task()->GetSlot(1, 0)->placed);
    EXPECT_TRUE(SentPackets().empty());
    // Another refusal cancels.
    Reply(new RvTaskMessage750(0x54, 0, 1, -3));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"735:0400b601"});
    // The customer's end reports no cancel to the skill (that is the performer's).
    Reply(new RvTaskMessage(974, 0, 0));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_TRUE(m_pkProbe->m_kCancels.empty());
}

TEST(EnchantRules, WindowModesAndEquipmentBits)
{
    // Modes by kind (rows) and role (solo, performer, customer).
    EXPECT_EQ(RvInterfaceEnchantTask::WindowMode(0, 0), 0);
    EXPECT_EQ(RvInterfaceEnchantTask::WindowMode(0, 1), 6);
    EXPECT_EQ(RvInterfaceEnchantTask::WindowMode(0, 2), 3);
    EXPECT_EQ(RvInterfaceEnchantTask::WindowMode(1, 0), 2);
    EXPECT_EQ(RvInterfaceEnchantTask::WindowMode(1, 2), 5);
    EXPECT_EQ(RvInterfaceEnchantTask::WindowMode(2, 1), 7);
    const std::pair<uint8_t, uint16_t> akBits[] = {{23, 0x2000}, {38, 0x2000}, {39, 0}, {40, 0x1},    {41, 0x8},
                                                   {46, 0x100},  {62, 0x100},  {50, 0}, {52, 0x1000}, {59, 0x2000}};
    for (const auto& k : akBits)
        EXPECT_EQ(RvInterfaceEnchantTask::EquipmentBit(k.first), k.second) << static_cast<int>(k.first);
}

} // namespace
} // namespace window_test
