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
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/records/RvEnchantMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/graphics/KvInputState.h"
#include "client/tasks/RvInterfaceEnchantTask.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "platform/testing/dinput.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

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
// Kind 0: the devil's own item (type byte 7 gives item 702) and the item every devil takes (715).
constexpr int32_t DEVIL_SKILL = 5721;
constexpr int32_t DEVIL_STONE = 702;
constexpr int32_t ANY_DEVIL_STONE = 715;
constexpr int32_t OTHER_STONE = 701;
constexpr int32_t PARTNER_UNIT = 7001;
// Kind 2: a material of the second enchant slot and a helmet (type 40, bit 0x1) that takes it.
constexpr int32_t SUFFIX_SKILL = 5723;
constexpr int32_t SUFFIX_MATERIAL = 5006;
constexpr int32_t HELM = 5007;
constexpr int64_t SUFFIX_SERIAL = 0x56;
constexpr int64_t HELM_SERIAL = 0x57;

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

// An enchant of the second half: its name, effect, limit byte and equipment mask there.
catalogue_test::RawRecord SuffixRecord(int16_t sId, int32_t iMaterial, const char* pcName, uint16_t usMask)
{
    catalogue_test::RawRecord kRecord(6464);
    kRecord.Put<int16_t>(0, sId).Put<int32_t>(8, iMaterial).Put<uint8_t>(RvEnchantField::KIND, 2);
    kRecord.PutText(RvEnchantField::HALF[1] + RvEnchantField::HALF_NAME, pcName);
    kRecord.PutText(RvEnchantField::HALF[1] + RvEnchantField::HALF_EFFECT, "防御力%d");
    kRecord.Put<uint8_t>(RvEnchantField::HALF[1] + RvEnchantField::HALF_GRADE, 4);
    kRecord.Put<uint16_t>(RvEnchantField::HALF[1] + RvEnchantField::HALF_EQUIP_MASK, usMask);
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
        AddItem({DEVIL_STONE, 1, 0, 0, 0, 0, 10, 0, 0, 0, {}, "妖精の石", "", 60006});
        AddItem({ANY_DEVIL_STONE, 1, 0, 0, 0, 0, 10, 0, 0, 0, {}, "魔の石", "", 60007});
        AddItem({OTHER_STONE, 1, 0, 0, 0, 0, 10, 0, 0, 0, {}, "獣の石", "", 60008});
        AddItem({SUFFIX_MATERIAL, 1, 0, 0, 0, 0, 10, 0, 0, 0, {}, "守りの石", "", 60009});
        AddItem({HELM, 0, 40, 5, 0, 0, 1, 30, 0x200, 0, {}, "鉄の兜", "", 60010});
        AddRecord("EnchantData", 6464, SuffixRecord(12, SUFFIX_MATERIAL, "@堅固な", 0x1));
        WriteModels({{{0, 41}, {RvShortcutDevilField::ICON, 40}}});
        WriteEncrypted("BinaryData/Shield/CMessageData_System.bin",
                       catalogue_test::MessageRecordFile({{872, "強化成功"},
                                                          {873, "強化失敗"},
                                                          {874, "付与成功"},
                                                          {875, "付与失敗"},
                                                          {876, "前付与成功"},
                                                          {877, "前付与失敗"},
                                                          {882, "%sを中止しました"},
                                                          {884, "%sは中断されました"}}));
        ClientTexts({{1, ":"},
                     {17, "種族"},
                     {19, "Lv"},
                     {20, "コスト"},
                     {26072, "装備を置けません"},
                     {26073, "先に素材を置いてください"},
                     {26075, "%sは使えません"},
                     {10020, "妖獣"},
                     {10026, "妖精"}});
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
    RvUI_Window_Enchant* Window() { return WindowById<RvUI_Window_Enchant>(RV_WINDOW_ENCHANT); }
    // The own partner devil in the field: a pixie of family 1 and race 7 on model 41, whose icon is 40.
    void SummonPartner()
    {
        RvUnitDataPtr spDevil = new RvUnitData(RV_MASK_OWN_PARTNER);
        std::snprintf(spDevil->m_status->m_name, RvUnitStatus::NAME_SIZE, "ピクシー");
        spDevil->m_status->m_level = 8;
        spDevil->m_devilInfo->m_devilType = 1;
        spDevil->m_devilInfo->m_devilType2 = 7;
        spDevil->m_devilInfo->m_modelId = 41;
        spDevil->m_partnerInfo->m_summonCost = 3;
        const float afAt[3] = {1.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OWN_PARTNER, PARTNER_UNIT, "Pixie", 0, afAt, 0.0f, spDevil));
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, RV_MASK_OWN_PARTNER);
        pkPop->SetUnitId(PARTNER_UNIT);
        Tasks()->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
        Frame();
    }
    // The skill's request for the own items (role 0) or, as the performer, for another player's (role 1).
    void RequestSkill(int32_t iSkill, uint8_t ucRole, int32_t iPartner)
    {
        RvProcRequest77Message* pkRequest =
            new RvProcRequest77Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_ENCHANT, iSkill, nullptr, ucRole, 7);
        pkRequest->SetParam2(iPartner);
        Request(pkRequest);
        Run();
    }
    std::vector<int> UsableUpTo(int iPositions) const
    {
        std::vector<int> kOut;
        for (int i = 0; i < iPositions; ++i)
            kOut.push_back(Task()->GetItemList().slots[i].usable);
        return kOut;
    }
    // The game's keyboard over a test window: a key pressed for one frame.
    void PressGameKey(BYTE ucKey)
    {
        if (!m_hInputWindow) {
            plat::testing::dinput::ResetInput();
            m_hInputWindow = CreateInputTestWindow("EnchantInputWindow");
            m_spInput = CreateInputTestSystem(m_hInputWindow);
            ASSERT_NE(m_spInput, nullptr);
            static_cast<NiDI8InputSystem*>(m_spInput.Get())->OpenKeyboard();
            m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
                Ni2DBuffer::Create(640, 480, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)),
                &m_kRenderer, false);
            InitInputState(&m_kRenderer, m_hInputWindow, nullptr);
        }
        plat::testing::BringToForeground(m_hInputWindow);
        plat::testing::dinput::PressKey(plat::testing::dinput::DefaultKeyboard(), ucKey);
        m_spInput->UpdateAllDevices();
        m_dInputTime += 0.05;
        UpdateInputState(m_spInput, static_cast<float>(m_dInputTime));
        Run();
        plat::testing::dinput::ReleaseKey(plat::testing::dinput::DefaultKeyboard(), ucKey);
        m_spInput->UpdateAllDevices();
        m_dInputTime += 0.05;
        UpdateInputState(m_spInput, static_cast<float>(m_dInputTime));
        Run();
    }
    void TearDown() override
    {
        if (m_hInputWindow) {
            ShutdownInputState();
            m_spInput = nullptr;
        }
        ItemTaskTest::TearDown();
    }
    HWND m_hInputWindow = nullptr;
    NiInputSystemPtr m_spInput;
    talveri::test::NiTestRenderer m_kRenderer;
    double m_dInputTime = 0.0;
    // The skill's request, and the activity accepted.
    void OpenEnchant()
    {
        RvProcRequest77Message* pkRequest =
            new RvProcRequest77Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_ENCHANT, ENCHANT_SKILL, nullptr, 0, 7);
        pkRequest->SetParam2(OWN);
        Request(pkRequest);
        ASSERT_NE(Task(), nullptr);
        // Packet 426: the skill 5722 and the partner, here the own unit.
        EXPECT_EQ(SentPackets(), std::vector<std::string>{"730:0c00aa015a160000e9030000"});
        EXPECT_NE(StateOf(RV_WINDOW_ENCHANT), KvUI_WindowCtrl::STATE_NORMAL)
            << "nothing opens before the activity is accepted";
        Post(new RvTaskMessage(973, 0, 0), RvInterfaceEnchantTask::TYPE_ID);
        Run();
        ASSERT_EQ(StateOf(RV_WINDOW_ENCHANT), KvUI_WindowCtrl::STATE_NORMAL);
        ASSERT_EQ(StateOf(RV_WINDOW_ENCHANT_INVENTORY), KvUI_WindowCtrl::STATE_NORMAL);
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
        for (const TaskMessageRecord& kRecord : MessagesTo(RV_TASK_TYPE_INTERFACE_CHAT))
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
    EXPECT_NE(StateOf(RV_WINDOW_ENCHANT), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_NE(StateOf(RV_WINDOW_ENCHANT_INVENTORY), KvUI_WindowCtrl::STATE_NORMAL);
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
    EXPECT_NE(StateOf(RV_WINDOW_ENCHANT), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(EnchantTask, APendingPlayerRequestRefusesTheStart)
{
    Player().m_pendingRequestKind = 4;
    RvProcRequest77Message* pkRequest =
        new RvProcRequest77Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_ENCHANT, ENCHANT_SKILL, nullptr, 0, 7);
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
    Request(new RvProcRequestMessage(RV_INTERFACE_ENCHANT, ENCHANT_SKILL, 7, OWN + 5, 2));
    ASSERT_NE(Task(), nullptr);
    EXPECT_TRUE(SentPackets().empty()) << "the customer asks for no activity";
    ASSERT_EQ(StateOf(RV_WINDOW_ENCHANT), KvUI_WindowCtrl::STATE_NORMAL);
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

TEST_F(EnchantTask, TheDevilEnchantingShowsThePartnerTakesItsStoneAndEndsWithTheOutcome)
{
    SummonPartner();
    Put(Held(5, DEVIL_STONE, 0x61, 2));
    Put(Held(6, ANY_DEVIL_STONE, 0x62, 1));
    Put(Held(7, OTHER_STONE, 0x63, 1));
    RequestSkill(DEVIL_SKILL, 0, OWN);
    // Packet 426: the skill 5721 and the partner, here the own unit.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"730:0c00aa01" + LeHex(5721, 4) + LeHex(OWN, 4)});
    Post(new RvTaskMessage(973, 0, 0), RvInterfaceEnchantTask::TYPE_ID);
    Run();
    ASSERT_EQ(StateOf(RV_WINDOW_ENCHANT), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Window()->GetMode(), 0) << "kind 0 alone";
    // Slot 0 shows the partner: its model's icon and its description, which names its race (not its family).
    const RvInterfaceEnchantTask::SlotRecord* pkDevil = Task()->GetSlot(0, -1);
    ASSERT_TRUE(pkDevil->placed);
    EXPECT_EQ(pkDevil->display.iconId, 40);
    const std::string kDescription = pkDevil->display.text;
    EXPECT_EQ(kDescription.rfind("ピクシー\n種族:妖精\n", 0), 0u) << kDescription;
    EXPECT_NE(kDescription.find("\nLv:8\n"), std::string::npos) << kDescription;
    EXPECT_NE(kDescription.find("\nコスト:3\n"), std::string::npos) << kDescription;
    // Only the stone of the devil's race (7: 702) and the stone for every devil may go into slot 1.
    EXPECT_EQ(UsableUpTo(8), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 0}));

    // Two clicks on the stone: packet 440 with its serial.
    PlaceFromBag(5);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"736:0c00b801" + LeHex(0x61, 8)});
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceEnchantTask::PLACING);
    // The server's preview: the stone in slot 1, the herb as the result at 64 %.
    Reply(new RvTaskMessage755(0x61, 64, static_cast<uint32_t>(HERB), 0));
    EXPECT_TRUE(Task()->GetSlot(1, -1)->placed);
    EXPECT_EQ(Task()->GetSlot(1, -1)->display.iconId, 60006);
    const RvInterfaceEnchantTask::SlotRecord* pkResult = Task()->GetSlot(2, -1);
    ASSERT_TRUE(pkResult->placed);
    EXPECT_EQ(pkResult->rate, 64);
    EXPECT_EQ(pkResult->display.iconId, 60005);
    EXPECT_EQ(GString(Window()->GetRateNumber()->GetText().c_str()).ToUtf8(), "64%");
    EXPECT_TRUE(Window()->GetExecuteButton()->IsEnabledButton());
    EXPECT_EQ(Usable()[0], 0);

    // Execute: packet 443, then the outcome for this pair ends the enchanting with the success text.
    ASSERT_TRUE(Click("Enchant/Panel/Execute"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"737:0400bb01"});
    TakeMessages();
    Reply(new RvTaskMessage758(OWN, OWN, 0, 0));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"295:0d003100e903000007e9030000"});
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"強化成功"});
    EXPECT_EQ(Task(), nullptr);
    EXPECT_TRUE(m_pkProbe->m_kCancels.empty());
}

