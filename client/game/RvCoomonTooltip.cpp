/*
 * Builds multi-line description texts for items, skills, status effects, devils and fusion skills
 * out of numbered messages and record fields. A Build function first collects and checks the
 * records it needs, then overwrites kOut with the name line and lets the Append functions add the
 * rest at its end. A false result comes before kOut is touched, so the caller's old text survives
 * a failure. The order of the Append calls matters, because some leave their line open for the
 * next one to fill or close, and the description step expects a finished line before it. Fixed
 * label widths of 19 and 20 columns give the two-column layout.
 */
#include "client/game/RvCoomon.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace {

// Returns null when there is no task manager, and also when the task is absent or of another
// class, since dynamic_cast yields null for both. Callers test the one result instead of each
// stage.
const RvGameInfoTask* FindTooltipGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

std::string Msg(int32_t iId)
{
    return GetMessage(iId);
}

// A finished line, cut to the line buffer at a character boundary.
void AppendLine(std::string& kOut, std::string kLine, size_t stMax = RvCoomon::LABEL_LINE_BYTES)
{
    // The limit counts bytes, not columns, and the text measured includes colour tags, indent and
    // line end. kLine is taken by value because the cut changes it in place.
    RvCoomon::CutUtf8ToBytes(kLine, stMax);
    kOut += kLine;
}

void LabelLine(std::string& kOut, int32_t iLabel, const std::string& kValue)
{
    AppendLine(kOut, "  " + Msg(iLabel) + Msg(1) + kValue + "\n");
}

void NumberLine(std::string& kOut, int32_t iLabel, int32_t iValue)
{
    AppendLine(kOut, "  " + Msg(iLabel) + Msg(1) + std::to_string(iValue) + "\n");
}

void UnitLine(std::string& kOut, int32_t iLabel, int32_t iValue)
{
    AppendLine(kOut, "  " + Msg(iLabel) + Msg(1) + std::to_string(iValue) + Msg(100) + "\n");
}

// A number against its reference: as it is when equal, light blue below, orange above.
std::string Compared(int32_t iValue, int32_t iReference)
{
    if (iValue < iReference)
        return "<color=LightBlue>" + std::to_string(iValue) + "</color>";
    if (iValue > iReference)
        return "<color=Orange>" + std::to_string(iValue) + "</color>";
    return std::to_string(iValue);
}

// iReference is read for coloured pairs alone, so callers that pass false for bColoured give 0.
// Both numbers are compared with the same reference: 30/50 against 50 gives a light blue 30 and a
// plain 50.
void PairLine(std::string& kOut, int32_t iLabel, int32_t iValue, int32_t iMax, bool bColoured, int32_t iReference)
{
    const std::string kValue = bColoured ? Compared(iValue, iReference) : std::to_string(iValue);
    const std::string kMax = bColoured ? Compared(iMax, iReference) : std::to_string(iMax);
    AppendLine(kOut, "  " + Msg(iLabel) + Msg(1) + kValue + "/" + kMax + "\n");
}

int Width(const std::string& kText)
{
    return RvCoomon::GetUtf8Width(kText.c_str());
}

// A label and a value side by side in 20 columns.
void HalfLine(std::string& kOut, int32_t iLabel, const std::string& kValue)
{
    const std::string kLabel = Msg(iLabel) + Msg(1);
    // Widths are in display columns rather than bytes, so a label of multi-byte characters still
    // lines up with the half line beside it.
    const int iLabelWidth = Width(kLabel);
    const int iValueWidth = Width(kValue);
    std::string kLine;
    // Text of 20 columns or more is fitted to 19, which leaves the last column of the half free as
    // a gap before whatever follows on the same row.
    if (iLabelWidth + iValueWidth >= 20) {
        kLine = kLabel + kValue;
        RvCoomon::FitUtf8ToWidth(kLine, 19, true, ' ');
    } else {
        // The indent is two blanks when there is room and shrinks before the text does. Label 8
        // and value 6 give min(2, 5) = 2 blanks; label 10 and value 8 give min(2, 1) = 1; a sum of
        // 19 gives none.
        const int iBlanks = std::min(2, 19 - iLabelWidth - iValueWidth);
        kLine = std::string(iBlanks > 0 ? static_cast<size_t>(iBlanks) : 0, ' ') + kLabel + kValue;
    }
    // No line end is added here, so the row stays open after these 20 columns and the caller has
    // to add the second half or close it.
    RvCoomon::FitUtf8ToWidth(kLine, 20, true, ' ');
    AppendLine(kOut, kLine);
}

uint8_t ItemByte(const RvItemDataRecord& kItem, size_t stOffset)
{
    return RvRecordValue<uint8_t>(kItem, stOffset);
}

// The name of an owned stack: the enchants' names around the item's.
std::string OwnedItemName(const RvItemRecord& kItem)
{
    std::string kName;
    std::string kAfter;
    // The first enchant needs both a positive id and a resolved record, while the second below is
    // judged by its record pointer alone.
    if (kItem.m_enchantIds[0] > 0 && kItem.m_enchantData[0])
        kName += kItem.m_enchantData[0]->TextAt(RvEnchantField::HALF[0] + RvEnchantField::HALF_NAME);
    if (kItem.m_enchantData[1]) {
        const std::string_view kSecond =
            kItem.m_enchantData[1]->TextAt(RvEnchantField::HALF[1] + RvEnchantField::HALF_NAME);
        // A leading '@' is a marker that moves the second enchant's name in front of the item's
        // name, and it is not shown itself. With first name A and item name C, a second name "@B"
        // gives "ABC", while "B" gives "ACB".
        if (!kSecond.empty() && kSecond[0] == '@')
            kName += kSecond.substr(1);
        else
            kAfter = kSecond;
    }
    if (kItem.m_clientItemData)
        kName += kItem.m_clientItemData->TextAt(RvTextField::CITEM_NAME);
    return kName + kAfter;
}

