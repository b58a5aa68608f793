/*
 * Checks the tooltips for items, owned and traded stacks, skills, status effects and devils as
 * exact strings, so a changed blank or line end fails a test. SetUp writes the client texts and
 * table records first and then calls Start(). Tests that work by id let RvCoomon find those
 * records, while tests of owned things fill an item, stack or unit by hand and attach record
 * pointers to it. The last test adds texts of its own and therefore finishes and starts the tables
 * a second time.
 */
#include "client/game/RvCoomon.h"

#include "client/app/RvGameSystem.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvUnitData.h"
#include "tests/client/game/CoomonTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using catalogue_test::RawRecord;
using talveri::test::CoomonTest;

// Packs one item bonus: the bonus type, a flag that adds the percent sign, and a signed 16-bit
// value. Bytes4(12, 1, 5) comes out as "Str:+5%" and Bytes4(13, 0, -3) as "Vit:-3", types 12 to 14
// taking texts 10330 to 10332.
std::string Bytes4(uint8_t ucA, uint8_t ucB, int16_t sValue)
{
    std::string kItem(4, '\0');
    kItem[0] = static_cast<char>(ucA);
    kItem[1] = static_cast<char>(ucB);
    std::memcpy(&kItem[2], &sValue, 2);
    return kItem;
}

// Packs one skill cost into eight bytes: type, percent flag, 16-bit value and item id. Cost(1, 1,
// 5, 0) is shown as "MP5%". Type 2 pays with an item, so Cost(2, 0, 3, 900) takes the name of item
// 900 and reads "Potion3"; type 4 reads "Free" and shows no value.
std::string Cost(uint8_t ucType, uint8_t ucPercent, uint16_t usValue, int32_t iItem)
{
    std::string kItem(8, '\0');
    kItem[0] = static_cast<char>(ucType);
    kItem[1] = static_cast<char>(ucPercent);
    std::memcpy(&kItem[2], &usValue, 2);
    std::memcpy(&kItem[4], &iItem, 4);
    return kItem;
}

// Builds an item record of which only the fields the tooltips here depend on are set. For category
// 0 the sub-kind picks the category text, so 30 gives 10227, "Sword"; for the others the category
// does, so 1 gives 10211, "Items". A flag of 0 leads to the line "Trade:Yes", which a flag of 2
// leaves out.
RawRecord Item(int32_t iId, uint8_t ucCategory, uint8_t ucSubKind, uint8_t ucType, uint8_t ucFlag, uint16_t usMaxStack,
               uint16_t usMaxDurability)
{
    RawRecord kItem(76);
    kItem.Put<int32_t>(0, iId).Put<uint8_t>(RvItemField::CATEGORY, ucCategory);
    kItem.Put<uint8_t>(RvItemField::SUB_KIND, ucSubKind).Put<uint8_t>(RvItemField::TYPE, ucType);
    kItem.Put<uint8_t>(RvItemField::FLAG, ucFlag).Put<uint16_t>(RvItemField::MAX_STACK, usMaxStack);
    kItem.Put<uint16_t>(RvItemField::MAX_DURABILITY, usMaxDurability);
    return kItem;
}

// Fills a half line up to its 20 columns in the expected strings: "  Cat:Sword" takes 11 columns
// and so needs Blanks(9).
std::string Blanks(size_t stCount)
{
    return std::string(stCount, ' ');
}

