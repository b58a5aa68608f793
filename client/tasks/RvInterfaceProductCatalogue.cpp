// The crafting task's recipe catalogue: which recipes the production skill shows, grouped by recipe skill and
// ordered, whether the tank holds the materials and the bag the catalysts, the rate shown and the product's texts.

#include "client/tasks/RvInterfaceProductTask.h"

#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvCraftingRates.h"
#include "client/game/RvExpertClassFields.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t CATALOGUE_CHAT_SYSTEM = 1;
constexpr int CATALOGUE_BAG_PLACES = 50;

// The meaning of value depends on the table: an expert class in the first, a recipe skill in the
// second. The loops stop at skill 0, so new pairs must go before that last one.
struct ProductionPair
{
    int32_t skill;
    int32_t value;
};
// Production skill -> expert class, and production skill -> recipe skill; each ends with skill 0.
const ProductionPair g_akProductionExperts[] = {{5789, 40}, {5790, 46}, {0, 0}};
const ProductionPair g_akProductionRecipes[] = {{5789, 5576}, {5790, 5577}, {0, 0}};

const RvGameInfoTask* CatalogueGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

RvPlayerInfo* CataloguePlayerInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

const RvPlayerData* CataloguePlayerData()
{
    const RvPlayerInfo* pkPlayer = CataloguePlayerInfo();
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

// N comes from the target array, and one byte is kept for the terminator. The copy relies on the
// cut text being no longer than N - 1 bytes.
template <size_t N> void CopyText(char (&acOut)[N], const std::string& kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, N - 1);
    std::memcpy(acOut, kCut.data(), kCut.size());
    acOut[kCut.size()] = '\0';
}

template <class Record> std::string RecordText(const Record& kRecord, size_t stOffset, size_t stMax)
{
    return RvCoomon::CutUtf8(kRecord.TextAt(stOffset), stMax);
}

int32_t HeldInTank(const RvPlayerData& kPlayer, int32_t iItemId)
{
    const auto kAt = kPlayer.m_tank.find(iItemId);
    return kAt == kPlayer.m_tank.end() ? 0 : kAt->second.m_count;
}

// An item that is not in the tank at all fails even for a count of 0.
bool TankHas(const RvPlayerData& kPlayer, int32_t iItemId, int32_t iCount)
{
    const auto kAt = kPlayer.m_tank.find(iItemId);
    return kAt != kPlayer.m_tank.end() && kAt->second.m_count >= iCount;
}

// Material slots lie one after another, MATERIAL_SIZE bytes apart: the item id comes first and the
// 16-bit count 4 bytes after it.
int32_t MaterialItem(const RvSynthesisDataRecord& kRecipe, int i)
{
    return kRecipe.Get<int32_t>(RvProductField::MATERIALS + RvProductField::MATERIAL_SIZE * i);
}

int32_t MaterialCount(const RvSynthesisDataRecord& kRecipe, int i)
{
    return kRecipe.Get<uint16_t>(RvProductField::MATERIALS + RvProductField::MATERIAL_SIZE * i + 4);
}

bool AllMaterialsHeld(const RvSynthesisDataRecord& kRecipe, const RvPlayerData& kPlayer)
{
    for (int i = 0; i < RvProductField::MATERIAL_SLOTS; ++i) {
        const int32_t iItem = MaterialItem(kRecipe, i);
        // Item 0 is an empty slot and is skipped, not taken as the end, so slots after a gap still
        // count. A recipe without materials passes.
        if (iItem != 0 && !TankHas(kPlayer, iItem, MaterialCount(kRecipe, i)))
            return false;
    }
    return true;
}

// By group key, then by rank; the order among equal ranks is left to the sort.
void OrderRecipes(std::vector<ProductRecipeEntry>& kRecipes)
{
    // Key 5 rank 3 comes before key 7 rank 1, as the rank matters only within one key. The sort is
    // stable, so equal entries keep the order in which they were added.
    std::stable_sort(kRecipes.begin(), kRecipes.end(), [](const ProductRecipeEntry& a, const ProductRecipeEntry& b) {
        const int32_t iKeyA = a.recipe->Get<int32_t>(RvProductField::GROUP_KEY);
        const int32_t iKeyB = b.recipe->Get<int32_t>(RvProductField::GROUP_KEY);
        if (iKeyA != iKeyB)
            return iKeyA < iKeyB;
        return a.recipe->Get<uint8_t>(RvProductField::RANK) < b.recipe->Get<uint8_t>(RvProductField::RANK);
    });
}