// The CItemData description, or the removal of the last line end when it is empty.
void AppendDescription(std::string& kOut, const RvCItemDataRecord& kClient)
{
    // Expects kOut to end with a line end. An empty description removes that last character, so
    // the text ends without a dangling line in that case. Code that appends after this must
    // therefore bring its own line break.
    const std::string_view kDescription = kClient.TextAt(RvTextField::CITEM_DESCRIPTION);
    if (!kDescription.empty())
        kOut += kDescription;
    else if (!kOut.empty())
        kOut.pop_back();
}

// Category and type lines, stack line, bonus lines, flag and plus lines of an owned stack.
void AppendOwnedBody(std::string& kOut, const RvItemRecord& kItem)
{
    // Dereferences m_itemData without a test, so callers must have checked it first.
    const RvItemDataRecord& kData = *kItem.m_itemData;
    const uint8_t ucCategory = ItemByte(kData, RvItemField::CATEGORY);
    RvCoomon::AppendCategoryLine(kOut, ucCategory, ItemByte(kData, RvItemField::SUB_KIND));
    // The category line fills the left half of a row and leaves it open. For category 0 the type
    // line fills the right half and ends the row; for other categories the row is still open at
    // this point.
    if (ucCategory == 0)
        RvCoomon::AppendTypeLine(kOut, ItemByte(kData, RvItemField::TYPE));
    // For a category other than 0 the stack text goes without indent into the open right half and
    // ends the row. When no stack line is written, the row still has to be closed, or the bonus
    // lines would run on behind the category.
    if (!RvCoomon::AppendItemStackLine(kOut, kData, ucCategory == 0) && ucCategory != 0)
        kOut += "\n";
    RvCoomon::AppendItemBonusLines(kOut, kData);
    RvCoomon::AppendOwnedItemFlagLines(kOut, kItem);
    RvCoomon::AppendItemPlusLine(kOut, kData);
}

bool IsDurable(const RvItemDataRecord& kData)
{
    // Durability applies to category 0 except sub kind 39. The Build functions share this test, so
    // the durability lines of stock and owned items appear for the same items.
    return ItemByte(kData, RvItemField::CATEGORY) == 0 && ItemByte(kData, RvItemField::SUB_KIND) != 39;
}

// An owned stack's name, body and durability pair.
bool OwnedHead(std::string& kOut, const RvItemRecord& kItem, bool bColoured)
{
    // The game info is not read here, but its absence makes the whole head fail, so callers go on
    // to the enchant and modification lines with the lookup known to be available.
    if (!kItem.m_itemData || !kItem.m_clientItemData || !FindTooltipGameInfo())
        return false;
    const RvItemDataRecord& kData = *kItem.m_itemData;
    kOut = OwnedItemName(kItem) + "\n";
    AppendOwnedBody(kOut, kItem);
    // The item's own durability and m_valueA form the pair, while the colour reference comes from
    // the shared item record. With a record value of 50, an item at 30/45 shows both numbers in
    // light blue.
    if (IsDurable(kData))
        PairLine(kOut, 16, kItem.m_durability, kItem.m_valueA, bColoured,
                 RvRecordValue<uint16_t>(kData, RvItemField::MAX_DURABILITY));
    return true;
}

// Null when the unit info is absent or GetPlayerData has nothing for the own player id, so callers
// must test the result.
RvPlayerData* OwnPlayerData()
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    return pkUnits ? pkUnits->GetPlayerData(pkUnits->GetOwnPlayerId()) : nullptr;
}

// Shared by carried devils and devils given as unit data. All three sub-records are needed, since
// race, cost and status values come from different ones.
bool DevilDescription(std::string& kOut, const RvUnitData& kData)
{
    if (!kData.m_status || !kData.m_devilInfo || !kData.m_partnerInfo)
        return false;
    const RvUnitStatus& kStatus = *kData.m_status;
    // strnlen stops at NAME_SIZE, so a name that fills the whole field without a terminator is
    // still read within its bounds.
    kOut = std::string(kStatus.m_name, strnlen(kStatus.m_name, RvUnitStatus::NAME_SIZE)) + "\n";
    RvCoomon::AppendDevilRaceLine(kOut, kData.m_devilInfo->m_devilType2);
    RvCoomon::AppendAlignmentLine(kOut, kStatus.m_alignment);
    RvCoomon::AppendLevelLine(kOut, kStatus.m_level);
    RvCoomon::AppendSummonCostLine(kOut, kData.m_partnerInfo->m_summonCost);
    // The MP line is left without a line end, and the status names bring a leading one. The text
    // thus ends cleanly whether or not there are effects to list.
    RvCoomon::AppendHpMpLines(kOut, kStatus.m_hp, kStatus.m_maxHp, kStatus.m_mp, kStatus.m_maxMp);
    RvCoomon::AppendStatusEffectNames(kOut, kStatus.m_statusEffects);
    return true;
}

} // namespace

// Message 10258 is the fallback for combinations without a name of their own. In category 0, sub
// kinds 23 to 59 map to 10220 to 10256 and 62 to 10257, so 60 and 61 take the fallback. Categories
// 1 to 3 ignore the sub kind and map to 10211 to 10213.
void RvCoomon::GetCategoryName(std::string& kOut, uint8_t ucCategory, uint8_t ucSubKind)
{
    int32_t iId = 10258;
    if (ucCategory == 0) {
        if (ucSubKind >= 23 && ucSubKind <= 59)
            iId = 10197 + ucSubKind;
        else if (ucSubKind == 62)
            iId = 10257;
    } else if (ucCategory <= 3) {
        iId = 10210 + ucCategory;
    }
    kOut = Msg(iId);
}

