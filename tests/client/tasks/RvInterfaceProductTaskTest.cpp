// Crafting as a player does it: a production skill's request opens task 160, which asks for the production
// activity (730) and, once granted (973), lists the recipes of the learned recipe skills in window 360 with the
// tank's materials and the bag's catalysts. Make sends the product check (741); the server's answer opens window
// 361, whose execute sends 742; the results show their texts and the end goes through the activity (735, 974).

#include "tests/client/game/GameFieldTestSupport.h"
#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Product.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ProductConfirm.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvExpertClassFields.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/tasks/RvInterfaceProductTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t SMITHING = 5789;
constexpr int32_t BREWING = 5576;   // the recipe skill of the second table
constexpr int32_t FORGING = 6001;   // granted by expert class 40 at rank 0, sub-level 0
constexpr int32_t TEMPERING = 6002; // granted at rank 1, sub-level 3: above the player's level
constexpr int32_t CARVING = 6003;   // granted at rank 0 but not learned
constexpr int32_t COMPONENT = 7;    // the composite class's one component
constexpr int32_t POTION_A = 7001;
constexpr int32_t POTION_B = 7002;
constexpr int32_t BLADE = 7003; // has no client item data
constexpr int32_t HERB = 8001;
constexpr int32_t WATER = 8002;
constexpr int32_t ORE = 8003;
constexpr int32_t CATALYST_A = 42009; // rate position 1
constexpr int32_t CATALYST_B = 42011; // rate position 2, not held
constexpr int32_t CATALYST_C = 42030; // a second-slot catalyst
constexpr int64_t CATALYST_A_LOW_PLACE = 0x0000000500000071;
constexpr int64_t CATALYST_C_SERIAL = 0x93;

catalogue_test::RawRecord Recipe(int32_t iId, int32_t iSkill, int32_t iProduct, uint8_t ucRank, int32_t iGroupKey,
                                 std::vector<std::pair<int32_t, uint16_t>> kMaterials)
{
    catalogue_test::RawRecord kRecord(sizeof(RvSynthesisDataRecord));
    kRecord.Put<int32_t>(0, iId).Put<int32_t>(RvProductField::PRODUCT, iProduct);
    kRecord.Put<int32_t>(RvProductField::RECIPE_SKILL, iSkill).Put<uint8_t>(RvProductField::RANK, ucRank);
    kRecord.Put<int32_t>(RvProductField::GROUP_KEY, iGroupKey);
    kRecord.Put<uint8_t>(RvProductField::FIRST_NUMBER, 3).Put<uint8_t>(RvProductField::SECOND_NUMBER, 9);
    for (int i = 0; i < 8; ++i)
        kRecord.Put<uint16_t>(RvProductField::RATES + 2 * i, static_cast<uint16_t>(5000 + 500 * i));
    for (size_t i = 0; i < kMaterials.size(); ++i) {
        kRecord.Put<int32_t>(RvProductField::MATERIALS + RvProductField::MATERIAL_SIZE * i, kMaterials[i].first);
        kRecord.Put<uint16_t>(RvProductField::MATERIALS + RvProductField::MATERIAL_SIZE * i + 4, kMaterials[i].second);
    }
    return kRecord;
}

class ProductTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceProductTask::TYPE_ID);
        kTypes.insert(RvSkipNonvisualTask::TYPE_ID);
        kTypes.insert(30); // a logout request task would end the crafting
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({POTION_A, 1, 0, 0, 0, 0, 20, 0, 0, 0, {ItemEffect(13, 0, 25)}, "回復薬", "よく効く", 60001});
        AddItem({POTION_B, 1, 0, 0, 0, 0, 20, 0, 0, 0, {}, "強壮薬", "", 60002});
        AddItem({BLADE, 0, 23, 1, 0, 0, 1, 40, 0, 0, {}, nullptr, nullptr, 0});
        AddItem({HERB, 2, 0, 0, 0, 0, 99, 0, 0, 0, {}, "薬草", "", 60011});
        AddItem({WATER, 2, 0, 0, 0, 0, 99, 0, 0, 0, {}, "清水", "", 60012});
        AddItem({ORE, 2, 0, 0, 0, 0, 99, 0, 0, 0, {}, "鉱石", "", 60013});
        AddItem({CATALYST_A, 2, 0, 0, 0, 0, 99, 0, 0, 0, {}, "触媒甲", "", 60021});
        AddItem({CATALYST_B, 2, 0, 0, 0, 0, 99, 0, 0, 0, {}, "触媒乙", "", 60022});
        AddItem({CATALYST_C, 2, 0, 0, 0, 0, 99, 0, 0, 0, {}, "触媒丙", "", 60023});
        AddRecord("SynthesisData", sizeof(RvSynthesisDataRecord),
                  Recipe(900, BREWING, POTION_A, 2, 1, {{HERB, 2}, {WATER, 1}}));
        AddRecord("SynthesisData", sizeof(RvSynthesisDataRecord), Recipe(901, BREWING, POTION_B, 1, 1, {{HERB, 10}}));
        AddRecord("SynthesisData", sizeof(RvSynthesisDataRecord), Recipe(902, FORGING, BLADE, 1, 0, {{ORE, 1}}));
        for (const auto& k :
             std::vector<std::pair<int32_t, uint8_t>>{{CATALYST_A, 0}, {CATALYST_B, 0}, {CATALYST_C, 1}, {HERB, 5}})
            AddRecord("CSynthesisCatalystData", sizeof(RvCSynthesisCatalystDataRecord),
                      catalogue_test::RawRecord(sizeof(RvCSynthesisCatalystDataRecord))
                          .Put<int32_t>(RvProductField::CATALYST_ITEM, k.first)
                          .Put<uint8_t>(RvProductField::CATALYST_KIND, k.second));
        for (const auto& k : std::vector<std::pair<int32_t, const char*>>{
                 {SMITHING, "鍛冶術"}, {BREWING, "調合"}, {FORGING, "鍛造"}, {TEMPERING, "焼入れ"}})
            AddRecord("CSkillData", sizeof(RvCSkillDataRecord),
                      catalogue_test::RawRecord(sizeof(RvCSkillDataRecord))
                          .Put<int32_t>(0, k.first)
                          .PutText(RvCSkillField::NAME, k.second));
        WriteExpertClass();
        RvTableFileWriter kSkills(4);
        talveri::test::AddSkillDataRecord(kSkills, catalogue_test::RawRecord(208).Put<int32_t>(0, SMITHING).Bytes());
        WriteEncrypted("BinaryData/Shield/SkillData.bin", kSkills.Bytes());
        WriteEncrypted("BinaryData/Shield/SkillDataFormat.txt", talveri::test::kSkillDataSchema);
        ClientTexts({{33000, "製作はまだ使えない"},
                     {33001, "%sは他の行動中には使えない"},
                     {33002, "作れるものがない"},
                     {33003, "製作："},
                     {33004, "ランク%s"},
                     {33005, "材料が足りない"},
                     {33006, "触媒が足りない"},
                     {10433, "鍛冶術"}});
        StartItems({{60000, "やめる"},
                    {60002, "作る"},
                    {60003, "触媒"},
                    {60004, "OK"},
                    {60100, "成功率"},
                    {60101, "すべて"},
                    {60102, "品質 %d / %d"},
                    {60103, "使わない"},
                    {61000, "実行"},
                    {61001, "戻る"},
                    {61105, "製作の確認"},
                    {61106, "品質 %d / %d"}});
        m_pkModes = AddTask(new RvSkipNonvisualTask, 20);
        Player().m_flagSet[239 / 8] |= static_cast<uint8_t>(1u << (239 % 8));
        for (int32_t iSkill : {SMITHING, BREWING, FORGING, TEMPERING})
            Player().m_skills[static_cast<uint32_t>(iSkill)].m_skillId = iSkill;
        Player().m_experts[COMPONENT].m_points = 120000; // rank 1, sub-level 2
        Player().m_tank[HERB].m_count = 5;
        Player().m_tank[WATER].m_count = 1;
        Put(Held(1, CATALYST_A, CATALYST_A_LOW_PLACE, 1));
        Put(Held(3, CATALYST_A, 0x72, 2));
        Put(Held(4, CATALYST_C, CATALYST_C_SERIAL, 1));
        TakeRequests();
        TakeMessages();
    }
    void WriteExpertClass()
    {
        using namespace RvExpertClassLayout;
        catalogue_test::RawRecord kClass(sizeof(RvExpertClassDataRecord));
        auto Step = [&kClass](int iRank, int iSub, std::vector<int32_t> kSkills) {
            for (size_t k = 0; k < kSkills.size(); ++k)
                kClass.Put<int32_t>(BLOCKS + 4 + BLOCK_SIZE * iRank + STEP_SIZE * iSub + 4 * k, kSkills[k]);
        };
        kClass.Put<int32_t>(0, 40).Put<uint8_t>(CHAIN_FLAG, 1).Put<uint8_t>(COMPONENT_COUNT, 1);
        kClass.Put<int32_t>(COMPONENTS, COMPONENT).Put<int16_t>(COMPONENTS + 4, 0).Put<float>(COMPONENTS + 8, 1.0f);
        Step(0, 0, {FORGING, SMITHING, CARVING});
        Step(1, 3, {TEMPERING});
        WriteEncrypted("BinaryData/Shield/ExpertClassData.bin", catalogue_test::PlainFile({kClass}));
        WriteEncrypted("BinaryData/Shield/ExpertDataFormat.txt",
                       catalogue_test::PlainSchema(sizeof(RvExpertClassDataRecord)));
    }
    RvInterfaceProductTask* Task() const
    {
        return dynamic_cast<RvInterfaceProductTask*>(Tasks()->FindTask(RvInterfaceProductTask::TYPE_ID));
    }
    RvUI_Window_Product* Window() { return WindowById<RvUI_Window_Product>(RV_WINDOW_PRODUCT); }
    RvUI_Window_ProductConfirm* Confirm() { return WindowById<RvUI_Window_ProductConfirm>(RV_WINDOW_PRODUCT_CONFIRM); }
    void OpenProduct()
    {
        Request(new RvProcRequest91Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_PRODUCT, 4, SMITHING, nullptr, 0, 0));
    }
    // The activity granted for the own player, as the system-notice task answers.
    void Grant(int32_t iUnit = OWN)
    {
        Player().m_pendingRequestKind = 18;
        Player().m_pendingRequestTarget = iUnit;
        Tasks()->PostMessageToType(new RvTaskMessage(973, 0, 0), RvInterfaceProductTask::TYPE_ID);
        Run();
    }
    void ToTask(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, RvInterfaceProductTask::TYPE_ID);
        Run();
    }
    void Open()
    {
        OpenProduct();
        Grant();
        TakeRequests();
        TakeMessages();
    }
    std::vector<std::string> ChatLines()
    {
        std::vector<std::string> kOut;
        for (const TaskMessageRecord& kRecord : TakeMessages())
            if (const RvTaskMessage40* pkChat = kRecord.As<RvTaskMessage40>())
                kOut.push_back(pkChat->GetText());
        return kOut;
    }
    std::vector<uint32_t> Codes(const std::vector<TaskMessageRecord>& kRecords, int32_t iTarget)
    {
        std::vector<uint32_t> kOut;
        for (const TaskMessageRecord& kRecord : kRecords)
            if (kRecord.iTargetType == iTarget && kRecord.uiCode != 40)
                kOut.push_back(kRecord.uiCode);
        return kOut;
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    bool ClickAndRun(const std::string& kPath)
    {
        const bool bClicked = Click(kPath);
        Run();
        return bClicked;
    }
    // A combo box choice as the player makes it: the combo's report, then the frames.
    void Choose(KvUI_ComboBoxCtrl* pkCombo, int iIndex)
    {
        ASSERT_NE(pkCombo, nullptr);
        pkCombo->SelectItem(iIndex, true);
        Run();
    }

    RvSkipNonvisualTask* m_pkModes = nullptr;
};