class RvCoomonTooltipTest : public CoomonTest
{
protected:
    void SetUp() override
    {
        const std::pair<int32_t, const char*> akTexts[] = {
            {1, ":"},
            {2, "none"},
            {10, "Cat"},
            {11, "Type"},
            {12, "Attr"},
            {13, "Cost"},
            {15, "Plus"},
            {16, "Dur"},
            {17, "Race"},
            {18, "Align"},
            {19, "Lv"},
            {20, "Cost"},
            {23, "HP"},
            {24, "MP"},
            {26, "Free"},
            {27, "Trade"},
            {28, "Yes"},
            {29, "No"},
            {30, "Grade"},
            {31, "/"},
            {32, "Stack"},
            {100, "G"},
            {10022, "Fairy"},
            {10211, "Items"},
            {10213, "Crystal"},
            {10227, "Sword"},
            {10228, "VeryLongCategoryName"},
            {10302, "Spell"},
            {10303, "Blade"},
            {10305, "Bad"},
            {10330, "Str"},
            {10331, "Vit"},
            {10332, "Agi"},
            {10361, "Magic"},
            {10373, "Flame"},
            {10395, "Dark"},
            {10401, "Timed"},
            {10431, "Ench1"},
            {10432, "Ench2"},
            {21003, "B"},
            {23018, "Ask"},
            {23020, "Amt"},
            {23019, "Price"},
            {23022, "Unsold"},
            {23023, "On sale"},
            {23025, "Sold"},
            {23026, "Earn"},
            {23027, "Collect"},
            {23028, "Collected"},
            {23029, "Lv"},
            {23036, "%d min left %s"},
            {23038, "%s(%s)%s+%d%n"},
        };
        // Texts 23036 and 23038 are formats and end in a conversion for which the tooltip has no
        // argument. The expected strings keep that "%s" and "%n" as they stand, which shows that
        // stray conversions in data texts are not carried out.
        for (const auto& kText : akTexts)
            ClientText(kText.first, kText.second);
        // A sword with three bonuses, a potion, item 799, a crystal, a long-named category.
        ItemRecord(Item(1201, 0, 30, 3, 0, 1, 60),
                   {Bytes4(12, 1, 5), Bytes4(13, 0, -3), Bytes4(19, 0, 4), Bytes4(14, 0, 7)});
        ItemRecord(Item(900, 1, 0, 0, 2, 20, 0));
        ItemRecord(Item(799, 1, 0, 0, 2, 99, 0));
        ItemRecord(Item(950, 3, 0, 0, 2, 1, 0));
        ItemRecord(Item(960, 0, 31, 0, 2, 1, 10), {Bytes4(12, 0, 1), Bytes4(13, 0, 2)});
        ClientItem(1201, "Long Sword", "A sword.");
        ClientItem(900, "Potion", "");
        ClientItem(799, "Coin", "");
        ClientItem(950, "Crystal", "");
        ClientItem(960, "Odd", "");
        // Offset 8 ties this enchant to item 950, and that is how the crystal's tooltip finds it.
        // The line break in the first effect has to become a blank there, so that each half stays
        // on one line.
        RawRecord kEnchant(6464);
        kEnchant.Put<int16_t>(0, 4).Put<uint32_t>(8, 950).Put<uint8_t>(RvEnchantField::KIND, 3);
        kEnchant.PutText(RvEnchantField::HALF[0] + RvEnchantField::HALF_EFFECT, "line1\nline2");
        kEnchant.PutText(RvEnchantField::HALF[1] + RvEnchantField::HALF_EFFECT, "x");
        AddRecord("EnchantData", 6464, kEnchant);
        // Three records make up the modification line of item 1201: this one leads from the item
        // to effect 7, the next gives the grade of effect 7, and the last its name and text. Level
        // and grade are both 2 and appear as "B", text 21003, and "+3".
        AddRecord("ModificationData", 24,
                  RawRecord(24)
                      .Put<int32_t>(0, 1)
                      .Put<int32_t>(12, 1201)
                      .Put<int32_t>(RvModificationField::EFFECT_ID, 7)
                      .Put<uint8_t>(RvModificationField::LEVEL, 2));
        AddRecord("ModifiedEffectData", 8,
                  RawRecord(8).Put<uint8_t>(0, 7).Put<uint8_t>(RvModificationField::EFFECT_GRADE, 2));
        AddRecord("CModifiedEffectData", 876,
                  RawRecord(876)
                      .Put<uint8_t>(0, 7)
                      .PutText(RvModificationField::EFFECT_NAME, "Keen")
                      .PutText(RvModificationField::EFFECT_TEXT, "cuts"));
        // A skill with four costs.
        RawRecord kSkill(208);
        // Class 1, type 2 and attribute 3 pick the texts 10361, 10302 and 10373. The four costs
        // follow in the order in which the tooltip lists them.
        kSkill.Put<int32_t>(0, 5000).Put<uint8_t>(RvSkillField::CLASS, 1).Put<uint8_t>(RvSkillField::TYPE, 2);
        kSkill.Put<uint8_t>(RvSkillField::ATTRIBUTE, 3);
        SkillRecord(kSkill, {}, {Cost(0, 0, 10, 0), Cost(1, 1, 5, 0), Cost(2, 0, 3, 900), Cost(4, 0, 0, 0)});
        RawRecord kFree(208);
        // Class 7 and attribute 12 have no text here, the type is not set and no costs are given,
        // so this skill covers the empty values.
        kFree.Put<int32_t>(0, 5001).Put<uint8_t>(RvSkillField::CLASS, 7).Put<uint8_t>(RvSkillField::ATTRIBUTE, 12);
        SkillRecord(kFree);
        AddRecord("CSkillData", 33300,
                  RawRecord(33300)
                      .Put<int32_t>(0, 5000)
                      .PutText(RvTextField::CSKILL_NAME, "Fire")
                      .PutText(RvTextField::CSKILL_DESCRIPTION, "Burns."));
        AddRecord("CSkillData", 33300,
                  RawRecord(33300).Put<int32_t>(0, 5001).PutText(RvTextField::CSKILL_NAME, "Rest"));
        // Kind 1 makes the effect a timed one and picks text 10401; type 5 picks text 10305,
        // "Bad".
        StatusRecord(RawRecord(48)
                         .Put<int32_t>(0, 51)
                         .Put<uint8_t>(RvStatusField::KIND, 1)
                         .Put<uint8_t>(RvStatusField::TYPE, 5));
        AddRecord("CStatusData", 1020,
                  RawRecord(1020)
                      .Put<int32_t>(0, 51)
                      .PutText(RvCStatusField::NAME, "Poison")
                      .PutText(RvCStatusField::DESCRIPTION, "Hurts."));
        Start();
        // The task is there to be found only after Start(). Owned() reads its records through this
        // pointer, so a missing task has to stop the test here.
        m_pkInfo = dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID));
        ASSERT_NE(m_pkInfo, nullptr);
    }
    void ClientItem(int32_t iId, const char* pcName, const char* pcDescription)
    {
        AddRecord("CItemData", 1908,
                  RawRecord(1908)
                      .Put<int32_t>(0, iId)
                      .PutText(RvTextField::CITEM_NAME, pcName)
                      .PutText(RvTextField::CITEM_DESCRIPTION, pcDescription));
    }
    // Makes a stack as a player would hold it, with its id and both record pointers set. The
    // remaining fields keep their defaults, so a test sets the durability, state, amount or
    // enchants it wants to see.
    RvItemRecord Owned(int32_t iId)
    {
        RvItemRecord kItem;
        kItem.m_itemId = static_cast<uint32_t>(iId);
        kItem.m_itemData = m_pkInfo->GetItemData(iId);
        kItem.m_clientItemData = m_pkInfo->GetCItemData(iId);
        return kItem;
    }
    RvGameInfoTask* m_pkInfo = nullptr;
};