bool IsLearned(const RvPlayerData& kPlayer, int32_t iSkillId)
{
    return kPlayer.m_skills.count(static_cast<uint32_t>(iSkillId)) != 0;
}

// The result points into the player's own map and is null for a class without a record there.
const RvExpertRecord* OwnExpert(const RvPlayerData& kPlayer, int32_t iExpertId)
{
    const auto kAt = kPlayer.m_experts.find(iExpertId);
    return kAt == kPlayer.m_experts.end() ? nullptr : &kAt->second;
}

} // namespace

std::string RvInterfaceProductTask::RankText(uint8_t ucRank) const
{
    // Adding 64 turns rank 1 into 'A', 2 into 'B' and 26 into 'Z'.
    const std::string kLetter(1, static_cast<char>(static_cast<uint8_t>(ucRank + 64)));
    return RvCoomon::FormatDataText(GetMessage(TEXT_RANK), {kLetter.c_str()}, ProductRecipeRow::TEXT_SIZE - 1);
}

// Builds one group from a recipe skill and files it under its sort key. A skill without a client
// record adds nothing and gives false; one without recipes still adds an empty group.
bool RvInterfaceProductTask::AddRecipeGroup(int32_t iRecipeSkill, const RvPlayerData& kPlayer)
{
    const RvGameInfoTask* pkInfo = CatalogueGameInfo();
    const RvCSkillDataRecord* pkSkillName = pkInfo ? pkInfo->GetCSkillData(iRecipeSkill) : nullptr;
    if (!pkSkillName)
        return false;
    ProductRecipeGroup kGroup;
    CopyText(kGroup.name, RecordText(*pkSkillName, RvTextField::CSKILL_NAME, sizeof(kGroup.name) - 1));
    if (const RvSynthesisDataTable::Group* pkList = pkInfo->GetSynthesisListBySkill(iRecipeSkill)) {
        for (const RvSynthesisDataRecord* pkRecipe : pkList->kEntries) {
            if (!pkRecipe)
                continue;
            ProductRecipeEntry kEntry;
            kEntry.recipe = pkRecipe;
            const int32_t iProduct = pkRecipe->Get<int32_t>(RvProductField::PRODUCT);
            // A recipe whose product has no client record is still added, with its row left at the
            // defaults, so the recipe list stays complete.
            if (const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iProduct)) {
                kEntry.row.iconId = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
                CopyText(kEntry.row.name, RecordText(*pkClient, RvTextField::CITEM_NAME, sizeof(kEntry.row.name) - 1));
                CopyText(kEntry.row.rankText, RankText(pkRecipe->Get<uint8_t>(RvProductField::RANK)));
                kEntry.row.canMake = AllMaterialsHeld(*pkRecipe, kPlayer) ? 1 : 0;
            }
            kGroup.recipes.push_back(kEntry);
        }
    }
    const int32_t iSortIndex = pkInfo->GetSkillSortIndex(iRecipeSkill);
    // A skill without a sort index (-1) is ordered by its own id. buildNumber keeps the order in
    // which groups were made, which can differ from the key order.
    kGroup.sortKey = iSortIndex == -1 ? iRecipeSkill : iSortIndex;
    kGroup.buildNumber = static_cast<int32_t>(groups.size());
    groups.emplace(kGroup.sortKey, kGroup);
    return true;
}