// Packet 50 (296): size 9, id 50, the own unit 1001 and the option byte 4.
const char* const PRODUCT_CANCEL_PACKET = "296:09003200e903000004";

TEST_F(ProductTask, TheGrantedActivityOpensTheRecipesOfTheLearnedRecipeSkills)
{
    OpenProduct();
    // Packet 426: the skill and the own unit; nothing opens before the server grants the activity.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"730:0c00aa019d160000e9030000"});
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT), 0);
    // A grant whose activity unit is another player's leaves the task waiting.
    Grant(2002);
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT), 0);
    ASSERT_NE(Task(), nullptr);
    Grant();
    RvUI_Window_Product* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT_CONFIRM), KvUI_WindowCtrl::STATE_CLOSED);
    EXPECT_EQ(Text(pkWindow->GetTitle()), "製作：鍛冶術");
    // Groups by sort key (the skill ids, no sort index): brewing 5576 from the second table, forging 6001 from
    // the composite class; tempering lies above the level, carving is not learned, the skill itself never counts.
    KvUI_ComboBoxCtrl* pkGroups = pkWindow->GetGroupCombo();
    ASSERT_EQ(pkGroups->GetItemCount(), 3);
    EXPECT_EQ(pkGroups->GetItemText(0).ToUtf8(), "すべて");
    EXPECT_EQ(pkGroups->GetItemText(1).ToUtf8(), "調合");
    EXPECT_EQ(pkGroups->GetItemText(2).ToUtf8(), "鍛造");
    // The flat list by group key, then rank: the blade (key 0), then B (rank 1) and A (rank 2).
    const std::vector<ProductRecipeRow>& kRows = pkWindow->GetRows();
    ASSERT_EQ(kRows.size(), 3u);
    EXPECT_STREQ(kRows[0].name, ""); // no client item data: listed empty, never makeable
    EXPECT_EQ(kRows[0].canMake, 0);
    EXPECT_STREQ(kRows[1].name, "強壮薬");
    EXPECT_STREQ(kRows[1].rankText, "ランクA");
    EXPECT_EQ(kRows[1].canMake, 0); // ten herbs needed, five held
    EXPECT_STREQ(kRows[2].name, "回復薬");
    EXPECT_STREQ(kRows[2].rankText, "ランクB");
    EXPECT_EQ(kRows[2].canMake, 1);
    EXPECT_TRUE(pkWindow->GetRowGreying(0)->IsVisible());
    EXPECT_FALSE(pkWindow->GetRowGreying(2)->IsVisible());
    // The catalysts by slot: the held one summed over two places with the lower place's serial; kind 5 dropped.
    const std::vector<ProductCatalystEntry>& kFirst = Task()->GetCatalysts(0);
    ASSERT_EQ(kFirst.size(), 2u);
    EXPECT_EQ(kFirst[0].choice.heldCount, 3);
    EXPECT_EQ(kFirst[0].objectId, CATALYST_A_LOW_PLACE);
    EXPECT_EQ(kFirst[1].inStock, 0);
    ASSERT_EQ(Task()->GetCatalysts(1).size(), 1u);
    EXPECT_EQ(pkWindow->GetCatalystCombo(0)->GetItemCount(), 3);
    // Recipe 0 is chosen: the blade's ore is not in the tank, so make stays disabled; interface 7 is held.
    EXPECT_EQ(Task()->GetSelectedRecipe(), 0);
    EXPECT_EQ(Task()->GetFlags() & RvInterfaceProductTask::FLAG_CAN_MAKE, 0u);
    EXPECT_FALSE(pkWindow->GetMakeButton()->IsEnabledButton());
    EXPECT_EQ(m_pkModes->GetCurrentMode(), 7);
    EndTask(RvInterfaceProductTask::TYPE_ID);
    EXPECT_EQ(m_pkModes->GetCurrentMode(), 0);
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT), KvUI_WindowCtrl::STATE_CLOSED);
}