TEST_F(RvCoomonTooltipTest, DescribesItemsById)
{
    struct Case
    {
        int32_t iItem;
        // A price of -1 leaves the price line out.
        int32_t iPrice;
        bool bDurability;
        std::string kExpected;
    };
    const std::vector<Case> kCases = {
        // half lines, the bonus pairs (type 19 is not shown), flag, durability, price, description and the
        // modification line formatted from its data text ("%n" stays as it stands)
        {1201, 500, true,
         "Long Sword\n" + ("  Cat:Sword" + Blanks(9)) + ("  Type:Blade" + Blanks(8) + "\n") +
             ("  Str:+5%" + Blanks(11)) + "  Vit:-3\n" + ("  Agi:+7" + Blanks(12)) + "\n" + "  Trade:Yes\n" +
             "  Dur:60\n" + "  Price:500G\n" + "A sword." + "Keen(cuts)B+3%n"},
        // no durability asked, no price
        {1201, -1, false,
         "Long Sword\n" + ("  Cat:Sword" + Blanks(9)) + ("  Type:Blade" + Blanks(8) + "\n") +
             ("  Str:+5%" + Blanks(11)) + "  Vit:-3\n" + ("  Agi:+7" + Blanks(12)) + "\n" + "  Trade:Yes\n" +
             "A sword." + "Keen(cuts)B+3%n"},
        // a stack line without indent; no description takes the last line end away
        {900, -1, true, "Potion\n" + ("  Cat:Items" + Blanks(9)) + "Stack:20"},
        // item 799 has no stack line: the half line is closed instead
        {799, -1, true, "Coin\n" + ("  Cat:Items" + Blanks(9))},
        // a crystal shows both enchant halves, line breaks turned into blanks
        {950, -1, true, "Crystal\n" + ("  Cat:Crystal" + Blanks(7)) + "\n" + "\nEnch1:line1 line2\nEnch2:x"},
        // a label and value of 20 columns or more are cut to 19 and padded to 20; two bonuses fill one line
        {960, -1, true,
         "Odd\n" + std::string("Cat:VeryLongCategor ") + ("  Type:" + Blanks(13) + "\n") + ("  Str:+1" + Blanks(12)) +
             "  Vit:+2\n" + "  Dur:10"},
    };
    for (const Case& kCase : kCases) {
        std::string kText;
        EXPECT_TRUE(RvCoomon::BuildItemDescription(kText, kCase.iItem, kCase.iPrice, kCase.bDurability));
        EXPECT_EQ(kText, kCase.kExpected) << kCase.iItem;
    }
    // Item 12345 has neither of its records, so there is nothing to describe.
    std::string kText;
    EXPECT_FALSE(RvCoomon::BuildItemDescription(kText, 12345, -1, true));
}

