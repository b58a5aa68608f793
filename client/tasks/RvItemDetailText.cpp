/*
 * Builds what the item detail window shows: title, body text, description, icon, enchant and
 * modification slots. There are three entry points, for an item record, for a piece of displayed
 * equipment and for a listing. The first two gather their input in a DetailSource and share
 * FillCommon; the listing writes its own short text. Lines are marked up with colour tags and
 * padded with spaces into columns. Each entry point checks its input before it clears the view, so
 * a false result leaves kView and bSimple untouched.
 */
#include "client/tasks/RvItemDetailText.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemDetail.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvUnitData.h"

#include <cstring>
#include <string_view>

namespace {

constexpr const char* GREY = "<color=LightGray>";
constexpr const char* END = "</color>";
constexpr int32_t BAZAAR_ICON = 8005;

// Returns a std::string so that a colour tag, a plain character pointer, can be joined to it with
// +.
std::string T(int32_t iId)
{
    return GetMessage(iId);
}

int Width(const std::string& kText)
{
    return RvCoomon::GetUtf8Width(kText.c_str());
}

const RvGameInfoTask* DetailGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// Takes the text by value because it is shortened in place. The cut to N - 1 bytes leaves room for
// the terminator, and the memcpy relies on it: there is no other bound.
template <size_t N> void CopyField(char (&acOut)[N], std::string kText)
{
    RvCoomon::CutUtf8ToBytes(kText, N - 1);
    memcpy(acOut, kText.data(), kText.size());
    acOut[kText.size()] = '\0';
}

uint8_t Byte(const RvItemDataRecord& kData, size_t stOffset)
{
    return RvRecordValue<uint8_t>(kData, stOffset);
}

// What the detail text needs of an item beside its tables: its enchantments (record, or none) and, for a held
// item, its durability pair and count.
struct DetailSource
{
    // This record and pkClient must be set before the text functions run, as they use both without
    // a check.
    const RvItemDataRecord* pkData = nullptr;
    const RvCItemDataRecord* pkClient = nullptr;
    const RvEnchantDataRecord* apkEnchants[2] = {};
    // False leaves out the plus value, the current durability and the count, which the table
    // records cannot supply.
    bool bHeld = true;
    int32_t iDurability = 0;
    int32_t iDurabilityLimit = 0;
    int32_t iCount = 0;
    int32_t iItemId = 0;
};

// A record describes two halves with the same layout; iHalf picks the base offset and stField the
// text within that half.
std::string EnchantHalfText(const RvEnchantDataRecord& kEnchant, int iHalf, size_t stField)
{
    return std::string(kEnchant.TextAt(RvEnchantField::HALF[iHalf] + stField));
}

std::string DetailBody(const DetailSource& k)
{
    const RvItemDataRecord& kData = *k.pkData;
    const uint8_t ucKind = Byte(kData, RvItemField::CATEGORY);
    const uint8_t ucSubKind = Byte(kData, RvItemField::SUB_KIND);
    const std::string kSep = T(1);
    std::string kOut;
    std::string kCategory;
    RvCoomon::GetItemCategoryName(ucKind, ucSubKind, kCategory);
    kOut += RvItemDetailText::LabelledCell(T(10) + kSep, kCategory);
    if (ucKind == 0) {
        std::string kClass;
        RvCoomon::GetItemClassName(Byte(kData, RvItemField::TYPE), kClass);
        kOut += RvItemDetailText::LabelledCell(T(11) + kSep, kClass) + "\n";
    }
    const uint16_t usStack = RvRecordValue<uint16_t>(kData, RvItemField::MAX_STACK);
    // For kinds other than 0 the stack line sits beside the category cell and ends that row.
    // Without a stack line the bare line break further down ends it; kind 0 has already closed its
    // row after the class cell.
    const bool bStackLine = usStack > 1 && k.iItemId != 799 && k.iItemId != 800;
    if (bStackLine)
        kOut += GREY + T(32) + kSep + END + std::to_string(usStack) + "\n";
    if (ucKind != 0 && !bStackLine)
        kOut += "\n";

    // Lays the bonuses out two to a row. Skipped entries do not count, so the pairing stays
    // intact.
    int iCells = 0;
    for (const RvCorrectTblItem& kEffect : kData.m_kCorrect) {
        const uint8_t ucEffect = kEffect.Get<uint8_t>(RvItemField::BONUS_TYPE);
        if (ucEffect < 12 || ucEffect > 16)
            continue;
        std::string kName;
        RvCoomon::GetItemEffectName(ucEffect, kName);
        const int16_t sValue = kEffect.Get<int16_t>(RvItemField::BONUS_VALUE);
        std::string kValue = (sValue >= 0 ? "+" : "") + std::to_string(sValue);
        if (kEffect.Get<uint8_t>(RvItemField::BONUS_PERCENT))
            kValue += "%";
        // Sign, number, percent mark and separator are kept whole, and the name is what gets
        // shortened. If separator and value take 6 columns, the name may use 13.
        const int iRoom = 19 - Width(kSep + kValue);
        if (iRoom < 0)
            continue;
        if (Width(kName) > iRoom)
            RvCoomon::InsertUtf8(kName, iRoom, true, ' ');
        const int iName = Width(kName);
        kOut += GREY + kName + kSep + END + "<color=" + (sValue > 0 ? "LightGreen" : "Red") + ">" + kValue + END;
        ++iCells;
        if (iCells % 2 == 0) {
            kOut += "\n";
        } else {
            // Fills the first cell up to 20 columns so that the second one lines up. A name of 10
            // with 6 for separator and value gives 19 - 10 - 6 + 1 = 4 spaces; a name filling its
            // room gives 1.
            const int iPad = 19 - iName - (19 - iRoom) + 1;
            kOut += std::string(static_cast<size_t>(iPad > 0 ? iPad : 1), ' ');
        }
    }
    // An odd number of bonuses leaves the last row open.
    if (iCells % 2 == 1)
        kOut += "\n";

    // The status cell and the requirement share one row; bRow records whether either was written
    // and the row needs its line break. Status values above 1 show nothing.
    bool bRow = false;
    const uint8_t ucStatus = Byte(kData, RvItemField::FLAG);
    if (ucStatus <= 1) {
        std::string kCell = GREY + T(27) + kSep + END + T(ucStatus == 0 ? 28 : 29);
        RvCoomon::InsertUtf8(kCell, 43, true, ' ');
        kOut += kCell;
        bRow = true;
    }
    // One byte holds either kind of bound: below 100 it is a lower one, from 100 on an upper one
    // stored with 100 added. Enchants can only tighten what is there: a grade of 20 with an
    // enchant of 35 gives 35 as the lower bound, and 130 with an enchant of 125 gives 25 as the
    // upper.
    const uint8_t ucRequirement = Byte(kData, RvItemField::GRADE);
    int iFirst = ucRequirement < 100 ? ucRequirement : 0;
    int iSecond = ucRequirement < 100 ? 0 : ucRequirement - 100;
    for (int i = 0; i < 2; ++i) {
        if (!k.apkEnchants[i])
            continue;
        const uint8_t ucEnchant = k.apkEnchants[i]->Get<uint8_t>(RvEnchantField::HALF[i] + RvEnchantField::HALF_GRADE);
        if (ucEnchant == 0)
            continue;
        if (ucEnchant < 100 && ucEnchant > iFirst)
            iFirst = ucEnchant;
        else if (ucEnchant >= 100 && ucEnchant - 100 < iSecond)
            iSecond = ucEnchant - 100;
    }
    // A lower bound of 0 or 1 is no restriction and is not printed. Text 31 stands between the two
    // numbers, so it follows a lone lower bound and precedes a lone upper one.
    if (iFirst > 1 || iSecond > 0) {
        kOut += GREY + T(30) + kSep + END + (iFirst > 1 ? std::to_string(iFirst) : "") + T(31) +
                (iSecond > 0 ? std::to_string(iSecond) : "");
        bRow = true;
    }
    if (bRow)
        kOut += "\n";

    const int16_t sBonus = RvRecordValue<int16_t>(kData, RvItemField::PLUS);
    if (k.bHeld && ucKind == 0 && ucSubKind == 50 && sBonus > 0)
        kOut += GREY + T(15) + kSep + END + "+" + std::to_string(sBonus) + "\n";
    const int32_t iMaximum = RvRecordValue<uint16_t>(kData, RvItemField::MAX_DURABILITY);
    // Kind 0 with sub-kind 39 has no durability line and falls through to the count, like the
    // other kinds. IsSimple makes the same distinction, so the two conditions must change
    // together.
    if (ucKind == 0 && ucSubKind != 39) {
        if (k.bHeld)
            kOut += GREY + T(16) + kSep + END + RvItemDetailText::DurabilityNumber(k.iDurability, iMaximum) + "/" +
                    RvItemDetailText::DurabilityNumber(k.iDurabilityLimit, iMaximum) + " [" + std::to_string(iMaximum) +
                    "]\n";
        else
            kOut += GREY + T(16) + kSep + END + "[" + std::to_string(iMaximum) + "]\n";
    } else if (k.bHeld && usStack > 1) {
        kOut += GREY + T(33) + kSep + END + std::to_string(k.iCount) + "\n";
    }
    return kOut;
}

// A leading '@' on the second enchant's name is a placement mark and is not shown: it puts the
// name on a line above the item name. With names First, "@Second" and Item the lines read First,
// Second, Item; without the mark they read First, Item, Second.
std::string DetailTitle(const DetailSource& k)
{
    std::string kTitle;
    if (k.apkEnchants[0])
        kTitle += EnchantHalfText(*k.apkEnchants[0], 0, RvEnchantField::HALF_NAME) + "\n";
    std::string kSecond = k.apkEnchants[1] ? EnchantHalfText(*k.apkEnchants[1], 1, RvEnchantField::HALF_NAME) : "";
    const bool bPrefix = !kSecond.empty() && kSecond[0] == '@';
    if (k.apkEnchants[1] && bPrefix)
        kTitle += kSecond.substr(1) + "\n";
    kTitle += k.pkClient->TextAt(RvTextField::CITEM_NAME);
    if (k.apkEnchants[1] && !bPrefix)
        kTitle += "\n" + kSecond;
    return kTitle;
}

void FillEnchantSlots(const DetailSource& k, const RvGameInfoTask& kInfo, ItemDetailView& kView)
{
    const uint32_t uiFlags = RvRecordValue<uint32_t>(*k.pkData, RvItemField::FLAG_WORD);
    const uint32_t auiBits[2] = {RvItemField::FLAG_FIRST_ENCHANT_SLOT, RvItemField::FLAG_SECOND_ENCHANT_SLOT};
    for (int i = 0; i < 2; ++i) {
        ItemDetailView::Slot& kSlot = kView.enchantSlots[i];
        const RvEnchantDataRecord* pkEnchant = k.apkEnchants[i];
        if (!pkEnchant) {
            // An empty slot is flagged when the item's flag word has the bit for it; its name and
            // text stay blank from the earlier clearing. A slot that holds an enchant is flagged
            // whatever the bits say.
            kSlot.flag = (uiFlags & auiBits[i]) != 0 ? 1 : 0;
            continue;
        }
        kSlot.flag = 1;
        // The value at offset 8 of the enchant record serves as an item id, and that item's name
        // labels the slot; an id without a record leaves the name empty.
        const RvCItemDataRecord* pkMaterial = kInfo.GetCItemData(pkEnchant->Get<int32_t>(8));
        CopyField(kSlot.name, pkMaterial ? std::string(pkMaterial->TextAt(RvTextField::CITEM_NAME)) : std::string());
        CopyField(kSlot.text, EnchantHalfText(*pkEnchant, i, RvEnchantField::HALF_EFFECT));
    }
}

// Slots keep their position and are not packed. Ids {3, 0, 255, 0, 0} give a count of 2 with slots
// 0 and 2 in use. The loop indexes aucIds up to MODIFICATION_SLOTS, which therefore must not
// exceed 5.
void FillModificationSlots(const uint8_t (&aucIds)[5], const RvGameInfoTask& kInfo, ItemDetailView& kView)
{
    kView.modificationCount = 0;
    for (int i = 0; i < ItemDetailView::MODIFICATION_SLOTS; ++i) {
        const uint8_t ucId = aucIds[i];
        if (ucId == 0)
            continue;
        ++kView.modificationCount;
        ItemDetailView::Slot& kSlot = kView.modificationSlots[i];
        // 255 counts as a modification but has no effect record: it gets a fixed text, no name,
        // and its flag stays 0. An id the table does not know is counted too, with its slot left
        // blank.
        if (ucId == 255) {
            CopyField(kSlot.text, T(21001));
            continue;
        }
        if (const RvCModifiedEffectDataRecord* pkEffect = kInfo.GetCModifiedEffectData(ucId)) {
            kSlot.flag = 1;
            CopyField(kSlot.name, std::string(pkEffect->TextAt(RvModificationField::EFFECT_NAME)));
            CopyField(kSlot.text, std::string(pkEffect->TextAt(RvModificationField::EFFECT_TEXT)));
        }
    }
}

std::string DetailDescription(const DetailSource& k)
{
    std::string kText(k.pkClient->TextAt(RvTextField::CITEM_DESCRIPTION));
    // Set lines are added for category 3 alone, and ahead of the extra lines.
    if (Byte(*k.pkData, RvItemField::CATEGORY) == 3)
        RvCoomon::AppendItemSetLines(kText, k.iItemId, false);
    RvCoomon::AppendItemExtraLines(kText, k.iItemId, true);
    return kText;
}

bool IsSimple(const RvItemDataRecord& kData)
{
    return Byte(kData, RvItemField::CATEGORY) != 0 || Byte(kData, RvItemField::SUB_KIND) == 39;
}

// Expects a view already zeroed by the caller, since the slot code writes just the fields that
// apply.
void FillCommon(const DetailSource& k, const RvGameInfoTask& kInfo, ItemDetailView& kView)
{
    kView.iconImageId = k.pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
    CopyField(kView.title, DetailTitle(k));
    CopyField(kView.detailText, DetailBody(k));
    FillEnchantSlots(k, kInfo, kView);
    CopyField(kView.description, DetailDescription(k));
}

} // namespace