TEST_F(EnchantTask, TheSecondSlotEnchantingTakesItsMaterialAndEquipmentAndNamesTheResult)
{
    Put(Held(5, SUFFIX_MATERIAL, SUFFIX_SERIAL, 2));
    Put(Held(6, HELM, HELM_SERIAL, 1, 20, 30));
    RequestSkill(SUFFIX_SKILL, 0, OWN);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"730:0c00aa01" + LeHex(5723, 4) + LeHex(OWN, 4)});
    Post(new RvTaskMessage(973, 0, 0), RvInterfaceEnchantTask::TYPE_ID);
    Run();
    ASSERT_EQ(StateOf(RV_WINDOW_ENCHANT), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Window()->GetMode(), 1) << "kind 2 alone";
    // The first slot's material (usable kind 1) is no material here; the second slot's is. No equipment yet.
    EXPECT_EQ(UsableUpTo(7), (std::vector<int>{0, 0, 0, 1, 0, 1, 0}));
    PlaceFromBag(5);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"738:1000be01" + LeHex(SUFFIX_SERIAL, 8) + LeHex(1, 4)});
    Reply(new RvTaskMessage759(SUFFIX_SERIAL, 1, 0, 0, 0xFFFFFFFFu, 0, 0));
    // The material's second-half mask takes helmets (flag 0x200): the sword (0x100 only) stays out.
    EXPECT_EQ(UsableUpTo(7), (std::vector<int>{0, 0, 0, 1, 0, 0, 1}));
    PlaceFromBag(6);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"738:1000be01" + LeHex(HELM_SERIAL, 8) + LeHex(0, 4)});
    Reply(new RvTaskMessage759(HELM_SERIAL, 0, 12, 55, 0xFFFFFFFFu, 0, 0));
    // The preview carries the enchant as the second enchant; its name begins with "@", so it goes before the name.
    const RvInterfaceEnchantTask::SlotRecord* pkResult = Task()->GetSlot(2, -1);
    ASSERT_TRUE(pkResult->placed);
    EXPECT_EQ(pkResult->rate, 55);
    EXPECT_EQ(pkResult->item.m_enchantIds[1], 12);
    EXPECT_EQ(pkResult->item.m_enchantIds[0], 0);
    EXPECT_EQ(std::string(pkResult->display.text).rfind("堅固な鉄の兜\n", 0), 0u) << pkResult->display.text;
    EXPECT_TRUE(Window()->GetExecuteButton()->IsEnabledButton());
    ASSERT_TRUE(Click("Enchant/Panel/Execute"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"739:0500c10100"});
    TakeMessages();
    // A failure of kind 2 shows its own text.
    Reply(new RvTaskMessage762(OWN, OWN, 1));
    Run();
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"付与失敗"});
    EXPECT_EQ(Task(), nullptr);
}