TEST_F(RvCoomonTooltipTest, DescribesOwnedStacksWithEnchantNamesAndColouredDurability)
{
    // The records start zeroed, which leaves the unused half and its grade empty. Slot 0 of the
    // stack reads the first half of its enchant and slot 1 the second, so each name is written to
    // the half its slot will use. The blanks belong to the names, as the tooltip adds none between
    // them and the item's name.
    RvEnchantDataRecord kFirst{};
    RvEnchantDataRecord kMarked{};
    RvEnchantDataRecord kAfter{};
    std::strcpy(reinterpret_cast<char*>(kFirst.m_aucBytes) + RvEnchantField::HALF[0], "Sharp ");
    kFirst.m_aucBytes[RvEnchantField::HALF[0] + RvEnchantField::HALF_GRADE] = 5;
    std::strcpy(reinterpret_cast<char*>(kMarked.m_aucBytes) + RvEnchantField::HALF[1], "@Fine ");
    std::strcpy(reinterpret_cast<char*>(kAfter.m_aucBytes) + RvEnchantField::HALF[1], " of Fire");
    kAfter.m_aucBytes[RvEnchantField::HALF[1] + RvEnchantField::HALF_GRADE] = 103;

    RvItemRecord kSword = Owned(1201);
    // The durability line is built from these two values, 50 and 70, and not from the 60 in the
    // item's record.
    kSword.m_durability = 50;
    kSword.m_valueA = 70;
    kSword.m_enchantIds[0] = 4;
    kSword.m_enchantData[0] = &kFirst;
    kSword.m_enchantIds[1] = 5;
    kSword.m_enchantData[1] = &kMarked;
    const std::string kBody = ("  Cat:Sword" + Blanks(9)) + ("  Type:Blade" + Blanks(8) + "\n") +
                              ("  Str:+5%" + Blanks(11)) + "  Vit:-3\n" + ("  Agi:+7" + Blanks(12)) + "\n";
    std::string kText;
    ASSERT_TRUE(RvCoomon::BuildOwnedItemSummary(kText, kSword, true));
    // The marked second name goes before the item's; grade 5 of the first enchant shows.
    EXPECT_EQ(kText, "Sharp Fine Long Sword\n" + kBody + ("  Trade:Yes" + Blanks(9)) + "  Grade:5/\n" +
                         "  Dur:<color=LightBlue>50</color>/<color=Orange>70</color>");
    // Clearing the id is enough to switch slot 0 off: its record pointer still leads to kFirst,
    // yet "Sharp " is gone from the name. The new name in slot 1 has no "@" in front and therefore
    // follows the item's name.
    kSword.m_enchantIds[0] = 0;
    kSword.m_enchantData[1] = &kAfter;
    // The 7 becomes the line "Amt:7G", the -1 adds no line, and false gives the durability without
    // colour tags.
    ASSERT_TRUE(RvCoomon::BuildOwnedItemDescription(kText, kSword, 7, -1, false));
    // A low grade of an enchant only ever lowers the item's own (0 here): no grade line.
    EXPECT_EQ(kText, "Long Sword of Fire\n" + kBody + ("  Trade:Yes" + Blanks(9)) + "\n" + "  Dur:50/70\n  Amt:7G\n" +
                         "A sword." + "Keen(cuts)B+3%n");
    // A default stack has no item records, so the summary is refused.
    RvItemRecord kUnknown;
    EXPECT_FALSE(RvCoomon::BuildOwnedItemSummary(kText, kUnknown, false));
}