std::string RvItemDetailText::LabelledCell(const std::string& kLabel, const std::string& kValue)
{
    const int iLabel = Width(kLabel);
    std::string kCell;
    // Label and value may take 19 columns together. A label of 8 with a value of 15 has the value
    // fitted to 11; a label of 20 or more is itself fitted to 19 and the value is dropped.
    if (iLabel + Width(kValue) >= 20) {
        if (iLabel >= 20) {
            std::string kFitted = kLabel;
            RvCoomon::InsertUtf8(kFitted, 19, true, ' ');
            kCell = GREY + kFitted + END;
        } else {
            std::string kFitted = kValue;
            RvCoomon::InsertUtf8(kFitted, 19 - iLabel, true, ' ');
            kCell = GREY + kLabel + END + kFitted;
        }
    } else {
        kCell = GREY + kLabel + END + kValue;
    }
    // The width includes the tags: 17 characters for the opening and 8 for the closing one leave
    // 20 visible columns. A change of the grey tag's length has to be matched here and at the 43
    // in DetailBody.
    RvCoomon::InsertUtf8(kCell, 45, true, ' ');
    return kCell;
}

// Colours the number by how much is left. With a maximum of 20, 20 and above is plain, 10 to 19
// light yellow, 1 to 9 orange, and 0 or less red.
std::string RvItemDetailText::DurabilityNumber(int32_t iValue, int32_t iMaximum)
{
    const std::string kNumber = std::to_string(iValue);
    if (iValue >= iMaximum)
        return kNumber;
    // Doubling instead of halving keeps odd maxima exact: of 15, 8 is yellow and 7 orange. The
    // 64-bit type keeps the doubling from overflowing.
    if (2 * static_cast<int64_t>(iValue) >= iMaximum)
        return "<color=LightYellow>" + kNumber + END;
    if (iValue > 0)
        return "<color=Orange>" + kNumber + END;
    return "<color=Red>" + kNumber + END;
}