TEST_F(EnchantTask, ThePerformerShowsTheCustomersItemsAgreesAndExecutes)
{
    constexpr int32_t CUSTOMER = OWN + 5;
    RequestSkill(ENCHANT_SKILL, 1, CUSTOMER);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"730:0c00aa01" + LeHex(ENCHANT_SKILL, 4) + LeHex(CUSTOMER, 4)});
    Post(new RvTaskMessage(973, 0, 0), RvInterfaceEnchantTask::TYPE_ID);
    Run();
    ASSERT_EQ(StateOf(RV_WINDOW_ENCHANT), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Window()->GetMode(), 8) << "kind 1 performed";
    // The performer places nothing: the own bag is greyed and its clicks send nothing.
    EXPECT_EQ(Usable(), (std::vector<int>{0, 0, 0, 0, 0}));
    PlaceFromBag(0);
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_FALSE(Window()->GetButton(1)->IsEnabled());

    // The customer's material and sword arrive as the performer's view of them, with the preview.
    RvTaskMessage760* pkMaterial = new RvTaskMessage760();
    pkMaterial->m_slot = 1;
    pkMaterial->m_item = Held(0, MATERIAL, 0x71, 1);
    Reply(pkMaterial);
    EXPECT_TRUE(Task()->GetSlot(0, -1)->placed);
    EXPECT_FALSE(Task()->GetSlot(2, -1)->placed);
    RvTaskMessage760* pkSword = new RvTaskMessage760();
    pkSword->m_slot = 0;
    pkSword->m_short = 11;
    pkSword->m_value1 = 81;
    pkSword->m_value2 = 0xFFFFFFFFu;
    pkSword->m_item = Held(1, ENCHANT_SWORD, 0x72, 1, 20, 30);
    Reply(pkSword);
    ASSERT_TRUE(Task()->GetSlot(2, -1)->placed);
    EXPECT_EQ(Task()->GetSlot(2, -1)->rate, 81);
    EXPECT_EQ(std::string(Task()->GetSlot(2, -1)->display.text).rfind("力の鉄の剣\n", 0), 0u);
    // Before the customer confirms the execute button does nothing.
    ASSERT_TRUE(Click("Enchant/Panel/Execute"));
    Run();
    EXPECT_TRUE(SentPackets().empty());

    // The customer confirms the first candidate: its rate shows and the execute button asks for the agreement
    // (packet 436); once it is accepted the enchanting goes out at once (packet 449).
    Reply(new RvTaskMessage(752, 0, 0));
    EXPECT_EQ(Task()->GetChosenResult(), 2);
    EXPECT_TRUE(Task()->GetFlags() & 0x2000u);
    EXPECT_TRUE(Window()->GetExecuteButton()->IsEnabledButton());
    EXPECT_EQ(GString(Window()->GetRateNumber()->GetText().c_str()).ToUtf8(), "81%");
    ASSERT_TRUE(Click("Enchant/Panel/Execute"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"734:0400b401"});
    EXPECT_TRUE(Task()->GetFlags() & 0x20000u);
    Reply(new RvTaskMessage(753, 0, 0));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"739:0500c10100"});
    EXPECT_TRUE(Task()->GetFlags() & 0x10000u);
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceEnchantTask::EXECUTING);
    // The outcome of the performer (own unit) on the customer's items.
    TakeMessages();
    Reply(new RvTaskMessage762(CUSTOMER, OWN, 0));
    ASSERT_NE(Task(), nullptr) << "the pair is the wrong way round";
    Reply(new RvTaskMessage762(OWN, CUSTOMER, 0));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"前付与成功"}) << "the outcome text of kind 1";
}

