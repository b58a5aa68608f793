#pragma once
// The window layer's process-wide state, shared by its sources.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <map>

struct RvUI_InterfaceManagerState
{
    std::map<int32_t, int32_t> kWindows; // window id -> control handle
    std::map<int32_t, WindowPlacementRecord> kSavedPlacements;
    std::map<int32_t, RvUI_WindowOperations> kOperations;
    bool bUseSaved = false;
    uint8_t ucKeyInputFlag = 0;
    int32_t iShortcutLayoutType = 0;
    int32_t iShortcutPage = 0;
};

RvUI_InterfaceManagerState& RvUI_State();