// Types 1 to 24 map to messages 10301 to 10324. Zero, negative and larger values share 10300, so
// an unexpected type still gives a text.
void RvCoomon::GetTypeName(std::string& kOut, int32_t iType)
{
    kOut = Msg(iType >= 1 && iType <= 24 ? 10300 + iType : 10300);
}

// Three separate race ranges are packed into one unbroken run of messages: 1 to 16 become 10020 to
// 10035, 51 to 64 become 10036 to 10049, and 101 to 113 become 10050 to 10062. Values in the gaps
// get 10063. Extending a range would make it run into the next one's messages.
void RvCoomon::GetDevilRaceName(std::string& kOut, int32_t iRace)
{
    int32_t iId = 10063;
    if (iRace >= 1 && iRace <= 16)
        iId = 10019 + iRace;
    else if (iRace >= 51 && iRace <= 64)
        iId = 9985 + iRace;
    else if (iRace >= 101 && iRace <= 113)
        iId = 9949 + iRace;
    kOut = Msg(iId);
}

// An unknown type returns false and leaves kOut as it was, so a caller that reuses a string must
// look at the result.
bool RvCoomon::GetBonusTypeName(std::string& kOut, int32_t iType)
{
    int32_t iId;
    switch (iType) {
    case 12:
        iId = 10330;
        break;
    case 13:
        iId = 10331;
        break;
    case 14:
        iId = 10332;
        break;
    case 15:
        iId = 10333;
        break;
    // The message numbers do not follow the type order from here on: 16 takes 10336, while 19 and
    // 20 take 10334 and 10335. A simple offset would therefore give wrong names.
    case 16:
        iId = 10336;
        break;
    case 19:
        iId = 10334;
        break;
    case 20:
        iId = 10335;
        break;
    default:
        return false;
    }
    kOut = Msg(iId);
    return true;
}

void RvCoomon::GetSkillIdMessage(std::string& kOut, int32_t iSkillId)
{
    switch (iSkillId) {
    case 5721:
        kOut = Msg(10430);
        break;
    case 5722:
        kOut = Msg(10431);
        break;
    case 5723:
        kOut = Msg(10432);
        break;
    case 5789:
        kOut = Msg(10433);
        break;
    case 5790:
        kOut = Msg(10434);
        break;
    // An unknown id empties kOut instead of leaving older text in it, as there is no return value
    // to report the miss.
    default:
        kOut.clear();
        break;
    }
}

// Writes the left half of a row without a line end. The caller must follow it with a type line, a
// stack line or a bare line end.
void RvCoomon::AppendCategoryLine(std::string& kOut, uint8_t ucCategory, uint8_t ucSubKind)
{
    std::string kValue;
    GetCategoryName(kValue, ucCategory, ucSubKind);
    HalfLine(kOut, 10, kValue);
}

// Completes the row that the category line opened, then ends it.
void RvCoomon::AppendTypeLine(std::string& kOut, uint8_t ucType)
{
    std::string kValue;
    GetTypeName(kValue, ucType);
    HalfLine(kOut, 11, kValue);
    kOut += "\n";
}

// The result tells whether a line was written, line end included. The caller needs this to decide
// if an open category row must still be closed. bIndent is true when the text starts a row of its
// own.
bool RvCoomon::AppendItemStackLine(std::string& kOut, const RvItemDataRecord& kItem, bool bIndent)
{
    const uint16_t usMaxStack = RvRecordValue<uint16_t>(kItem, RvItemField::MAX_STACK);
    const int32_t iId = RvRecordValue<int32_t>(kItem, 0);
    // Maximum stacks of 0 and 1 need no line, and the two listed ids get none whatever their stack
    // size.
    if (usMaxStack <= 1 || iId == 799 || iId == 800)
        return false;
    AppendLine(kOut, (bIndent ? "  " : "") + Msg(32) + Msg(1) + std::to_string(usMaxStack) + "\n");
    return true;
}

void RvCoomon::AppendItemBonusLines(std::string& kOut, const RvItemDataRecord& kItem)
{
    int iCounted = 0;
    for (const RvCorrectTblItem& kBonus : kItem.m_kCorrect) {
        // The filter lets through just the types 12 to 16, all of which GetBonusTypeName knows, so
        // its result needs no test below.
        const uint8_t ucType = kBonus.Get<uint8_t>(RvItemField::BONUS_TYPE);
        if (ucType < 12 || ucType > 16)
            continue;
        std::string kText;
        GetBonusTypeName(kText, ucType);
        const int16_t sValue = kBonus.Get<int16_t>(RvItemField::BONUS_VALUE);
        // Zero counts as positive and shows as "+0"; a negative value brings its own minus sign
        // from to_string.
        const std::string kValue = Msg(1) + (sValue >= 0 ? "+" : "") + std::to_string(sValue) +
                                   (kBonus.Get<uint8_t>(RvItemField::BONUS_PERCENT) ? "%" : "");
        // The value is never shortened; the name has to give way. A value 5 columns wide leaves
        // 14: a 16-column name is fitted to 14, a 13-column name gets one blank in front, and a
        // 9-column name gets two.
        const int iRoom = 19 - Width(kValue);
        // A value wider than 19 columns is dropped before it is counted, so the left and right
        // alternation of the remaining bonuses is not disturbed.
        if (iRoom < 0)
            continue;
        std::string kEntry;
        const int iTextWidth = Width(kText);
        if (iRoom < iTextWidth) {
            FitUtf8ToWidth(kText, iRoom, true, ' ');
            kEntry = kText + kValue;
        } else {
            const int iBlanks = std::min(2, iRoom - iTextWidth);
            kEntry = std::string(iBlanks > 0 ? static_cast<size_t>(iBlanks) : 0, ' ') + kText + kValue;
        }
        ++iCounted;
        // Odd entries are fitted to the 20-column left half and leave the row open, even ones end
        // it. The count covers written entries, not table positions.
        if (iCounted % 2 == 1)
            FitUtf8ToWidth(kEntry, 20, true, ' ');
        else
            kEntry += "\n";
        AppendLine(kOut, kEntry);
    }
    // An odd total leaves the last row half filled. With three bonuses the third stands alone on
    // the second row, and this ends it; with none nothing is added.
    if (iCounted % 2 == 1)
        kOut += "\n";
}

