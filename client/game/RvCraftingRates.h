#pragma once
// The chances the item screens show for disassembling, modifying and synthesising items, in
// hundredths of a percent (10000 = 100.00%). Each family is bound to the game information
// task's tables when its screen starts and answers from them until it is bound again; a
// family that is not bound answers every lookup with a failure. Nothing is reported: a
// missing record is a plain failure.

#include "client/data/RvCraftingTables.h"
#include "client/data/RvItemTables.h"
#include "client/game/RvTextRecordFields.h"

#include <cstdint>

// --- Disassembly ---
static constexpr int RV_DISASSEMBLY_OUTPUTS = 8;
bool BindDisassemblyTables(const RvItemDataTable* pkItems, const RvDisassemblyDataTable* pkDisassembly,
                           const RvDisassemblyTriggerDataTable* pkTriggers);
// The tool's position 0-4, or -1 (not in ItemData, not of kind 65, not a disassembly tool).
int GetDisassemblyToolIndex(int32_t iToolId);
// By the item id, else by the item's kind byte; null for an item not in ItemData.
const RvDisassemblyDataRecord* FindDisassemblyRecord(int32_t iItemId);
// The chance of each output entry with both an item and a count; the other entries are left
// as they are (the caller clears them). False when the tool, the item or an output's trigger
// record is missing (entries written before a missing trigger stay).
bool GetDisassemblyChances(int32_t iToolId, int32_t iItemId, int16_t asChances[RV_DISASSEMBLY_OUTPUTS]);
// The item resolution's names of the four.
inline bool SetResolutionTables(const RvItemDataTable* pkItems, const RvDisassemblyDataTable* pkDisassembly,
                                const RvDisassemblyTriggerDataTable* pkTriggers)
{
    return BindDisassemblyTables(pkItems, pkDisassembly, pkTriggers);
}
inline int GetResolutionToolIndex(int32_t iToolId)
{
    return GetDisassemblyToolIndex(iToolId);
}
inline const RvDisassemblyDataRecord* FindResolutionRow(int32_t iItemId)
{
    return FindDisassemblyRecord(iItemId);
}
inline bool GetResolutionRates(int32_t iToolId, int32_t iItemId, int16_t asRates[RV_DISASSEMBLY_OUTPUTS])
{
    return GetDisassemblyChances(iToolId, iItemId, asRates);
}

// --- Modification ---
bool BindModificationTables(const RvItemDataTable* pkItems, const RvModificationDataTable* pkModifications,
                            const RvModificationTriggerDataTable* pkTriggers,
                            const RvModifiedEffectDataTable* pkEffects,
                            const RvModificationCatalystDataTable* pkCatalysts);
int GetModificationToolIndex(int32_t iToolId);
// The modification when its effect applies to the item's modification class, else null.
const RvModificationDataRecord* FindApplicableModification(int32_t iItemId, int32_t iModificationId);
// Whether an item carrying the current effect (255: none yet) can take the new one.
bool CanStackModifiedEffect(uint8_t ucCurrentEffect, int32_t iNewEffect);
bool IsModificationCatalyst(int32_t iItemId);
// Success, failure, third and fourth chances.
bool GetModificationChances(int32_t iToolId, int32_t iItemId, int32_t iModificationId, int32_t iCatalystId,
                            int16_t asChances[4]);
// The reconstruction task's names for the modification rules.
inline bool SetModificationTables(const RvItemDataTable* pkItems, const RvModificationDataTable* pkModifications,
                                  const RvModificationTriggerDataTable* pkTriggers,
                                  const RvModifiedEffectDataTable* pkEffects,
                                  const RvModificationCatalystDataTable* pkCatalysts)
{
    return BindModificationTables(pkItems, pkModifications, pkTriggers, pkEffects, pkCatalysts);
}
inline const RvModificationDataRecord* FindModification(int32_t iBaseItemId, int32_t iMaterialItemId)
{
    return FindApplicableModification(iBaseItemId, iMaterialItemId);
}
inline bool CanApplyEffect(uint8_t ucSlotValue, int32_t iEffect)
{
    return CanStackModifiedEffect(ucSlotValue, iEffect);
}
inline bool IsCatalyst(int32_t iItemId)
{
    return IsModificationCatalyst(iItemId);
}
inline bool GetRates(int32_t iTriggerId, int32_t iBaseItemId, int32_t iMaterialItemId, int32_t iCatalystId,
                     int16_t asRates[4])
{
    return GetModificationChances(iTriggerId, iBaseItemId, iMaterialItemId, iCatalystId, asRates);
}

// --- Synthesis ---
bool BindSynthesisTable(const RvSynthesisDataTable* pkSynthesis);
// The recipe's chance without a catalyst (-1) or with one of the synthesis catalysts.
bool GetSynthesisChance(int32_t iRecipeId, int32_t iCatalystId, int16_t& sChance);
// The crafting task's names for the two.
inline bool SetSynthesisTable(const RvSynthesisDataTable* pkSynthesis)
{
    return BindSynthesisTable(pkSynthesis);
}
inline bool GetSynthesisRate(int32_t iRecipeId, int32_t iCatalystId, int16_t& sRate)
{
    return GetSynthesisChance(iRecipeId, iCatalystId, sRate);
}

// The record fields the lookups read, by their offsets (the layouts name no field).
namespace RvCraftingField {
constexpr size_t ITEM_FLAG = RvItemField::FLAG;     // 0 for a modifiable item
constexpr size_t ITEM_KIND = RvItemField::SUB_KIND; // 65 and 66 are the tools
constexpr size_t ITEM_MODIFICATION_CLASS = RvItemField::MODIFY_CLASS;
constexpr size_t DISASSEMBLY_OUTPUTS = 12; // DisassemblyData: 8 x {uint32 item, uint16 count, int16 chance}
constexpr size_t DISASSEMBLY_OUTPUT_SIZE = 8;
constexpr size_t TRIGGER_PERCENTAGES = 4;  // both trigger tables: uint16 per tool position
constexpr size_t MODIFICATION_EFFECT = 16; // ModificationData uint8, the modified-effect id
constexpr size_t MODIFICATION_CHANCES = 4; // ModificationData: int16 x 4
constexpr size_t EFFECT_CLASS = 1;         // ModifiedEffectData int8 1-5
constexpr size_t EFFECT_GROUP = 2;         // ModifiedEffectData uint8
constexpr size_t EFFECT_STAGE = 3;         // ModifiedEffectData int8
constexpr size_t SYNTHESIS_CHANCES = 12;   // SynthesisData: int16 x 8 by catalyst position
} // namespace RvCraftingField
