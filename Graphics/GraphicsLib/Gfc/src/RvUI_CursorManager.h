#pragma once
// The control that owns the game's mouse cursors (window id 263): thirteen cursors built from palette
// images, the first seven given to the desktop as the kit's cursors, and the type-chosen arrow.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>

class RvUI_CursorManager : public GCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_CursorManager)
    static constexpr int CURSOR_COUNT = 13;
    static constexpr int32_t WINDOW_ID = 263;

    RvUI_CursorManager();
    RvUI_CursorManager(const RvUI_CursorManager& kOther);
    ~RvUI_CursorManager() override;

    // Makes the class constructible by window id (done once at start; tests that stand in for it call it again).
    static bool RegisterWindowClass();
    // Builds the cursors in slot order, replacing any previous ones.
    void LoadCursors();
    // Types 0 and 7 to 12 make that slot's cursor the desktop's arrow; other types change nothing.
    void SetCursor(int iType);
    GCursor* GetCursor(int iSlot) const { return iSlot >= 0 && iSlot < CURSOR_COUNT ? m_apkCursors[iSlot] : nullptr; }

private:
    GCursor* m_apkCursors[CURSOR_COUNT] = {}; // referenced
    GCursor* m_pkExtra = nullptr;             // referenced, only released
};
