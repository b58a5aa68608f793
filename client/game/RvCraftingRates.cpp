/*
 * Looks up how likely an item operation is to succeed, for three independent families. Disassembly
 * and modification take a base chance from a data record and scale it by a percentage that the
 * tool's place in a fixed list selects; synthesis reads its chance straight from the recipe, by
 * the catalyst's place in a list. The tables are reached through file-level pointers that the bind
 * functions set, so a family must be bound before its lookups can succeed. The tables are not
 * owned here and must outlive the binding.
 */
#include "client/game/RvCraftingRates.h"

#include <cmath>

namespace {

// The float literal is widened to a double slightly below 0.01, so exact halves in ScaledChance
// round down: 50 percent of 1 gives about 0.49999999 + 0.5, which truncates to 0.
constexpr double K_RATE_HUNDREDTH = 0.01f;

// Order matters: the index picks the uint16 percentage in the trigger record, so 42024 at index 4
// reads offset 4 + 2 * 4 = 12. Moving an id changes its chances.
const int32_t g_aiDisassemblyTools[] = {42001, 42002, 42003, 42004, 42024};
const int32_t g_aiModificationTools[] = {42005, 42006, 42007, 42008, 42022};
// Positions 1-7; position 0 is no catalyst.
const int32_t g_aiSynthesisCatalysts[] = {42009, 42011, 42012, 42021, 42010, 42023, 0};
const int32_t g_aiSureModifications[] = {73, 137, 110};

struct DisassemblyTables
{
    const RvItemDataTable* pkItems = nullptr;
    const RvDisassemblyDataTable* pkDisassembly = nullptr;
    const RvDisassemblyTriggerDataTable* pkTriggers = nullptr;
} g_kDisassembly;

struct ModificationTables
{
    const RvItemDataTable* pkItems = nullptr;
    const RvModificationDataTable* pkModifications = nullptr;
    const RvModificationTriggerDataTable* pkTriggers = nullptr;
    const RvModifiedEffectDataTable* pkEffects = nullptr;
    const RvModificationCatalystDataTable* pkCatalysts = nullptr;
} g_kModification;

const RvSynthesisDataTable* g_pkSynthesis = nullptr;

template <size_t N> int PositionIn(const int32_t (&aiList)[N], int32_t iId)
{
    for (size_t i = 0; i < N; ++i)
        if (aiList[i] == iId)
            return static_cast<int>(i);
    return -1;
}

// Null tables, unknown ids and a wrong kind byte all end as -1, so callers need one test. The kind
// is checked before the list, so a listed id whose record has another kind is refused.
template <size_t N>
int ToolIndex(const RvItemDataTable* pkItems, int32_t iToolId, uint8_t ucKind, const int32_t (&aiTools)[N])
{
    const RvItemDataRecord* pkTool = pkItems ? pkItems->Find(iToolId) : nullptr;
    if (!pkTool || RvRecordValue<uint8_t>(*pkTool, RvCraftingField::ITEM_KIND) != ucKind)
        return -1;
    return PositionIn(aiTools, iToolId);
}

// trunc(percentage x 0.01 x base + 0.5), at most the limit.
int16_t ScaledChance(uint16_t usPercentage, int16_t sBase, int32_t iLimit)
{
    const double dChance = std::trunc(usPercentage * K_RATE_HUNDREDTH * sBase + 0.5);
    // The limit and the lower bound keep the value inside int16_t before the cast, since
    // converting an out-of-range double is undefined. With limit 10000, 150 percent of 8000 is
    // 12000 and comes back as 10000.
    return static_cast<int16_t>(dChance > iLimit ? iLimit : dChance < -32768.0 ? -32768 : dChance);
}

const RvModifiedEffectDataRecord* FindEffect(int32_t iEffect)
{
    return g_kModification.pkEffects ? g_kModification.pkEffects->Find(iEffect) : nullptr;
}

} // namespace

bool BindDisassemblyTables(const RvItemDataTable* pkItems, const RvDisassemblyDataTable* pkDisassembly,
                           const RvDisassemblyTriggerDataTable* pkTriggers)
{
    g_kDisassembly = DisassemblyTables{pkItems, pkDisassembly, pkTriggers};
    return true;
}

int GetDisassemblyToolIndex(int32_t iToolId)
{
    return ToolIndex(g_kDisassembly.pkItems, iToolId, 65, g_aiDisassemblyTools);
}