TEST_F(RvCoomonTooltipTest, DescribesBazaarStockByState)
{
    struct Case
    {
        // The state is stored unsigned, so the negative states are written as 254 for -2 and 255
        // for -1.
        uint8_t ucState;
        // Matters for state 2: with 5 the notice ends in "Collect", with -1 in "Collected".
        float fTime;
        std::string kExpected;
    };
    const std::string kBody = ("  Cat:Items" + Blanks(9)) + ("  Type:" + Blanks(13) + "\n");
    const std::vector<Case> kCases = {
        {254, 0.0f, "Potion(Unsold)\n" + kBody}, // -2: no description, the last line end goes
        {255, 0.0f, "Potion\n" + kBody},
        {0, 0.0f, "Potion(On sale)\n" + kBody + "  Ask:300G"},
        // sold: the notice instead of the body and the description
        {2, 5.0f, "Sold(Potion)\n  Earn:300G\nCollect"},
        {2, -1.0f, "Sold(Potion)\n  Earn:300G\nCollected"},
        {3, 0.0f, kBody},
    };
    for (const Case& kCase : kCases) {
        RvItemRecord kStock = Owned(900);
        kStock.m_state = kCase.ucState;
        kStock.m_time = kCase.fTime;
        // The same amount is shown as the asking price in state 0 and as the earnings in state 2;
        // the other states leave it out.
        kStock.m_amount = 300;
        std::string kText;
        EXPECT_TRUE(RvCoomon::BuildTradeItemDescription(kText, kStock));
        std::string kExpected = kCase.kExpected;
        // The shared body ends in a line end, which the tooltip drops when nothing follows it.
        // State 0 goes on with the asking price and state 2 does not use the body, so those two
        // expected texts already end correctly and must not lose a character.
        if (kCase.ucState != 2 && kCase.ucState != 0)
            kExpected.pop_back();
        EXPECT_EQ(kText, kExpected) << int(kCase.ucState);
    }
}

