#pragma once
// The preview of a devil a fusion would give: a devil unit that exists only on the client (status,
// devil and list blocks, mask 0x31), filled from the result's DevilData record and the calculator's
// inheritance rates, and the FusionPreviewRecord the result preview window shows of it.

#include "client/data/RvCharacterTables.h"
#include "client/game/records/FusionPreviewRecord.h"
#include "client/game/records/RvUnitData.h"

#include <cstdint>
#include <map>

// Level -1 takes the DevilData level, null skill ids the DevilData's eight innate skills, loyalty 0xFFFF
// leaves the loyalty unset. Null without the GameInfo task's DevilData table.
RvUnitDataPtr BuildPreviewUnit(const RvDevilDataRecord& kSource, int iLevel, const int32_t* piSkillIds,
                               uint16_t usLoyalty, const std::map<int32_t, int16_t>* pkInheritRates);
// False, the record left as it was, when the unit lacks its status or devil block.
bool BuildPreviewRecord(FusionPreviewRecord& kOut, const RvUnitData& kUnit, const RvDevilDataRecord& kSource);
// The alignment class of an alignment value: 0 below -4999, 1 up to 4999, 2 from 5000.
int32_t FusionAlignmentClass(int32_t iAlignment);