// Recipe skills come from two sources: the steps of the expert class tied to the production skill,
// and the recipe skill paired with it directly. Only learned ones make a group. The lists are
// cleared first, so a failure leaves them empty and not outdated.
bool RvInterfaceProductTask::BuildRecipeGroups()
{
    groups.clear();
    flatList.clear();
    const RvGameInfoTask* pkInfo = CatalogueGameInfo();
    const RvPlayerData* pkPlayer = CataloguePlayerData();
    if (!pkInfo || !pkPlayer || !pkInfo->GetSynthesisTable())
        return false;
    const RvPlayerData& kPlayer = *pkPlayer;

    for (const ProductionPair* pkPair = g_akProductionExperts; pkPair->skill != 0; ++pkPair) {
        if (pkPair->skill != skillId)
            continue;
        const int32_t iClass = pkPair->value;
        const RvExpertClassDataRecord* pkClass = pkInfo->GetExpertClassData(iClass);
        if (!pkClass)
            continue;
        int32_t iRank = 0;
        int32_t iSubLevel = 0;
        // For classes 38 to 58 the rank is worked out from the player's component classes; the
        // player needs the required level in all of them.
        if (iClass >= 38 && iClass <= 58) {
            if (RvExpertClassLayout::ChainFlag(*pkClass) == 0 || RvExpertClassLayout::ComponentCount(*pkClass) == 0)
                continue;
            bool bQualifies = true;
            int32_t iPoints = 0;
            for (int c = 0; c < RvExpertClassLayout::ComponentCount(*pkClass); ++c) {
                const RvExpertRecord* pkOwn = OwnExpert(kPlayer, RvExpertClassLayout::ComponentClass(*pkClass, c));
                const int32_t iOwnPoints = pkOwn ? pkOwn->m_points : 0;
                // Rank and sub-rank make one level for the comparison: rank 3 with sub-rank 4 is
                // 34. A class without a record counts as level 0 with 0 points.
                const int32_t iOwnLevel = pkOwn ? pkOwn->m_rank * 10 + pkOwn->m_subRank : 0;
                if (RvExpertClassLayout::ComponentLevel(*pkClass, c) > iOwnLevel)
                    bQualifies = false;
                // The fraction is cut off for each component before adding, not once at the end:
                // 25555 points at weight 0.5 add 12777.
                iPoints += static_cast<int32_t>(
                    std::trunc(static_cast<double>(iOwnPoints) * RvExpertClassLayout::ComponentWeight(*pkClass, c)));
            }
            if (!bQualifies)
                continue;
            // 100000 points make a rank and 10000 a sub-level, so 234567 points give rank 2,
            // sub-level 3.
            iRank = iPoints / 100000;
            iSubLevel = (iPoints / 10000) % 10;
        } else if (const RvExpertRecord* pkOwn = OwnExpert(kPlayer, iClass)) {
            iRank = pkOwn->m_rank;
            iSubLevel = pkOwn->m_subRank;
        }
        if (iRank < 0)
            continue;
        for (int32_t r = 0; r <= iRank; ++r) {
            // Ranks below the current one count with all ten steps, the current one only up to its
            // sub-level. Rank 2, sub-level 3 covers steps 0 to 9 of ranks 0 and 1, then 0 to 3 of
            // rank 2.
            const int32_t iLast = r < iRank ? 9 : iSubLevel;
            for (int32_t s = 0; s <= iLast; ++s)
                for (int k = 0; k < RvExpertClassLayout::STEP_SKILLS; ++k) {
                    const int32_t iSkill = RvExpertClassLayout::StepSkill(*pkClass, r, s, k);
                    // Skill 0 is an unused place in the step, and the production skill itself is
                    // not a recipe skill.
                    if (iSkill != 0 && iSkill != skillId && IsLearned(kPlayer, iSkill))
                        AddRecipeGroup(iSkill, kPlayer);
                }
        }
    }
    // This source does not depend on the expert class: production skill 5789 adds the recipes of
    // 5576 as soon as 5576 is learned.
    for (const ProductionPair* pkPair = g_akProductionRecipes; pkPair->skill != 0; ++pkPair)
        if (pkPair->skill == skillId && pkPair->value != skillId && IsLearned(kPlayer, pkPair->value))
            AddRecipeGroup(pkPair->value, kPlayer);

    // Only this case tells the player something; missing data or tables return false above without
    // a message.
    if (groups.empty()) {
        RvCoomon::PostChatText(GetMessage(TEXT_NO_RECIPES), CATALOGUE_CHAT_SYSTEM);
        return false;
    }
    for (auto& kAt : groups) {
        OrderRecipes(kAt.second.recipes);
        // The flat list receives copies, so a later change to an entry in a group does not reach
        // its twin here.
        flatList.insert(flatList.end(), kAt.second.recipes.begin(), kAt.second.recipes.end());
    }
    // Sorted again as a whole, because joining sorted groups does not give one order by key and
    // rank.
    OrderRecipes(flatList);
    return true;
}