bool RvItemDetailText::FillItemDetail(const RvItemRecord* pkItem, ItemDetailView& kView, bool& bSimple)
{
    const RvGameInfoTask* pkInfo = DetailGameInfo();
    if (!pkItem || !pkItem->m_itemData || !pkItem->m_clientItemData || !pkInfo)
        return false;
    memset(&kView, 0, sizeof(kView));
    DetailSource k;
    k.pkData = pkItem->m_itemData;
    k.pkClient = pkItem->m_clientItemData;
    // The id decides: a record pointer is ignored while its id is 0 or negative.
    k.apkEnchants[0] = pkItem->m_enchantIds[0] > 0 ? pkItem->m_enchantData[0] : nullptr;
    k.apkEnchants[1] = pkItem->m_enchantIds[1] > 0 ? pkItem->m_enchantData[1] : nullptr;
    k.iDurability = pkItem->m_durability;
    // Keeps the low 8 bits as an unsigned number, so a stored -56 reads as 200.
    k.iDurabilityLimit = static_cast<uint8_t>(pkItem->m_valueA);
    k.iCount = pkItem->m_count;
    k.iItemId = static_cast<int32_t>(pkItem->m_itemId);
    FillCommon(k, *pkInfo, kView);
    kView.extraValueA = pkItem->m_valueB;
    kView.extraValueB = pkItem->m_valueC;
    FillModificationSlots(pkItem->m_modifiers, *pkInfo, kView);
    bSimple = IsSimple(*k.pkData);
    return true;
}