TEST_F(RvCoomonTooltipTest, DescribesSkillsAndStatusEffects)
{
    std::string kText;
    // The first cost stands on the label's line; the later ones are indented by seven columns, the
    // width of "  Cost:".
    ASSERT_TRUE(RvCoomon::BuildSkillDescription(kText, 5000));
    EXPECT_EQ(kText, "Fire\n  Cat:Magic\n  Type:Spell\n  Attr:Flame\n  Cost:HP10\n       MP5%\n       Potion3\n"
                     "       Free\nBurns.");
    // Unknown class and attribute give empty values; no costs show client text 2.
    ASSERT_TRUE(RvCoomon::BuildSkillDescription(kText, 5001));
    EXPECT_EQ(kText, "Rest\n  Cat:\n  Type:\n  Attr:\n  Cost:none\n");
    EXPECT_FALSE(RvCoomon::BuildSkillDescription(kText, 5002));

    RvStatusEffectEntry kPoison;
    kPoison.m_effectId = 51;
    kPoison.m_level = 3;
    // A timed effect needs the server clock.
    EXPECT_FALSE(RvCoomon::BuildStatusDescription(kText, kPoison));
    // Brings in the task that supplies the server time and runs a tick, after which the same
    // effect can be described.
    Register(new RvGameSystem, "GameSystem", 0);
    Tick();
    kPoison.m_duration = 120000;
    // The extra half second allows for time passing before the text is built. If less than 120
    // seconds were left, the whole minutes would fall to 1 and the line would say 2 instead of 3.
    kPoison.m_endTime = RvGameSystem::Find()->GetServerTime() + 120.5f;
    ASSERT_TRUE(RvCoomon::BuildStatusDescription(kText, kPoison));
    // 120 s left: 120 / 60 + 1 minutes, through the data text's format.
    EXPECT_EQ(kText, "PoisonLv3\n  Cat:Timed\n  Type:Bad\nHurts.3 min left %s");
    // The duration is in milliseconds and alone hides the time here: 59999 is just under a minute,
    // while the end time is still about two minutes ahead.
    kPoison.m_duration = 59999; // short effects show no time
    ASSERT_TRUE(RvCoomon::BuildStatusDescription(kText, kPoison));
    EXPECT_EQ(kText, "PoisonLv3\n  Cat:Timed\n  Type:Bad\nHurts.");
}

TEST_F(RvCoomonTooltipTest, DescribesDevilsFromTheirUnitData)
{
    // These records are locals that the unit's effects point to. They are declared before the
    // unit, so they outlive it. The zeroed kSleepData has kind 0, which is the kind that gets
    // listed.
    RvStatusDataRecord kSleepData{};
    RvCStatusDataRecord kSleepText{};
    std::strcpy(reinterpret_cast<char*>(kSleepText.m_aucBytes) + RvCStatusField::NAME, "Sleep");
    RvStatusDataRecord kTimedData{};
    kTimedData.m_aucHead[RvStatusField::KIND] = 1;

    RvUnitDataPtr spDevil = new RvUnitData(RV_MASK_DEVIL_LIST);
    RvUnitStatus& kStatus = *spDevil->m_status;
    std::strcpy(kStatus.m_name, "Pixie");
    // Below zero the alignment reads "Dark", text 10395; the devil data test has 6000 and reads
    // "Light".
    kStatus.m_alignment = -6000;
    kStatus.m_level = 12;
    kStatus.m_hp = 100;
    kStatus.m_maxHp = 120;
    kStatus.m_mp = 30;
    kStatus.m_maxMp = 40;
    kStatus.m_statusEffects[5] = {5, 0, 0, -1.0f, &kSleepData, &kSleepText};
    kStatus.m_statusEffects[6] = {6, 0, 0, -1.0f, &kTimedData, &kSleepText}; // a timed effect is not listed
    kStatus.m_statusEffects[7] = {7, 0, 0, -1.0f, &kSleepData, nullptr};     // nor one without its text
    spDevil->m_devilInfo->m_devilType = 5; // the family: the race line names the race byte
    // Race 3 picks text 10022, "Fairy". Had the 5 above been used, the line would be empty,
    // because this fixture has no text for race 5.
    spDevil->m_devilInfo->m_devilType2 = 3;
    spDevil->m_partnerInfo->m_summonCost = 45;
    std::string kText;
    ASSERT_TRUE(RvCoomon::BuildUnitDevilDescription(kText, spDevil));
    EXPECT_EQ(kText, "Pixie\n  Race:Fairy\n  Align:Dark\n  Lv:12\n  Cost:45\n  HP: 100/ 120\n  MP:  30/  40\n  Sleep");
    // A unit made with the bare devil mask is refused, even though it is a valid pointer.
    EXPECT_FALSE(RvCoomon::BuildUnitDevilDescription(kText, new RvUnitData(RV_MASK_BARE_DEVIL)));
    EXPECT_FALSE(RvCoomon::BuildCarriedDevilDescription(kText, 0, false));
}

