// The analysis task with window 319 as a player uses it: a devil and a player character in the field analysed, their
// details asked for on the wire at most once a minute, the view redrawn half a second after an answer, a new target,
// the unit leaving, and the window's buttons.

#include "tests/client/tasks/LootTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Analyze.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/tasks/RvInterfaceAnalyzeTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t DEVIL_UNIT = 6001;
constexpr int32_t PLAYER_UNIT = 6002;
constexpr int32_t JACK = 300;
constexpr int32_t DEVIL_PORTRAIT = 61040;

struct LimitItem
{
    int32_t iId;
    uint8_t ucFlag;  // the trade line: 0 or 1 (its text), else none
    uint8_t ucLimit; // 1-99 a lowest level, above 99 a highest level + 100
};
const LimitItem LIMIT_ITEMS[] = {{1301, 2, 0}, {1302, 0, 0},  {1303, 1, 20},
                                 {1304, 2, 150}, {1305, 2, 1}, {1306, 2, 20}, {1307, 2, 160}};
constexpr int32_t PLAIN_CHARM = 1308;

struct LimitEnchant
{
    int16_t sId;
    const char* pcPrefix;
    uint8_t ucPrefixLimit;
    const char* pcSuffix;
    uint8_t ucSuffixLimit;
};
const LimitEnchant LIMIT_ENCHANTS[] = {{21, "Fiery ", 30, " of Doom", 140},
                                       {22, "Dull ", 10, "@Holy ", 180},
                                       {23, "", 0, "", 120}};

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
        // The model record's key is its model id; its portrait is the devil icon's UI image.
        kModels.AddBytes(catalogue_test::RawRecord(156)
                             .Put<int32_t>(0, 7040)
                             .Put<int32_t>(RvShortcutDevilField::ICON, DEVIL_PORTRAIT)
                             .Bytes()
                             .data(),
                         156);
        kModels.AddCount(0);
        WriteEncrypted("BinaryData/Shield/CModelData2.bin", kModels.Bytes());
        WriteEncrypted("BinaryData/Shield/CModelDataFormat.txt",
                       "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
        ClientTexts({{3, "/"}, {10002, "Brute"}, {10144, "Fire"}, {27, "Trade"}, {28, "OK"}, {29, "NG"},
                     {30, "Lv"}, {31, "-"}, {26000, "Socket"}, {26001, "none"}});
        // The socket kind: 1306 takes no socket line (2); 1301 is kind 0 and 1302 kind 1.
        SetItemField<uint8_t>(1306, RvItemField::SOCKET_KIND, 2);
        SetItemField<uint8_t>(1302, RvItemField::SOCKET_KIND, 1);
        // Items of each trade flag and level limit byte, and enchants with their prefix and suffix limit bytes.
        for (const LimitItem& k : LIMIT_ITEMS)
            AddItem({k.iId, 1, 0, 0, k.ucFlag, k.ucLimit, 1, 0, 0x8, 0, {}, "Charm", "Lucky.", 7103});
        AddItem({PLAIN_CHARM, 1, 0, 0, 2, 0, 1, 0, 0x8, 0, {}, "Plain", "", 7103});
        for (const LimitEnchant& k : LIMIT_ENCHANTS) {
            catalogue_test::RawRecord kEnchant(6464);
            kEnchant.Put<int16_t>(0, k.sId).Put<uint8_t>(RvEnchantField::KIND, 3);
            kEnchant.PutText(RvEnchantField::HALF[0] + RvEnchantField::HALF_NAME, k.pcPrefix);
            kEnchant.Put<uint8_t>(RvEnchantField::HALF[0] + RvEnchantField::HALF_GRADE, k.ucPrefixLimit);
            kEnchant.PutText(RvEnchantField::HALF[1] + RvEnchantField::HALF_NAME, k.pcSuffix);
            kEnchant.Put<uint8_t>(RvEnchantField::HALF[1] + RvEnchantField::HALF_GRADE, k.ucSuffixLimit);
            AddRecord("EnchantData", 6464, kEnchant);
        }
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
        Request(new RvProcRequestMessage(RV_INTERFACE_ANALYZE, iUnitId, 0, 0, 0));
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
    // The portrait is the model record's devil icon, not its key.
    GBitmap* pkPortrait = KvUI_GFCManager::GetImageFromPaletteById(DEVIL_PORTRAIT);
    ASSERT_NE(pkPortrait, nullptr);
    EXPECT_EQ(Window()->GetPortrait()->GetBitmap(), pkPortrait);
    pkPortrait->Release();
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

TEST_F(AnalyzeTask, TheLimitLinesFollowTheItemAndItsTwoEnchants)
{
    struct Case
    {
        const char* pcWhat;
        int32_t iItem;
        int16_t sFirst;
        int16_t sSecond;
        const char* pcLines;
    };
    // Message 27 ":" 28/29 fitted to 10 columns in front, then 20 at the end; 30 ":" lower 31 upper to 14 in front.
    const Case akCases[] = {
        {"no trade line, no limit", 1301, 0, 0, ""},
        {"trade flag 0", 1302, 0, 0, "  Trade:OK          \n"},
        {"trade flag 1 and a lowest level", 1303, 0, 0, "  Trade:NG                  Lv:20-\n"},
        {"a highest level (limit byte - 100)", 1304, 0, 0, "        Lv:-50\n"},
        {"a lowest level of 1 shows nothing", 1305, 0, 0, ""},
        {"the first enchant's prefix raises the lowest level", 1306, 21, 0, "        Lv:30-\n"},
        {"a lower prefix limit leaves it", 1306, 22, 0, "        Lv:20-\n"},
        {"the second enchant's suffix lowers the highest level", 1307, 0, 21, "        Lv:-40\n"},
        {"a higher suffix limit leaves it", 1307, 0, 22, "        Lv:-60\n"},
        {"the first enchant's suffix and the second's prefix count for nothing", 1307, 23, 22, "        Lv:-60\n"},
        {"both bounds from the enchants", 1304, 21, 23, "      Lv:30-20\n"},
        {"a suffix limit lowers only a highest level there is", 1301, 0, 21, ""},
        {"an unknown enchant changes nothing", 1306, 99, 99, "        Lv:20-\n"},
        {"an unknown item adds nothing", UNKNOWN, 21, 21, ""},
    };
    for (const Case& k : akCases) {
        std::string kOut = "head\n";
        RvInterfaceAnalyzeTask::AppendLimitLines(kOut, k.iItem, k.sFirst, k.sSecond);
        EXPECT_EQ(kOut, std::string("head\n") + k.pcLines) << k.pcWhat;
    }
}

TEST_F(AnalyzeTask, TheItemTooltipNamesTheItemWithItsEnchantsOnlyWithDetails)
{
    const uint8_t aucSockets[5] = {255, 7, 0, 0, 0};
    struct Case
    {
        const char* pcWhat;
        bool bDetails;
        int16_t sFirst;
        int16_t sSecond;
        const char* pcFirstLine;
    };
    const Case akCases[] = {
        {"without details the name alone", false, 21, 22, "Charm"},
        {"the first enchant's prefix before the name", true, 21, 0, "Fiery Charm"},
        {"a plain suffix after the name", true, 0, 21, "Charm of Doom"},
        {"a suffix with an at sign before the name, without it", true, 0, 22, "Holy Charm"},
        {"prefix, then the suffix before the name", true, 21, 22, "Fiery Holy Charm"},
        {"prefix and suffix around the name", true, 22, 21, "Dull Charm of Doom"},
    };
    for (const Case& k : akCases) {
        std::string kTooltip;
        ASSERT_TRUE(RvInterfaceAnalyzeTask::BuildItemTooltip(1306, kTooltip, k.bDetails, k.sFirst, k.sSecond, aucSockets))
            << k.pcWhat;
        EXPECT_EQ(kTooltip.substr(0, kTooltip.find('\n')), k.pcFirstLine) << k.pcWhat;
        // The limit line comes before the description, which closes the tooltip.
        std::string kLimits;
        RvInterfaceAnalyzeTask::AppendLimitLines(kLimits, 1306, k.sFirst, k.sSecond);
        EXPECT_NE(kTooltip.find(kLimits + "Lucky."), std::string::npos) << k.pcWhat << "\n" << kTooltip;
        EXPECT_EQ(kTooltip.substr(kTooltip.size() - 6), "Lucky.") << k.pcWhat;
    }
    // Without a description the tooltip's last character goes; an unknown item gives no tooltip.
    std::string kPlain;
    ASSERT_TRUE(RvInterfaceAnalyzeTask::BuildItemTooltip(PLAIN_CHARM, kPlain, false, 0, 0, aucSockets));
    std::string kWithDescription;
    ASSERT_TRUE(RvInterfaceAnalyzeTask::BuildItemTooltip(1301, kWithDescription, false, 0, 0, aucSockets));
    EXPECT_EQ(kPlain, "Plain" + kWithDescription.substr(5, kWithDescription.size() - 5 - 6 - 1));
    std::string kNone = "old";
    EXPECT_FALSE(RvInterfaceAnalyzeTask::BuildItemTooltip(UNKNOWN, kNone, true, 0, 0, aucSockets));
}

TEST_F(AnalyzeTask, TheSocketLineCountsTheFilledSocketsOfItemsThatTakeThem)
{
    struct Case
    {
        const char* pcWhat;
        int32_t iItem;
        bool bDetails;
        uint8_t aucSockets[5];
        const char* pcEnd;
    };
    const Case akCases[] = {
        {"kind 0: one filled of two", 1301, true, {255, 7, 0, 0, 0}, "Lucky.\n\nSocket:1/2"},
        {"kind 1: all five, three filled", 1302, true, {1, 255, 9, 255, 200}, "Lucky.\n\nSocket:3/5"},
        {"no socket at all", 1301, true, {0, 0, 0, 0, 0}, "Lucky.\n\nSocket:none"},
        {"kind 2 shows no line", 1306, true, {255, 7, 0, 0, 0}, "Lucky."},
        {"without details no line", 1301, false, {255, 7, 0, 0, 0}, "Lucky."},
    };
    for (const Case& k : akCases) {
        std::string kTooltip;
        ASSERT_TRUE(RvInterfaceAnalyzeTask::BuildItemTooltip(k.iItem, kTooltip, k.bDetails, 0, 0, k.aucSockets))
            << k.pcWhat;
        const std::string kEnd(k.pcEnd);
        ASSERT_GE(kTooltip.size(), kEnd.size()) << k.pcWhat;
        EXPECT_EQ(kTooltip.substr(kTooltip.size() - kEnd.size()), kEnd) << k.pcWhat << "\n" << kTooltip;
    }
}

} // namespace
} // namespace window_test