bool RvItemDetailText::FillEquipmentDetail(const RvEquipmentDisplay* pkEquipment, ItemDetailView& kView, bool& bSimple)
{
    const RvGameInfoTask* pkInfo = DetailGameInfo();
    if (!pkEquipment || !pkInfo)
        return false;
    DetailSource k;
    k.iItemId = pkEquipment->m_itemId;
    k.pkData = pkInfo->GetItemData(k.iItemId);
    k.pkClient = pkInfo->GetCItemData(k.iItemId);
    if (!k.pkData || !k.pkClient)
        return false;
    memset(&kView, 0, sizeof(kView));
    k.bHeld = false;
    // Until m_ready is set, enchants and modifications are withheld and the view shows what the
    // item tables alone provide.
    const bool bKnown = pkEquipment->m_ready != 0;
    const int16_t asEnchants[2] = {pkEquipment->m_detailA, pkEquipment->m_detailB};
    for (int i = 0; i < 2; ++i)
        k.apkEnchants[i] = bKnown && asEnchants[i] > 0 ? pkInfo->GetEnchantData(asEnchants[i]) : nullptr;
    FillCommon(k, *pkInfo, kView);
    if (bKnown) {
        uint8_t aucIds[5];
        // Copied because FillModificationSlots takes an array of exactly five bytes; m_bytes must
        // hold at least that many.
        memcpy(aucIds, pkEquipment->m_bytes, sizeof(aucIds));
        FillModificationSlots(aucIds, *pkInfo, kView);
    }
    bSimple = IsSimple(*k.pkData);
    return true;
}

// Works without the game info task, as it reads only the two records the item carries. Icon and
// labels are fixed; the item contributes its amount and, in brackets on the title's second line,
// its name.
bool RvItemDetailText::FillListingDetail(const RvItemRecord* pkItem, ItemDetailView& kView, bool& bSimple)
{
    if (!pkItem || !pkItem->m_itemData || !pkItem->m_clientItemData)
        return false;
    memset(&kView, 0, sizeof(kView));
    kView.iconImageId = BAZAAR_ICON;
    const std::string kSep = T(1);
    CopyField(kView.detailText, GREY + T(10) + kSep + END + T(10212) + "\n" + GREY + T(23026) + kSep + END +
                                    std::to_string(pkItem->m_amount) + T(100) + "\n");
    std::string kTitle =
        T(23025) + "\n(" + std::string(pkItem->m_clientItemData->TextAt(RvTextField::CITEM_NAME)) + ")";
    // A limit of its own for the label, applied before CopyField cuts to the size of the title
    // field.
    RvCoomon::CutUtf8ToBytes(kTitle, RvCoomon::LABEL_LINE_BYTES);
    CopyField(kView.title, kTitle);
    bSimple = true;
    return true;
}