TEST_F(ProductTask, TheTaskEndsAtOnceWhenTheFeatureIsShutOrAnotherActivityRuns)
{
    struct Case
    {
        bool bFlag;
        uint8_t ucActivity;
        std::vector<std::string> kChat;
        bool bCancel;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {false, 0, {"製作はまだ使えない"}, true, "flag 239 clear: text 33000, 19 and 296"},
        {true, 19, {"鍛冶術は他の行動中には使えない"}, false, "another activity: text 33001 with the skill's name"},
    };
    for (const Case& k : akCases) {
        Player().m_flagSet[239 / 8] = k.bFlag ? static_cast<uint8_t>(1u << (239 % 8)) : 0;
        Player().m_pendingRequestKind = k.ucActivity;
        OpenProduct();
        EXPECT_EQ(Task(), nullptr) << k.pcWhy;
        const std::vector<std::string> kSent = SentPackets();
        EXPECT_EQ(kSent, k.bCancel ? std::vector<std::string>{PRODUCT_CANCEL_PACKET} : std::vector<std::string>{})
            << k.pcWhy;
        EXPECT_EQ(ChatLines(), k.kChat) << k.pcWhy;
    }
}

TEST_F(ProductTask, MakingARecipeGoesThroughTheServersCheckAndTheConfirmation)
{
    Open();
    RvUI_Window_Product* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    // Row 2 (potion A): the materials shown with their tank counts, the rate without a catalyst.
    ASSERT_TRUE(ClickAndRun("Product/Row2"));
    EXPECT_EQ(Task()->GetSelectedRecipe(), 2);
    EXPECT_EQ(pkWindow->GetHighlightedRow(), 2);
    EXPECT_TRUE(pkWindow->GetCursor()->IsVisible());
    EXPECT_EQ(Text(pkWindow->GetProductName()), "回復薬");
    EXPECT_EQ(Text(pkWindow->GetMaterialName(0)), "薬草");
    EXPECT_EQ(Text(pkWindow->GetMaterialCount(0)), "     2/     5");
    EXPECT_EQ(Text(pkWindow->GetMaterialCount(1)), "     1/     1");
    EXPECT_EQ(Text(pkWindow->GetMaterialName(2)), "");
    EXPECT_EQ(Text(pkWindow->GetNumbersLabel()), "品質 3 / 9");
    EXPECT_EQ(GString(pkWindow->GetRateText()->GetText().c_str()).ToUtf8(), " 50.00%");
    EXPECT_TRUE(pkWindow->GetMakeButton()->IsEnabledButton());

    // The second-slot catalyst chosen and confirmed with the panel's OK: the check carries its serial.
    Choose(pkWindow->GetCatalystCombo(1), 1);
    ASSERT_TRUE(ClickAndRun("Product/CatalystButton"));
    ASSERT_TRUE(pkWindow->GetCatalystPanel()->IsVisible());
    ASSERT_TRUE(ClickAndRun("Product/CatalystPanel/Panel/ButtonBar/Ok"));
    EXPECT_FALSE(pkWindow->GetCatalystPanel()->IsVisible());
    TakeRequests();
    ASSERT_TRUE(ClickAndRun("Product/Make"));
    // Packet 510: recipe 900, no slot-0 catalyst, the slot-1 catalyst's serial; window 360 closes.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"741:1800fe018403000000000000000000009300000000000000"});
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT), KvUI_WindowCtrl::STATE_CLOSED);
    // Buttons of a window are ignored while the check is pending (the closed window's Make as its message).
    ToTask(new RvTaskMessage(RvTaskMessage957::CODE, RvUI_Window_Product::BUTTON_MAKE, 0));
    EXPECT_TRUE(SentPackets().empty());

    RvTaskMessage764* pkReply = new RvTaskMessage764();
    pkReply->m_synthesisId = 900;
    pkReply->m_value2 = CATALYST_C_SERIAL;
    pkReply->m_itemId2 = CATALYST_C;
    pkReply->m_productId = POTION_A;
    pkReply->m_rate = 4321;
    ToTask(pkReply);
    RvUI_Window_ProductConfirm* pkConfirm = Confirm();
    ASSERT_NE(pkConfirm, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Text(pkConfirm->GetProductName()), "回復薬");
    EXPECT_EQ(Text(pkConfirm->GetRank()), "ランクB");
    EXPECT_EQ(Text(pkConfirm->GetInformation()), "品質 3 / 9");
    EXPECT_EQ(GString(pkConfirm->GetRateText()->GetText().c_str()).ToUtf8(), " 43.21%");
    EXPECT_EQ(Text(pkConfirm->GetCatalystName(0)), "");
    EXPECT_EQ(Text(pkConfirm->GetCatalystName(1)), "触媒丙");
    EXPECT_TRUE(pkConfirm->GetMaterialName(1)->IsVisible());
    EXPECT_FALSE(pkConfirm->GetMaterialName(2)->IsVisible());

    ASSERT_TRUE(ClickAndRun("ProductConfirm/ButtonBar/Execute"));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"742:04000002"});
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT_CONFIRM), KvUI_WindowCtrl::STATE_CLOSED);
    TakeMessages();
    ToTask(new RvTaskMessage(765, 0, 0));
    // Packet 49 (295): the own unit, the option byte and the own unit.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"295:0d003100e903000004e9030000"});
    // The skill's last note ends the activity and the task.
    ToTask(new RvTaskMessage304(OWN, SMITHING, 4, 0.0f, 0, 0.0f, 1));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"735:0400b601"});
    EXPECT_EQ(Task(), nullptr);
}