// Flag values above 1 produce no line at all.
void RvCoomon::AppendItemFlagLine(std::string& kOut, uint8_t ucFlag)
{
    if (ucFlag == 0)
        LabelLine(kOut, 27, Msg(28));
    else if (ucFlag == 1)
        LabelLine(kOut, 27, Msg(29));
}

void RvCoomon::AppendOwnedItemFlagLines(std::string& kOut, const RvItemRecord& kItem)
{
    if (!kItem.m_itemData)
        return;
    const RvItemDataRecord& kData = *kItem.m_itemData;
    bool bCounted = false;
    const uint8_t ucFlag = ItemByte(kData, RvItemField::FLAG);
    // The flag text takes the left half of a row, without a line end, so that the grade text can
    // follow beside it.
    if (ucFlag <= 1) {
        std::string kLine = "  " + Msg(27) + Msg(1) + Msg(ucFlag == 0 ? 28 : 29);
        FitUtf8ToWidth(kLine, 20, true, ' ');
        AppendLine(kOut, kLine);
        bCounted = true;
    }
    const uint8_t ucGrade = ItemByte(kData, RvItemField::GRADE);
    // One byte carries either of two limits: 0 to 99 is the high value itself, 100 and up is the
    // low value plus 100. A grade of 30 gives iHigh 30 and iLow 0, while 130 gives iHigh 0 and
    // iLow 30.
    int iHigh = ucGrade > 99 ? 0 : ucGrade;
    int iLow = ucGrade > 99 ? ucGrade - 100 : 0;
    for (int i = 0; i < 2; ++i) {
        const bool bPresent = i == 0 ? kItem.m_enchantIds[0] > 0 : kItem.m_enchantIds[1] >= 1;
        if (!bPresent || !kItem.m_enchantData[i])
            continue;
        const uint8_t ucEnchant =
            kItem.m_enchantData[i]->Get<uint8_t>(RvEnchantField::HALF[i] + RvEnchantField::HALF_GRADE);
        // A zero grade means this enchant half has no say in the limits, so it must not enter the
        // comparison.
        if (ucEnchant == 0)
            continue;
        // Enchants use the same encoding and can tighten the item's limits: iHigh takes the larger
        // value, iLow the smaller. Item grade 10 with an enchant of 25 gives iHigh 25; item grade
        // 130 with an enchant of 120 gives iLow 20.
        if (ucEnchant > 99)
            iLow = std::min(iLow, ucEnchant - 100);
        else
            iHigh = std::max(iHigh, static_cast<int>(ucEnchant));
    }
    // iHigh stands before message 31 and iLow after it, each left out when it has nothing to say;
    // an iHigh of 1 counts as no limit. Item grade 130 with an enchant of 20 shows 20 in front and
    // 30 behind.
    if (iHigh > 1 || iLow > 0) {
        AppendLine(kOut, "  " + Msg(30) + Msg(1) + (iHigh > 1 ? std::to_string(iHigh) : "") + Msg(31) +
                             (iLow > 0 ? std::to_string(iLow) : ""));
        bCounted = true;
    }
    // Flag and grade share one row, so a single line end serves both, and none is added when
    // neither was written.
    if (bCounted)
        kOut += "\n";
}

// Limited to sub kind 50 of category 0 with a positive value, so other items can be passed in
// without a test by the caller.
void RvCoomon::AppendItemPlusLine(std::string& kOut, const RvItemDataRecord& kItem)
{
    const int16_t sPlus = RvRecordValue<int16_t>(kItem, RvItemField::PLUS);
    if (ItemByte(kItem, RvItemField::CATEGORY) == 0 && ItemByte(kItem, RvItemField::SUB_KIND) == 50 && sPlus > 0)
        AppendLine(kOut, "  " + Msg(15) + Msg(1) + "+" + std::to_string(sPlus) + "\n");
}

// False means that the game info is missing. An item without an enchant record is not a failure:
// it returns true and adds nothing.
bool RvCoomon::AppendEnchantEffectLines(std::string& kOut, int32_t iItemId, bool bGrey)
{
    const RvGameInfoTask* pkInfo = FindTooltipGameInfo();
    if (!pkInfo)
        return false;
    const RvEnchantDataRecord* pkEnchant = pkInfo->GetEnchantDataByKey3(iItemId);
    if (!pkEnchant)
        return true;
    // The item description before this ends without a guaranteed line end, so the block starts
    // with one. Each heading brings another, which sets the effects off from the text above.
    kOut += "\n";
    const uint8_t ucKind = pkEnchant->Get<uint8_t>(RvEnchantField::KIND);
    const int32_t aiHeadings[2] = {10431, 10432};
    for (int i = 0; i < 2; ++i) {
        // Kind 1 shows the first half, kind 2 the second, kind 3 both, and other kinds neither. In
        // the first pass i + 1 is 1, so kinds 1 and 3 get through.
        if (ucKind != 3 && ucKind != i + 1)
            continue;
        const std::string kHeading = Msg(aiHeadings[i]) + Msg(1);
        AppendLine(kOut, bGrey ? "\n<color=LightGray>" + kHeading + "</color>" : "\n" + kHeading);
        std::string kEffect(pkEnchant->TextAt(RvEnchantField::HALF[i] + RvEnchantField::HALF_EFFECT));
        // Line breaks inside the record's text become blanks, so one effect stays in one paragraph
        // below its heading.
        ReplaceLineBreaks(kEffect, " ");
        kOut += kEffect;
    }
    return true;
}

