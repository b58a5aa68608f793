#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"

KVUI_IMPLEMENT_CLASS_2(KvUI_ComboBoxCtrl, GComboBoxCtrl, KvUI_Base)

KvUI_ComboBoxCtrl::KvUI_ComboBoxCtrl(int32_t iComboFlags, uint16_t uiStyle)
    : GComboBoxCtrl(0x1100, GRect(), 64, 0, uiStyle), KvUI_Base(GCD_KIND)
{
    Init(static_cast<uint32_t>(iComboFlags));
    Selectable().SetOwner(this);
}

KvUI_ComboBoxCtrl::KvUI_ComboBoxCtrl(const KvUI_ComboBoxCtrl& kOther) : GComboBoxCtrl(kOther), KvUI_Base(kOther)
{
    SetOwner(nullptr);
    SetDragObject(nullptr);
    Selectable().SetOwner(this);
}

bool KvUI_ComboBoxCtrl::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == GFC_Control_ComboBox_Message_OnShowPopup ||
        kMessage.id == GFC_Control_ComboBox_Message_OnUIItemSelect)
        KvUI_GFCManager::RequestSound(1016, this);
    if (kMessage.id == GFC_Control_ComboBox_Message_OnUIItemSelect) {
        const int32_t iIndex = static_cast<int32_t>(kMessage.param[0]);
        KvUI_ComboBoxEvent* pkEvent = new KvUI_ComboBoxEvent();
        pkEvent->m_kGCD = GetGCD();
        pkEvent->selectedIndex = iIndex;
        KvUI_GFCManager::PostEventMessage(pkEvent, false);
        GCtrl* pkWindow = KvUI_GFCManager::GetCtrl(GetGCD().m_iWindowHandle);
        if (pkWindow) {
            GMessage kSelect;
            kSelect.id = KVUI_MID_COMBOBOX_SELECT;
            kSelect.param[0] = iIndex;
            kSelect.param[1] = GetGCD().m_iSubId;
            pkWindow->SendMessage(kSelect);
        }
    }
    return GComboBoxCtrl::HandleMessage(kMessage);
}

void KvUI_ComboBoxCtrl::OnShowChanged(bool bShown)
{
    GComboBoxCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}