bool RvInterfaceProductTask::BuildCatalystLists()
{
    catalystLists[0].clear();
    catalystLists[1].clear();
    const RvGameInfoTask* pkInfo = CatalogueGameInfo();
    RvPlayerInfo* pkPlayer = CataloguePlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvCSynthesisCatalystDataTable* pkTable = pkInfo ? pkInfo->GetCSynthesisCatalystTable() : nullptr;
    if (!pkInfo || !pkStatus || !pkPlayer->GetPlayerData())
        return false;
    // Having no catalyst table is not an error: both lists stay empty and the result is true.
    if (!pkTable)
        return true;
    for (int32_t i = 0; i < pkTable->GetCount(); ++i) {
        const RvCSynthesisCatalystDataRecord* pkRecord = pkTable->GetRecord(i);
        if (!pkRecord)
            continue;
        const int32_t iItem = pkRecord->Get<int32_t>(RvProductField::CATALYST_ITEM);
        const uint8_t ucKind = pkRecord->Get<uint8_t>(RvProductField::CATALYST_KIND);
        const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iItem);
        // The kind is the index into catalystLists, so anything above 1 must be dropped here.
        if (!pkClient || ucKind > 1)
            continue;
        ProductCatalystEntry kEntry;
        kEntry.itemId = iItem;
        bool bFirst = true;
        // Stacks of the item are added up over places 0 to 49, and the object id is that of the
        // first stack found. With 3 in place 4 and 5 in place 9, heldCount is 8 and objectId comes
        // from place 4.
        for (int iPlace = 0; iPlace < CATALOGUE_BAG_PLACES; ++iPlace) {
            const auto kAt = pkStatus->m_items.find(iPlace);
            if (kAt == pkStatus->m_items.end() || static_cast<int32_t>(kAt->second.m_itemId) != iItem ||
                kAt->second.m_count == 0)
                continue;
            kEntry.choice.heldCount += kAt->second.m_count;
            if (bFirst)
                kEntry.objectId = kAt->second.m_objectId;
            bFirst = false;
        }
        // Catalysts the player does not hold stay in the list with inStock 0; CheckCatalystStock
        // refuses them when one is selected.
        kEntry.inStock = kEntry.choice.heldCount >= 1 ? 1 : 0;
        kEntry.choice.iconId = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
        CopyText(kEntry.choice.name, RecordText(*pkClient, RvTextField::CITEM_NAME, sizeof(kEntry.choice.name) - 1));
        std::string kDescription;
        RvCoomon::BuildItemDescription(kDescription, iItem, -1, true);
        CopyText(kEntry.choice.description, kDescription);
        catalystLists[ucKind].push_back(kEntry);
    }
    return true;
}

// Selection 0 is the flat list over all groups, and n is the nth group in key order. With 3
// groups, 3 is the last one and 4 gives null.
const std::vector<ProductRecipeEntry>* RvInterfaceProductTask::SelectedList() const
{
    if (selectedGroup == 0)
        return &flatList;
    if (selectedGroup < 0 || selectedGroup > static_cast<int32_t>(groups.size()))
        return nullptr;
    auto kAt = groups.begin();
    std::advance(kAt, selectedGroup - 1);
    return &kAt->second.recipes;
}

// Shares the const version's choice of list. Casting const away is valid because this object is
// not const here.
std::vector<ProductRecipeEntry>* RvInterfaceProductTask::SelectedList()
{
    return const_cast<std::vector<ProductRecipeEntry>*>(
        static_cast<const RvInterfaceProductTask*>(this)->SelectedList());
}

namespace {

const ProductRecipeEntry* SelectedEntry(const std::vector<ProductRecipeEntry>* pkList, int32_t iIndex)
{
    if (!pkList || iIndex < 0 || iIndex >= static_cast<int32_t>(pkList->size()))
        return nullptr;
    return &(*pkList)[static_cast<size_t>(iIndex)];
}

} // namespace