void RvCoomon::AppendModificationLine(std::string& kOut, int32_t iItemId, bool bVariant)
{
    const RvGameInfoTask* pkInfo = FindTooltipGameInfo();
    // A modification record can be found only through a valid pkInfo, so testing pkModification
    // also covers the uses of pkInfo further down.
    const RvModificationDataRecord* pkModification = pkInfo ? pkInfo->GetModificationData(iItemId) : nullptr;
    if (!pkModification)
        return;
    const int32_t iEffect = pkModification->Get<int32_t>(RvModificationField::EFFECT_ID);
    const RvModifiedEffectDataRecord* pkEffect = pkInfo->GetModifiedEffectData(iEffect);
    const RvCModifiedEffectDataRecord* pkClient = pkInfo->GetCModifiedEffectData(iEffect);
    if (!pkEffect || !pkClient)
        return;
    const uint8_t ucGrade = pkEffect->Get<uint8_t>(RvModificationField::EFFECT_GRADE);
    // Grades 1 to 4 map to messages 21002 to 21005, and any other value to 21006.
    const std::string kGrade = Msg(ucGrade >= 1 && ucGrade <= 4 ? 21001 + ucGrade : 21006);
    const std::string kName(pkClient->TextAt(RvModificationField::EFFECT_NAME));
    const std::string kText(pkClient->TextAt(RvModificationField::EFFECT_TEXT));
    // Both messages receive the same four values in the same order, so changing the list affects
    // the two formats alike. The stored level counts from 0 and is shown from 1: a stored 2
    // appears as 3.
    kOut += FormatDataText(GetMessage(bVariant ? 23039 : 23038),
                           {kName, kText, kGrade, pkModification->Get<uint8_t>(RvModificationField::LEVEL) + 1},
                           LONG_LINE_BYTES);
}

void RvCoomon::AppendAlignmentLine(std::string& kOut, int16_t sAlignment)
{
    // Both bounds belong to the outer groups: -5000 already gives 10395 and 5000 gives 10396,
    // while -4999 to 4999 gives 10397.
    LabelLine(kOut, 18, Msg(sAlignment <= -5000 ? 10395 : sAlignment >= 5000 ? 10396 : 10397));
}

void RvCoomon::AppendLevelLine(std::string& kOut, int32_t iLevel)
{
    // The level is narrowed to a signed byte before it is shown, so values from -128 to 127 come
    // out unchanged.
    NumberLine(kOut, 19, static_cast<int8_t>(iLevel));
}

void RvCoomon::AppendSummonCostLine(std::string& kOut, int32_t iCost)
{
    NumberLine(kOut, 20, iCost);
}

void RvCoomon::AppendHpMpLines(std::string& kOut, int32_t iHp, int32_t iMaxHp, int32_t iMp, int32_t iMaxMp)
{
    // The longest case, two 11-character numbers with slash, line end and terminator, takes 25
    // bytes, so 32 is enough for any pair of values.
    char acHp[32], acMp[32];
    std::snprintf(acHp, sizeof(acHp), "%4d/%4d\n", iHp, iMaxHp);
    // Unlike the HP text, this one has no line end; whatever follows must start with one. The
    // width of 4 keeps the slashes of both rows aligned: 95 of 1200 prints as "  95/1200".
    std::snprintf(acMp, sizeof(acMp), "%4d/%4d", iMp, iMaxMp);
    AppendLine(kOut, "  " + Msg(23) + Msg(1) + acHp);
    AppendLine(kOut, "  " + Msg(24) + Msg(1) + acMp);
}

void RvCoomon::AppendDevilRaceLine(std::string& kOut, int32_t iRace)
{
    std::string kRace;
    GetDevilRaceName(kRace, iRace);
    LabelLine(kOut, 17, kRace);
}

void RvCoomon::AppendStatusEffectNames(std::string& kOut, const std::map<uint32_t, RvStatusEffectEntry>& kEffects)
{
    std::string kLines;
    for (const auto& kPair : kEffects) {
        const RvStatusEffectEntry& kEntry = kPair.second;
        // Lists effects whose status kind is 0. Entries whose records have not been resolved are
        // passed over rather than looked up here.
        if (!kEntry.m_statusData || !kEntry.m_statusPresentation ||
            RvRecordValue<uint8_t>(*kEntry.m_statusData, RvStatusField::KIND) != 0)
            continue;
        if (!kLines.empty())
            kLines += "\n";
        kLines += "  ";
        kLines += kEntry.m_statusPresentation->TextAt(RvCStatusField::NAME);
    }
    // The leading line end closes the open MP row, and it is added only when there is at least one
    // name, so no empty row appears.
    if (!kLines.empty())
        kOut += "\n" + kLines;
}

