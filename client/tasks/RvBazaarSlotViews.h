#pragma once
// The own stall's slots as the bazaar windows show them, shared by the own bazaar's management and the post view.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Bazaar.h"

#include <memory>

class RvPlayerData;

// The slots of the own bazaar stock: an empty slot is selectable while the stall has it, a sold entry shows the
// sold picture, a stack its count; an entry is selectable once its time has come (and, with bLockOnSale, only
// while it is not on sale). Each carries its description with the state suffix.
std::unique_ptr<BazaarSlotView[]> BuildBazaarSlotViews(const RvPlayerData& kData, float fNow, bool bLockOnSale);