// With no recipe selected there is nothing to lack, so the answer is true. Otherwise the tank is
// read anew, and canMake, which dates from the last build, is not used.
bool RvInterfaceProductTask::CheckMaterials() const
{
    const ProductRecipeEntry* pkEntry = SelectedEntry(SelectedList(), selectedRecipe);
    if (!pkEntry || !pkEntry->recipe)
        return true;
    const RvPlayerData* pkPlayer = CataloguePlayerData();
    if (!CatalogueGameInfo() || !pkPlayer)
        return false;
    return AllMaterialsHeld(*pkEntry->recipe, *pkPlayer);
}

bool RvInterfaceProductTask::CheckCatalystStock() const
{
    for (int i = 0; i < 2; ++i) {
        const int32_t iSelected = selectedCatalysts[i];
        // Selection i is an index into list i. A selection outside its list counts as no catalyst
        // and passes, and inStock is as old as the last BuildCatalystLists.
        if (iSelected >= 0 && iSelected < static_cast<int32_t>(catalystLists[i].size()) &&
            catalystLists[i][static_cast<size_t>(iSelected)].inStock == 0)
            return false;
    }
    return true;
}

int32_t RvInterfaceProductTask::GetSelectedRecipeId() const
{
    const ProductRecipeEntry* pkEntry = SelectedEntry(SelectedList(), selectedRecipe);
    // The recipe id is the first field of the record; 0 stands for no selected recipe.
    return pkEntry && pkEntry->recipe ? pkEntry->recipe->Get<int32_t>(0) : 0;
}

void RvInterfaceProductTask::ShowSuccessRate()
{
    std::vector<ProductRecipeEntry>* pkList = SelectedList();
    if (!pkList || selectedRecipe < 0 || selectedRecipe >= static_cast<int32_t>(pkList->size()))
        return;
    // A reference, so the rate stays with the entry in the list and not in a copy.
    ProductRecipeEntry& kEntry = (*pkList)[static_cast<size_t>(selectedRecipe)];
    const int32_t iSlot0 = selectedCatalysts[0];
    // Only the catalyst chosen from the first list goes into the rate; -1 means none.
    const int32_t iCatalyst = iSlot0 >= 0 && iSlot0 < static_cast<int32_t>(catalystLists[0].size())
                                  ? catalystLists[0][static_cast<size_t>(iSlot0)].itemId
                                  : -1;
    int16_t sRate = 0;
    // If no rate can be worked out, the entry keeps the one it had, and that is shown.
    if (GetSynthesisRate(GetSelectedRecipeId(), iCatalyst, sRate))
        kEntry.successRate = static_cast<uint16_t>(sRate);
    if (RvUI_Window_Product* pkWindow = ProductWindow())
        pkWindow->ShowRate(static_cast<float>(kEntry.successRate * 0.01));
}

// An item without a client record gives a row with its counts but the name left at its default.
ProductMaterialRow RvInterfaceProductTask::MaterialRow(int32_t iItemId, int32_t iRequired,
                                                       const RvPlayerData& kPlayer) const
{
    ProductMaterialRow kRow;
    if (const RvGameInfoTask* pkInfo = CatalogueGameInfo())
        if (const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iItemId))
            CopyText(kRow.name, RecordText(*pkClient, RvTextField::CITEM_NAME, sizeof(kRow.name) - 1));
    kRow.requiredCount = iRequired;
    kRow.heldCount = HeldInTank(kPlayer, iItemId);
    return kRow;
}