TEST_F(ProductTask, MissingMaterialsAndStockKeepMakeDisabled)
{
    Open();
    RvUI_Window_Product* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    // Potion B: ten herbs needed, five in the tank; the short row in the grey colour, make does nothing.
    ASSERT_TRUE(ClickAndRun("Product/Row1"));
    EXPECT_EQ(Task()->GetFlags() & RvInterfaceProductTask::FLAG_CAN_MAKE, 0u);
    const GPropertyValue* pkColor =
        pkWindow->GetMaterialCount(0)->Properties().Find(GFC_Control_Label_Color_Text_Default);
    ASSERT_NE(pkColor, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(pkColor->number), RvUI_Window_Product::SHORT_COLOR);
    TakeRequests();
    ASSERT_TRUE(ClickAndRun("Product/Make"));
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT), KvUI_WindowCtrl::STATE_NORMAL);
    // Potion A with the first-slot catalyst that is not held: the rate is its position's, make is disabled
    // once the panel is confirmed.
    ASSERT_TRUE(ClickAndRun("Product/Row2"));
    EXPECT_EQ(Task()->GetFlags() & RvInterfaceProductTask::FLAG_CAN_MAKE, RvInterfaceProductTask::FLAG_CAN_MAKE);
    Choose(pkWindow->GetCatalystCombo(0), 2);
    EXPECT_EQ(GString(pkWindow->GetRateText()->GetText().c_str()).ToUtf8(), " 60.00%"); // rate 2 of 42011
    Choose(pkWindow->GetCatalystCombo(1), 1);
    EXPECT_EQ(GString(pkWindow->GetRateText()->GetText().c_str()).ToUtf8(), " 60.00%"); // slot 1 never counts
    ASSERT_TRUE(ClickAndRun("Product/CatalystButton"));
    ASSERT_TRUE(ClickAndRun("Product/CatalystPanel/Panel/ButtonBar/Ok"));
    EXPECT_EQ(Task()->GetFlags() & RvInterfaceProductTask::FLAG_CAN_MAKE, 0u);
    EXPECT_FALSE(pkWindow->GetMakeButton()->IsEnabledButton());
    EXPECT_TRUE(pkWindow->GetOutOfStockMark(0)->IsVisible());
}