TEST_F(RvCoomonTooltipTest, LooksUpTextsByCode)
{
    struct Case
    {
        int iKind; // 0 category (sub-kind in the value's high byte), 1 type, 2 race
        int32_t iValue;
        int32_t iText;
    };
    // The rows sit at the edges of each range of codes. Sub-kinds 23 to 59 lie at 10197 plus the
    // code and 62 has its own text, while 22 and category 4 fall back to 10258. Types 1 to 24 lie
    // at 10300 plus the code, and 0 and 25 give 10300 itself. Races run in three blocks, 1 to 16,
    // 51 to 64 and 101 to 113, with texts that follow on without a gap; 17 and 100 lie between
    // blocks and give 10063.
    const Case akCases[] = {
        {0, 23 << 8, 10220}, {0, 59 << 8, 10256}, {0, 62 << 8, 10257}, {0, 22 << 8, 10258}, {0, 4, 10258},
        {1, 1, 10301},       {1, 24, 10324},      {1, 25, 10300},      {1, 0, 10300},       {2, 1, 10020},
        {2, 16, 10035},      {2, 51, 10036},      {2, 64, 10049},      {2, 101, 10050},     {2, 113, 10062},
        {2, 17, 10063},      {2, 100, 10063},
    };
    // Codes with a shared fallback add the same text id more than once, but with the same content,
    // so it does not matter which one is kept.
    for (const Case& kCase : akCases) {
        ClientText(kCase.iText, "t" + std::to_string(kCase.iText));
    }
    // SetUp has already started the tables, so they are finished and started again to take in the
    // texts just added.
    Finish();
    Start();
    for (const Case& kCase : akCases) {
        std::string kText;
        // Unpacks the two codes of a category case: 23 << 8 gives category 0 and sub-kind 23.
        if (kCase.iKind == 0)
            RvCoomon::GetCategoryName(kText, static_cast<uint8_t>(kCase.iValue & 0xFF),
                                      static_cast<uint8_t>(kCase.iValue >> 8));
        else if (kCase.iKind == 1)
            RvCoomon::GetTypeName(kText, kCase.iValue);
        else
            RvCoomon::GetDevilRaceName(kText, kCase.iValue);
        EXPECT_EQ(kText, "t" + std::to_string(kCase.iText)) << kCase.iKind << "/" << kCase.iValue;
    }
    std::string kName = "old";
    // Bonus type 17 is refused and leaves the caller's string alone; 16 is the neighbouring code
    // that is still accepted.
    EXPECT_FALSE(RvCoomon::GetBonusTypeName(kName, 17));
    EXPECT_EQ(kName, "old");
    EXPECT_TRUE(RvCoomon::GetBonusTypeName(kName, 16));
    // Gives the empty text even though skill 5000 has a record, and clears what the string held
    // before.
    RvCoomon::GetSkillIdMessage(kName, 5000);
    EXPECT_EQ(kName, "");
}

} // namespace