bool RvInterfaceProductTask::BuildMaterialRows(ProductMaterialPanelView& kView) const
{
    // Reset first, so that a false result never leaves rows of the recipe selected before.
    kView = ProductMaterialPanelView();
    const RvGameInfoTask* pkInfo = CatalogueGameInfo();
    const RvPlayerData* pkPlayer = CataloguePlayerData();
    const ProductRecipeEntry* pkEntry = SelectedEntry(SelectedList(), selectedRecipe);
    if (!pkInfo || !pkPlayer || !pkEntry || !pkEntry->recipe)
        return false;
    const RvSynthesisDataRecord& kRecipe = *pkEntry->recipe;
    // Copies the full size of the view's buffer, so the row's rankText must be at least as large.
    std::memcpy(kView.rankText, pkEntry->row.rankText, sizeof(kView.rankText));
    kView.firstNumber = kRecipe.Get<uint8_t>(RvProductField::FIRST_NUMBER);
    kView.secondNumber = kRecipe.Get<uint8_t>(RvProductField::SECOND_NUMBER);
    for (int i = 0; i < RvProductField::MATERIAL_SLOTS; ++i) {
        const int32_t iItem = MaterialItem(kRecipe, i);
        // Materials missing from either item table get no row.
        if (iItem != 0 && pkInfo->GetItemData(iItem) && pkInfo->GetCItemData(iItem))
            kView.rows.push_back(MaterialRow(iItem, MaterialCount(kRecipe, i), *pkPlayer));
    }
    return true;
}

namespace {

std::string CatalogueText(int32_t iId)
{
    return GetMessage(iId);
}

std::string GreyLabel(int32_t iLabel)
{
    return "<color=LightGray>" + CatalogueText(iLabel) + ":</color>";
}

// Writes the effects of the listed kinds as cells, two to a line; effects of other kinds are
// skipped and do not take a cell.
void AppendEffectCells(std::string& kOut, const RvItemDataRecord& kItem)
{
    static const struct
    {
        uint8_t kind;
        int32_t text;
    } s_akShown[] = {{12, 10330}, {13, 10331}, {14, 10332}, {15, 10333}, {16, 10336}, {19, 10334}, {20, 10335}};
    int iCells = 0;
    for (const RvCorrectTblItem& kEffect : kItem.m_kCorrect) {
        const uint8_t ucKind = kEffect.Get<uint8_t>(RvItemField::BONUS_TYPE);
        int32_t iText = 0;
        for (const auto& k : s_akShown)
            if (k.kind == ucKind)
                iText = k.text;
        if (iText == 0)
            continue;
        const int16_t sValue = kEffect.Get<int16_t>(RvItemField::BONUS_VALUE);
        // Zero is coloured like a negative value.
        const char* pcColor = sValue > 0 ? "LightGreen" : "Red";
        char acValue[64];
        // Both formats fill ten characters, nine and the percent sign or ten digits wide, so the
        // second column lines up either way.
        if (kEffect.Get<uint8_t>(RvItemField::BONUS_PERCENT))
            std::snprintf(acValue, sizeof(acValue), "<color=%s>%+-9d%%</color>", pcColor, sValue);
        else
            std::snprintf(acValue, sizeof(acValue), "<color=%s>%+-10d</color>", pcColor, sValue);
        kOut += GreyLabel(iText) + acValue;
        if (++iCells % 2 == 0)
            kOut += "\n";
    }
    // Ends a line left half full: three effects give a line of two and a line of one, while an
    // even number has already been ended in the loop.
    if (iCells % 2 == 1)
        kOut += "\n";
}

std::string ProductDetailText(const RvItemDataRecord& kItem)
{
    const uint8_t ucKind = RvRecordValue<uint8_t>(kItem, RvItemField::CATEGORY);
    const uint8_t ucSubKind = RvRecordValue<uint8_t>(kItem, RvItemField::SUB_KIND);
    std::string kOut;
    std::string kCategory;
    RvCoomon::GetItemCategoryName(ucKind, ucSubKind, kCategory);
    RvCoomon::InsertUtf8(kCategory, 12, true, ' ');
    kOut += GreyLabel(10) + kCategory + "\n";
    if (ucKind == 0) {
        std::string kClass;
        RvCoomon::GetItemClassName(RvRecordValue<uint8_t>(kItem, RvItemField::TYPE), kClass);
        kOut += GreyLabel(11) + kClass + "\n";
    }
    const uint16_t usStack = RvRecordValue<uint16_t>(kItem, RvItemField::MAX_STACK);
    const int32_t iId = RvRecordValue<int32_t>(kItem, 0);
    // Items that do not stack, and ids 799 and 800, get no stack line. Kinds other than 0 have an
    // empty line in its place; kind 0 has already used one for its class.
    if (usStack > 1 && iId != 799 && iId != 800)
        kOut += GreyLabel(32) + std::to_string(usStack) + "\n";
    else if (ucKind != 0)
        kOut += "\n";
    AppendEffectCells(kOut, kItem);

    bool bRow = false;
    const uint8_t ucStatus = RvRecordValue<uint8_t>(kItem, RvItemField::FLAG);
    // Other values of this field print nothing at all.
    if (ucStatus == 0 || ucStatus == 1) {
        kOut += GreyLabel(27) + CatalogueText(ucStatus == 0 ? 28 : 29) +
                "\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80";
        bRow = true;
    }
    // One byte holds either of two bounds, split at 100: 45 prints 45 before the sign, and 130
    // prints 30 after it. The values 0, 1 and 100 print no bound.
    const uint8_t ucRequirement = RvRecordValue<uint8_t>(kItem, RvItemField::GRADE);
    const int32_t iFirst = ucRequirement < 100 ? ucRequirement : 0;
    const int32_t iSecond = ucRequirement < 100 ? 0 : ucRequirement - 100;
    if (iFirst > 1 || iSecond > 0) {
        kOut += GreyLabel(30) + (iFirst > 1 ? std::to_string(iFirst) : "") + "\xEF\xBD\x9E" +
                (iSecond > 0 ? std::to_string(iSecond) : "");
        bRow = true;
    }
    // The two parts above share one line, so it is ended once, and only if either was written.
    if (bRow)
        kOut += "\n";
    // Durability and the two enchant slot lines belong to kind 0 only, with sub-kind 39 left out.
    if (ucKind == 0 && ucSubKind != 39) {
        kOut += "<color=LightGray>" + CatalogueText(16) + ":</color>[" +
                std::to_string(RvRecordValue<uint16_t>(kItem, RvItemField::MAX_DURABILITY)) + "]\n\n";
        const uint32_t uiFlags = RvRecordValue<uint32_t>(kItem, RvItemField::FLAG_WORD);
        kOut += GreyLabel(10431) + CatalogueText(uiFlags & RvItemField::FLAG_FIRST_ENCHANT_SLOT ? 33014 : 33015) + "\n";
        kOut +=
            GreyLabel(10432) + CatalogueText(uiFlags & RvItemField::FLAG_SECOND_ENCHANT_SLOT ? 33014 : 33015) + "\n";
    }
    return kOut;
}

} // namespace