bool RvCoomon::BuildItemDescription(std::string& kOut, int32_t iItemId, int32_t iPrice, bool bShowDurability)
{
    const RvGameInfoTask* pkInfo = FindTooltipGameInfo();
    const RvItemDataRecord* pkItem = pkInfo ? pkInfo->GetItemData(iItemId) : nullptr;
    const RvCItemDataRecord* pkClient = pkInfo ? pkInfo->GetCItemData(iItemId) : nullptr;
    if (!pkItem || !pkClient)
        return false;
    kOut = std::string(pkClient->TextAt(RvTextField::CITEM_NAME)) + "\n";
    const uint8_t ucCategory = ItemByte(*pkItem, RvItemField::CATEGORY);
    AppendCategoryLine(kOut, ucCategory, ItemByte(*pkItem, RvItemField::SUB_KIND));
    if (ucCategory == 0)
        AppendTypeLine(kOut, ItemByte(*pkItem, RvItemField::TYPE));
    // Same row rule as for owned stacks: the stack text or a bare line end must close the category
    // row when no type line did.
    if (!AppendItemStackLine(kOut, *pkItem, ucCategory == 0) && ucCategory != 0)
        kOut += "\n";
    AppendItemBonusLines(kOut, *pkItem);
    AppendItemFlagLine(kOut, ItemByte(*pkItem, RvItemField::FLAG));
    AppendItemPlusLine(kOut, *pkItem);
    // There is no owned stack here and so no current durability; the record's maximum stands alone
    // instead of a pair.
    if (IsDurable(*pkItem) && bShowDurability)
        NumberLine(kOut, 16, RvRecordValue<uint16_t>(*pkItem, RvItemField::MAX_DURABILITY));
    // A negative price means no price line, while 0 is a valid price and is shown.
    if (iPrice >= 0)
        UnitLine(kOut, 23019, iPrice);
    AppendDescription(kOut, *pkClient);
    // Enchant and modification texts come after the description, since the description step may
    // remove the last character of what stands before it.
    if (ucCategory == 3)
        AppendEnchantEffectLines(kOut, iItemId, false);
    AppendModificationLine(kOut, iItemId, false);
    return true;
}

bool RvCoomon::BuildOwnedItemDescription(std::string& kOut, const RvItemRecord& kItem, int32_t iAmount, int32_t iValue,
                                         bool bColoured)
{
    if (!OwnedHead(kOut, kItem, bColoured))
        return false;
    const RvItemDataRecord& kData = *kItem.m_itemData;
    // The amount wins over the value. Amount -1 with value 50 shows the value, provided the item
    // is durable; amount 0 with value 50 shows the amount.
    if (iAmount >= 0)
        UnitLine(kOut, 23020, iAmount);
    else if (iValue >= 0 && IsDurable(kData))
        UnitLine(kOut, 23021, iValue);
    AppendDescription(kOut, *kItem.m_clientItemData);
    if (ItemByte(kData, RvItemField::CATEGORY) == 3)
        AppendEnchantEffectLines(kOut, static_cast<int32_t>(kItem.m_itemId), false);
    AppendModificationLine(kOut, static_cast<int32_t>(kItem.m_itemId), false);
    return true;
}

// The short form: no price, description, enchant or modification lines, and no game info needed. A
// nonzero iFlag leaves out the durability pair. The text keeps its final line end, unlike that of
// BuildOwnedItemSummary.
bool RvCoomon::BuildItemInstanceTooltip(const RvItemRecord& kItem, std::string& kOut, int32_t iFlag)
{
    if (!kItem.m_itemData || !kItem.m_clientItemData)
        return false;
    kOut = OwnedItemName(kItem) + "\n";
    AppendOwnedBody(kOut, kItem);
    if (iFlag == 0 && IsDurable(*kItem.m_itemData))
        PairLine(kOut, 16, kItem.m_durability, kItem.m_valueA, false, 0);
    return true;
}

bool RvCoomon::BuildOwnedItemSummary(std::string& kOut, const RvItemRecord& kItem, bool bColoured)
{
    if (!OwnedHead(kOut, kItem, bColoured))
        return false;
    // Each line of the head ends with a line end, so the last character is one, and dropping it
    // lets the caller place the summary without an empty row.
    if (!kOut.empty())
        kOut.pop_back();
    return true;
}

bool RvCoomon::BuildTradeItemDescription(std::string& kOut, const RvItemRecord& kItem)
{
    if (!kItem.m_itemData || !kItem.m_clientItemData)
        return false;
    const RvItemDataRecord& kData = *kItem.m_itemData;
    // Read as a signed byte, so a stored 0xFF counts as -1 and gives the plain name.
    const int8_t cState = static_cast<int8_t>(kItem.m_state);
    const std::string kName = OwnedItemName(kItem);
    kOut.clear();
    if (cState < -1)
        AppendLine(kOut, kName + "(" + Msg(23022) + ")\n");
    else if (cState == -1)
        AppendLine(kOut, kName + "\n");
    else if (cState == 0)
        AppendLine(kOut, kName + "(" + Msg(23023) + ")\n");
    else if (cState == 1)
        AppendLine(kOut, kName + "(" + Msg(23024) + ")\n");
    else if (cState == 2)
        AppendLine(kOut, Msg(23025) + "(" + kName + ")\n");
    // State 2 shows just the name in brackets, the amount and a closing message; body and
    // description belong to the other states.
    if (cState != 2) {
        const uint8_t ucCategory = ItemByte(kData, RvItemField::CATEGORY);
        AppendCategoryLine(kOut, ucCategory, ItemByte(kData, RvItemField::SUB_KIND));
        // The type line is written for every category here, unlike in the other item texts. It
        // always closes the category row, so no stack line or extra line end is needed.
        AppendTypeLine(kOut, ItemByte(kData, RvItemField::TYPE));
        AppendItemBonusLines(kOut, kData);
        AppendOwnedItemFlagLines(kOut, kItem);
        AppendItemPlusLine(kOut, kData);
        if (IsDurable(kData))
            PairLine(kOut, 16, kItem.m_durability, kItem.m_valueA, false, 0);
    }
    if (cState == 0 || cState == 1)
        UnitLine(kOut, 23018, kItem.m_amount);
    if (cState == 2) {
        UnitLine(kOut, 23026, kItem.m_amount);
        // The choice depends on whether any time is left: exactly 0 already gives message 23028.
        kOut += Msg(kItem.m_time > 0.0f ? 23027 : 23028);
    } else {
        AppendDescription(kOut, *kItem.m_clientItemData);
    }
    return true;
}