TEST_F(EnchantTask, EscapeCancelsOnlyWhileTheStartIsAwaited)
{
    constexpr BYTE ESCAPE = 1;
    struct Case
    {
        const char* pcWhat;
        uint8_t ucRole;
        bool bAccepted; // the start was accepted (message 973) before the key
        bool bCancels;
    };
    const Case akCases[] = {
        {"the performer waiting for the customer", 1, false, true},
        {"alone, waiting for the server", 0, false, true},
        {"the performer's windows open", 1, true, false},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhat);
        RequestSkill(ENCHANT_SKILL, k.ucRole, k.ucRole == 1 ? OWN + 5 : OWN);
        ASSERT_NE(Task(), nullptr);
        if (k.bAccepted) {
            Post(new RvTaskMessage(973, 0, 0), RvInterfaceEnchantTask::TYPE_ID);
            Run();
        }
        SentPackets();
        TakeMessages();
        PressGameKey(ESCAPE);
        if (k.bCancels) {
            // Packet 438, the interruption's text; the end (974) then tells the skill (85 with 0).
            EXPECT_EQ(SentPackets(), std::vector<std::string>{"735:0400b601"});
            const std::vector<std::string> kLines = ChatLines();
            ASSERT_EQ(kLines.size(), 1u);
            EXPECT_NE(kLines[0].find("は中断されました"), std::string::npos) << kLines[0];
        } else {
            EXPECT_TRUE(SentPackets().empty());
            EXPECT_FALSE(Task()->GetFlags() & RvInterfaceEnchantTask::ENDING);
        }
        Reply(new RvTaskMessage(974, 0, 0));
        Run();
        EXPECT_EQ(Task(), nullptr);
        m_pkProbe->m_kCancels.clear();
    }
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
