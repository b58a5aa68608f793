#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

KVUI_IMPLEMENT_CLASS(KvUI_TabCtrl, GTabCtrl)

KvUI_TabCtrl::KvUI_TabCtrl(uint32_t uiFlags, uint32_t uiFlags2)
    : GTabCtrl(0x1100, GRect(), 0x8040, 0, GFC_Control_StandardTab_Style)
{
    Init(nullptr, uiFlags, uiFlags2);
}

KvUI_TabCtrl::KvUI_TabCtrl(const KvUI_TabCtrl& kOther) : GTabCtrl(0x1100, GRect(), 0, 0, 0)
{
    Init(nullptr, 0, 0);
    AssignProperties(kOther);
}

bool KvUI_TabCtrl::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == GFC_Control_Tab_Message_OnSelectItem || kMessage.id == GFC_Control_Tab_Message_OnViewChange)
        KvUI_GFCManager::RequestSound(SOUND_SELECT, this);
    return GTabCtrl::HandleMessage(kMessage);
}

bool KvUI_TabCtrl::HandleInput(GInputMessage& kInput)
{
    if (kInput.id == GFC_Input_Mouse_Message_OnDown) {
        // Counted from the end, as the kit keeps its hovered item; a current item clicks.
        const int iIndex = GetItemCount() - GetHoverIndex() - 1;
        if (GetHoverIndex() != -1 && iIndex >= 0 && iIndex < GetItemCount() && (GetItemFlags(iIndex) & 0x1))
            KvUI_GFCManager::RequestSound(SOUND_PRESS, this);
    }
    return GTabCtrl::HandleInput(kInput);
}