bool RvCoomon::BuildSkillDescription(std::string& kOut, int32_t iSkillId)
{
    const RvGameInfoTask* pkInfo = FindTooltipGameInfo();
    const RvSkillDataRecord* pkSkill = pkInfo ? pkInfo->GetSkillData(iSkillId) : nullptr;
    const RvCSkillDataRecord* pkClient = pkInfo ? pkInfo->GetCSkillData(iSkillId) : nullptr;
    if (!pkSkill || !pkClient)
        return false;
    kOut = std::string(pkClient->TextAt(RvTextField::CSKILL_NAME)) + "\n";
    const uint8_t ucClass = RvRecordValue<uint8_t>(*pkSkill, RvSkillField::CLASS);
    // A class above 2 has no message. The labelled line still appears, with an empty value, so the
    // rows below keep their places.
    LabelLine(kOut, 10, ucClass <= 2 ? Msg(10360 + ucClass) : std::string());
    std::string kType;
    GetTypeName(kType, RvRecordValue<uint8_t>(*pkSkill, RvSkillField::TYPE));
    AppendLine(kOut, "  " + Msg(11) + Msg(1) + kType + "\n");
    const uint8_t ucAttribute = RvRecordValue<uint8_t>(*pkSkill, RvSkillField::ATTRIBUTE);
    LabelLine(kOut, 12, ucAttribute <= 11 ? Msg(10370 + ucAttribute) : std::string());
    if (pkSkill->m_kCosts.empty()) {
        LabelLine(kOut, 13, Msg(2));
    } else {
        const std::string kPrefix = "  " + Msg(13) + Msg(1);
        // Further costs are indented by the display width of the label, so they line up under the
        // first one: a 9-column prefix gives 9 blanks. The max keeps a negative width from turning
        // into a huge size_t.
        const std::string kIndent(static_cast<size_t>(std::max(0, Width(kPrefix))), ' ');
        bool bFirst = true;
        for (const RvCostTblItem& kCost : pkSkill->m_kCosts) {
            const uint8_t ucType = kCost.Get<uint8_t>(RvTextField::COST_TYPE);
            const std::string kValue = std::to_string(kCost.Get<uint16_t>(RvTextField::COST_VALUE)) +
                                       (kCost.Get<uint8_t>(RvTextField::COST_PERCENT) ? "%" : "");
            std::string kText;
            switch (ucType) {
            case 0:
                kText = Msg(23) + kValue;
                break;
            case 1:
                kText = Msg(24) + kValue;
                break;
            case 3:
                kText = Msg(25) + kValue;
                break;
            // For an item cost the value follows the item's name. If the client record is not
            // found, kText stays empty and the row holds just its prefix or indent.
            case 2:
                if (const RvCItemDataRecord* pkItem = pkInfo->GetCItemData(kCost.Get<int32_t>(RvTextField::COST_ITEM)))
                    kText = std::string(pkItem->TextAt(RvTextField::CITEM_NAME)) + kValue;
                break;
            // This cost has a fixed text; its value and percent fields are not shown.
            case 4:
                kText = Msg(26);
                break;
            default:
                break;
            }
            AppendLine(kOut, (bFirst ? kPrefix : kIndent) + kText + "\n", LONG_LINE_BYTES);
            bFirst = false;
        }
    }
    kOut += pkClient->TextAt(RvTextField::CSKILL_DESCRIPTION);
    return true;
}