const RvDisassemblyDataRecord* FindDisassemblyRecord(int32_t iItemId)
{
    const RvItemDataRecord* pkItem = g_kDisassembly.pkItems ? g_kDisassembly.pkItems->Find(iItemId) : nullptr;
    if (!pkItem || !g_kDisassembly.pkDisassembly)
        return nullptr;
    return g_kDisassembly.pkDisassembly->FindDisassembly(iItemId,
                                                         RvRecordValue<uint8_t>(*pkItem, RvCraftingField::ITEM_KIND));
}

bool GetDisassemblyChances(int32_t iToolId, int32_t iItemId, int16_t asChances[RV_DISASSEMBLY_OUTPUTS])
{
    const int iPosition = GetDisassemblyToolIndex(iToolId);
    if (iPosition < 0 || !asChances)
        return false;
    const RvDisassemblyDataRecord* pkRecord = FindDisassemblyRecord(iItemId);
    if (!pkRecord)
        return false;
    for (int i = 0; i < RV_DISASSEMBLY_OUTPUTS; ++i) {
        // Entry 2 starts at 12 + 2 * 8 = 28, with its count at 32 and its base chance at 34.
        const size_t stEntry = RvCraftingField::DISASSEMBLY_OUTPUTS + i * RvCraftingField::DISASSEMBLY_OUTPUT_SIZE;
        const uint32_t uiOutput = pkRecord->Get<uint32_t>(stEntry);
        if (uiOutput == 0 || pkRecord->Get<uint16_t>(stEntry + 4) == 0)
            continue;
        const RvDisassemblyTriggerDataRecord* pkTrigger =
            g_kDisassembly.pkTriggers ? g_kDisassembly.pkTriggers->Find(static_cast<int32_t>(uiOutput)) : nullptr;
        if (!pkTrigger)
            return false;
        asChances[i] = ScaledChance(pkTrigger->Get<uint16_t>(RvCraftingField::TRIGGER_PERCENTAGES + 2 * iPosition),
                                    pkRecord->Get<int16_t>(stEntry + 6), 10000);
    }
    return true;
}

bool BindModificationTables(const RvItemDataTable* pkItems, const RvModificationDataTable* pkModifications,
                            const RvModificationTriggerDataTable* pkTriggers,
                            const RvModifiedEffectDataTable* pkEffects,
                            const RvModificationCatalystDataTable* pkCatalysts)
{
    g_kModification = ModificationTables{pkItems, pkModifications, pkTriggers, pkEffects, pkCatalysts};
    return true;
}

int GetModificationToolIndex(int32_t iToolId)
{
    return ToolIndex(g_kModification.pkItems, iToolId, 66, g_aiModificationTools);
}

const RvModificationDataRecord* FindApplicableModification(int32_t iItemId, int32_t iModificationId)
{
    const RvItemDataRecord* pkItem = g_kModification.pkItems ? g_kModification.pkItems->Find(iItemId) : nullptr;
    if (!pkItem || RvRecordValue<uint8_t>(*pkItem, RvCraftingField::ITEM_FLAG) != 0)
        return nullptr;
    const RvModificationDataRecord* pkModification =
        g_kModification.pkModifications ? g_kModification.pkModifications->Find(iModificationId) : nullptr;
    if (!pkModification)
        return nullptr;
    const RvModifiedEffectDataRecord* pkEffect =
        FindEffect(pkModification->Get<uint8_t>(RvCraftingField::MODIFICATION_EFFECT));
    if (!pkEffect)
        return nullptr;
    const uint8_t ucClass = RvRecordValue<uint8_t>(*pkItem, RvCraftingField::ITEM_MODIFICATION_CLASS);
    bool bApplies = false;
    // The effect's class says which item classes it accepts: 1 takes any, 2 takes 0, 3 takes 1, 4
    // takes 0 or 1, 5 takes 2. An item of class 2 thus passes for 1 and 5 only, and an unlisted
    // effect class applies to nothing.
    switch (pkEffect->Get<int8_t>(RvCraftingField::EFFECT_CLASS)) {
    case 1:
        bApplies = true;
        break;
    case 2:
        bApplies = ucClass == 0;
        break;
    case 3:
        bApplies = ucClass == 1;
        break;
    case 4:
        bApplies = ucClass == 0 || ucClass == 1;
        break;
    case 5:
        bApplies = ucClass == 2;
        break;
    default:
        break;
    }
    return bApplies ? pkModification : nullptr;
}