bool RvInterfaceProductTask::BuildProductDetail(ProductDetailView& kView) const
{
    kView = ProductDetailView();
    const RvGameInfoTask* pkInfo = CatalogueGameInfo();
    const ProductRecipeEntry* pkEntry = SelectedEntry(SelectedList(), selectedRecipe);
    if (!pkInfo || !CataloguePlayerData() || !pkEntry || !pkEntry->recipe)
        return false;
    const int32_t iProduct = pkEntry->recipe->Get<int32_t>(RvProductField::PRODUCT);
    const RvItemDataRecord* pkItem = pkInfo->GetItemData(iProduct);
    const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iProduct);
    // The detail needs both records, the item's values and its client texts; with one missing, the
    // view stays empty.
    if (!pkItem || !pkClient)
        return false;
    CopyText(kView.name, RecordText(*pkClient, RvTextField::CITEM_NAME, sizeof(kView.name) - 1));
    kView.iconId = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
    CopyText(kView.detailText, ProductDetailText(*pkItem));
    std::string kDescription = RecordText(*pkClient, RvTextField::CITEM_DESCRIPTION, sizeof(kView.description) - 1);
    // Set lines are added for category 3 only, and before the extra lines, which follow for any
    // product.
    if (RvRecordValue<uint8_t>(*pkItem, RvItemField::CATEGORY) == 3)
        RvCoomon::AppendItemSetLines(kDescription, iProduct, true);
    RvCoomon::AppendItemExtraLines(kDescription, iProduct, true);
    // The added lines can make the text longer than the buffer again, so it is cut once more here,
    // and the end of those lines is lost first.
    CopyText(kView.description, kDescription);
    return true;
}