bool RvCoomon::BuildStatusDescription(std::string& kOut, const RvStatusEffectEntry& kEntry)
{
    const RvGameInfoTask* pkInfo = FindTooltipGameInfo();
    if (!pkInfo)
        return false;
    const int32_t iId = static_cast<int32_t>(kEntry.m_effectId);
    // Records already attached to the entry are preferred, and the id lookup fills in for an entry
    // that has not been resolved yet.
    const RvStatusDataRecord* pkStatus = kEntry.m_statusData ? kEntry.m_statusData : pkInfo->GetStatusData(iId);
    const RvCStatusDataRecord* pkClient =
        kEntry.m_statusPresentation ? kEntry.m_statusPresentation : pkInfo->GetCStatusData(iId);
    if (!pkStatus || !pkClient)
        return false;
    const uint8_t ucKind = RvRecordValue<uint8_t>(*pkStatus, RvStatusField::KIND);
    const RvGameSystem* pkClock = RvGameSystem::Find();
    // Kind 1 reads the server clock further down without another test, so a missing clock must end
    // the call here, before kOut is changed.
    if (ucKind == 1 && !pkClock)
        return false;
    kOut = std::string(pkClient->TextAt(RvCStatusField::NAME));
    // The level is added just for ids 51 to 55 and 71 to 85, and from level 2 on; a level of 1 is
    // left unsaid.
    if (kEntry.m_level > 1 && ((iId >= 51 && iId <= 55) || (iId >= 71 && iId <= 85)))
        kOut += Msg(23029) + std::to_string(kEntry.m_level);
    kOut += "\n";
    LabelLine(kOut, 10, Msg(ucKind == 0 ? 10400 : 10401));
    std::string kType;
    GetTypeName(kType, RvRecordValue<uint8_t>(*pkStatus, RvStatusField::TYPE));
    LabelLine(kOut, 11, kType);
    kOut += pkClient->TextAt(RvCStatusField::DESCRIPTION);
    if (ucKind == 1) {
        const uint8_t ucTimeKind = RvRecordValue<uint8_t>(*pkStatus, RvStatusField::TIME_KIND);
        const bool bCalendar = ucTimeKind == 1 || ucTimeKind == 4;
        const int32_t iLeft = static_cast<int32_t>(kEntry.m_endTime - pkClock->GetServerTime());
        // The remaining time appears for calendar kinds, or when the duration is at least 60000,
        // and in both cases only while something is left.
        if ((bCalendar || kEntry.m_duration > 59999) && iLeft > 0) {
            if (bCalendar) {
                // For time kinds 1 and 4 m_duration holds the end itself as a calendar time, not a
                // length, so it can be converted directly.
                const std::time_t kEnd = static_cast<std::time_t>(kEntry.m_duration);
                std::tm kLocal{};
                if (localtime_r(&kEnd, &kLocal)) {
                    std::string kText = Msg(23037);
                    char acYear[16];
                    // tm_year counts from 1900, so subtracting 100 gives the years since 2000:
                    // 2009 is stored as 109 and prints as "09". tm_mon counts from 0 and needs the
                    // + 1 below.
                    std::snprintf(acYear, sizeof(acYear), "%02d", kLocal.tm_year - 100);
                    const std::string kYear = acYear;
                    ExpandMessageTags(kText, kYear.c_str(), std::to_string(kLocal.tm_mon + 1).c_str(),
                                      std::to_string(kLocal.tm_mday).c_str(), std::to_string(kLocal.tm_hour).c_str());
                    AppendLine(kOut, kText, LONG_LINE_BYTES);
                }
            } else {
                // Dividing by 60 and adding 1 keeps the number from reaching 0: a rest of 59 gives
                // 1, and 125 gives 3.
                kOut += FormatDataText(GetMessage(23036), {iLeft / 60 + 1}, LABEL_LINE_BYTES);
            }
        }
    }
    if (iId == 20 && ucKind != 1) {
        // The own appearance's slot values list the worn-out equipped slots.
        std::string kNames;
        const RvUnitInfo* pkUnits = RvUnitInfo::Find();
        const RvUnitAppearance* pkLook = pkUnits ? pkUnits->GetUnitAppearance(pkUnits->GetOwnPlayerId()) : nullptr;
        if (pkLook) {
            for (const auto& kSlot : pkLook->m_slotValues) {
                if (!kNames.empty())
                    kNames += " ";
                // Slots 0 to 14 map to messages 10410 to 10424; a slot outside that range adds an
                // empty name.
                kNames += kSlot.first >= 0 && kSlot.first <= 14 ? Msg(10410 + kSlot.first) : std::string();
            }
        }
        if (!kNames.empty())
            kOut += "\n(" + kNames + ")";
    }
    return true;
}

bool RvCoomon::BuildCarriedDevilDescription(std::string& kOut, int32_t iSlot, bool bEnabled)
{
    // With bEnabled false the player data is not even looked up, and the call fails like one for
    // an empty slot.
    const RvPlayerData* pkPlayer = bEnabled ? OwnPlayerData() : nullptr;
    if (!pkPlayer)
        return false;
    const auto kAt = pkPlayer->m_devils.find(iSlot);
    if (kAt == pkPlayer->m_devils.end() || !kAt->second)
        return false;
    return DevilDescription(kOut, *kAt->second);
}

bool RvCoomon::BuildUnitDevilDescription(std::string& kOut, RvUnitDataPtr spData)
{
    return spData && DevilDescription(kOut, *spData);
}

// Needs the own player's data besides the entry's two skill records, because the members are
// stored as ids and their names come from the devils the player has.
bool RvCoomon::BuildFusionSkillDescription(std::string& kOut, const RvFusionSkillEntry& kEntry)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    const RvPlayerInfo* pkPlayer =
        pkManager ? dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!kEntry.m_skillData || !kEntry.m_clientSkillData || !pkData)
        return false;
    kOut = std::string(kEntry.m_clientSkillData->TextAt(RvTextField::CSKILL_NAME)) + "\n";
    const uint8_t ucKind = kEntry.m_fusionRecord.m_specialFlag;
    LabelLine(kOut, 10, ucKind <= 2 ? Msg(10390 + ucKind) : std::string());
    std::string kType;
    GetTypeName(kType, RvRecordValue<uint8_t>(*kEntry.m_skillData, RvSkillField::TYPE));
    AppendLine(kOut, "  " + Msg(11) + Msg(1) + kType + "\n");
    const std::string kPrefix = "  " + Msg(13) + Msg(1);
    AppendLine(kOut, kPrefix + Msg(14) + std::to_string(kEntry.GetRequiredGaugeLevel()) + "\n");
    // The item count is a second requirement set under the gauge level by an indent of the label's
    // width; a count of 0 writes no row.
    if (kEntry.GetRequiredItemCount() != 0) {
        const std::string kIndent(static_cast<size_t>(std::max(0, Width(kPrefix))), ' ');
        AppendLine(kOut, kIndent + Msg(101) + std::to_string(kEntry.GetRequiredItemCount()) + "\n");
    }
    kOut += kEntry.m_clientSkillData->TextAt(RvTextField::CSKILL_DESCRIPTION);
    kOut += "\n" + Msg(21009);
    for (int64_t llMember : kEntry.m_members) {
        // Member ids are matched against m_objectId of the player's devils, so names follow the
        // entry's order, not the slot order. The search stops at the first match, and a member
        // that is not among them adds no row.
        for (const auto& kDevil : pkData->m_devils) {
            const RvUnitData* pkDevil = kDevil.second;
            if (pkDevil && pkDevil->m_partnerInfo && pkDevil->m_status && pkDevil->m_partnerInfo->m_objectId == llMember) {
                kOut += "\n  ";
                kOut += pkDevil->m_status->m_name;
                break;
            }
        }
    }
    return true;
}