bool CanStackModifiedEffect(uint8_t ucCurrentEffect, int32_t iNewEffect)
{
    const RvModifiedEffectDataRecord* pkNew = FindEffect(iNewEffect);
    // A current effect of 0 refuses every new one, unlike 255, which takes a first stage.
    if (ucCurrentEffect == 0 || !pkNew)
        return false;
    const int8_t cNewStage = pkNew->Get<int8_t>(RvCraftingField::EFFECT_STAGE);
    if (ucCurrentEffect == 255)
        return cNewStage == 1;
    const RvModifiedEffectDataRecord* pkCurrent = FindEffect(ucCurrentEffect);
    if (!pkCurrent)
        return false;
    if (pkCurrent->Get<uint8_t>(RvCraftingField::EFFECT_GROUP) != pkNew->Get<uint8_t>(RvCraftingField::EFFECT_GROUP))
        return cNewStage == 1;
    // Within one group the stages must follow one another: an item at stage 2 takes only stage 3.
    // The sum is an int, so stage 127 does not wrap.
    return cNewStage == pkCurrent->Get<int8_t>(RvCraftingField::EFFECT_STAGE) + 1;
}

bool IsModificationCatalyst(int32_t iItemId)
{
    return g_kModification.pkCatalysts && g_kModification.pkCatalysts->Find(iItemId) && g_kModification.pkItems &&
           g_kModification.pkItems->Find(iItemId);
}

bool GetModificationChances(int32_t iToolId, int32_t iItemId, int32_t iModificationId, int32_t iCatalystId,
                            int16_t asChances[4])
{
    const int iPosition = GetModificationToolIndex(iToolId);
    if (iPosition < 0 || !asChances)
        return false;
    const RvModificationDataRecord* pkRecord = FindApplicableModification(iItemId, iModificationId);
    if (!pkRecord)
        return false;
    const RvModificationTriggerDataRecord* pkTrigger =
        g_kModification.pkTriggers
            ? g_kModification.pkTriggers->Find(pkRecord->Get<uint8_t>(RvCraftingField::MODIFICATION_EFFECT))
            : nullptr;
    if (!pkTrigger)
        return false;
    // Comes after the lookups, so even these ids need a valid tool, an applicable item and a
    // trigger record.
    if (PositionIn(g_aiSureModifications, iModificationId) >= 0) {
        asChances[0] = 10000;
        asChances[1] = asChances[2] = asChances[3] = 0;
        return true;
    }
    for (int i = 0; i < 4; ++i)
        asChances[i] = pkRecord->Get<int16_t>(RvCraftingField::MODIFICATION_CHANCES + 2 * i);
    // The base is the record's first chance. The cap of 9999 leaves a failure chance of at least
    // 1; a base of 5000 at 120 percent gives 6000 and a failure of 4000.
    const int16_t sSuccess = ScaledChance(
        pkTrigger->Get<uint16_t>(RvCraftingField::TRIGGER_PERCENTAGES + 2 * iPosition), asChances[0], 9999);
    asChances[0] = sSuccess;
    // Overwrites the failure chance copied from the record, so the first two sum to 10000. The
    // third keeps its record value.
    asChances[1] = static_cast<int16_t>(10000 - sSuccess);
    if (IsModificationCatalyst(iCatalystId))
        asChances[3] = 0;
    return true;
}

bool BindSynthesisTable(const RvSynthesisDataTable* pkSynthesis)
{
    g_pkSynthesis = pkSynthesis;
    return true;
}

bool GetSynthesisChance(int32_t iRecipeId, int32_t iCatalystId, int16_t& sChance)
{
    const RvSynthesisDataRecord* pkRecipe = g_pkSynthesis ? g_pkSynthesis->Find(iRecipeId) : nullptr;
    if (!pkRecipe)
        return false;
    int iPosition = 0;
    // No catalyst is -1, not 0: 0 is itself a list entry, at position 7. For example 42011 is at
    // index 1, so position 2, and reads offset 12 + 4 = 16. An unknown id fails and leaves sChance
    // untouched.
    if (iCatalystId != -1) {
        const int iIndex = PositionIn(g_aiSynthesisCatalysts, iCatalystId);
        if (iIndex < 0)
            return false;
        iPosition = iIndex + 1;
    }
    sChance = pkRecipe->Get<int16_t>(RvCraftingField::SYNTHESIS_CHANCES + 2 * iPosition);
    return true;
}