TEST_F(ProductTask, RefusalsShowTheirTextsAndTheEndGoesThroughTheActivity)
{
    Open();
    ASSERT_TRUE(ClickAndRun("Product/Row2"));
    ASSERT_TRUE(ClickAndRun("Product/Make"));
    TakeRequests();
    TakeMessages();
    // A refused check: the end is requested once (735) and the code's text shown.
    RvTaskMessage764* pkReply = new RvTaskMessage764();
    pkReply->m_synthesisId = 900;
    pkReply->m_result = -21;
    ToTask(pkReply);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"735:0400b601"});
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"材料が足りない"});
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT_CONFIRM), KvUI_WindowCtrl::STATE_CLOSED);
    // A late second answer is ignored; the activity's end posts 19 and, after the client's request, 296.
    ToTask(new RvTaskMessage764());
    EXPECT_TRUE(SentPackets().empty());
    ToTask(new RvTaskMessage(974, 0, 0));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{PRODUCT_CANCEL_PACKET});
    EXPECT_EQ(Task(), nullptr);
}

TEST_F(ProductTask, ASkillListChangeRebuildsTheWindowAndDropsAPendingCheck)
{
    Open();
    ASSERT_TRUE(ClickAndRun("Product/Row2"));
    ASSERT_TRUE(ClickAndRun("Product/Make"));
    ASSERT_EQ(StateOf(RV_WINDOW_PRODUCT), KvUI_WindowCtrl::STATE_CLOSED);
    // The player forgets brewing: only the forging group is left, the window opens again on the flat list.
    Player().m_skills.erase(static_cast<uint32_t>(BREWING));
    ToTask(new RvTaskMessage(431, 0, 0));
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Window()->GetGroupCombo()->GetItemCount(), 2);
    EXPECT_EQ(Window()->GetRows().size(), 1u);
    EXPECT_EQ(Task()->GetFlags(), RvInterfaceProductTask::FLAG_ACTIVE);
    // The check's answer arriving now is ignored.
    RvTaskMessage764* pkReply = new RvTaskMessage764();
    pkReply->m_synthesisId = 900;
    ToTask(pkReply);
    EXPECT_EQ(StateOf(RV_WINDOW_PRODUCT_CONFIRM), KvUI_WindowCtrl::STATE_CLOSED);
    // A group change selects its first recipe; the same row again in that group is no new choice.
    Choose(Window()->GetGroupCombo(), 1);
    EXPECT_EQ(Task()->GetSelectedGroup(), 1);
    EXPECT_EQ(Task()->GetSelectedRecipe(), 0);
}

} // namespace
} // namespace window_test
