#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

KVUI_IMPLEMENT_CLASS_2(KvUI_CheckBoxCtrl, GCheckBoxCtrl, KvUI_Base)

KvUI_CheckBoxCtrl::KvUI_CheckBoxCtrl(int32_t iMode, int32_t iFlags)
    : GCheckBoxCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardCheckBox_Style), KvUI_Base(GCD_KIND)
{
    Init(nullptr, nullptr, nullptr, nullptr, static_cast<uint32_t>(iMode) | 0x1u, static_cast<uint32_t>(iFlags));
    Selectable().SetOwner(this);
    SetMouseEnable(true);
    SetInputHandling(false);
}

KvUI_CheckBoxCtrl::KvUI_CheckBoxCtrl(const KvUI_CheckBoxCtrl& kOther) : GCheckBoxCtrl(kOther), KvUI_Base(kOther)
{
    SetOwner(nullptr);
    SetDragObject(nullptr);
    Selectable().SetOwner(this);
}

void KvUI_CheckBoxCtrl::Execute()
{
    GCheckBoxCtrl::Execute();
}

void KvUI_CheckBoxCtrl::ReportExecute()
{
    GInt32Access* pkAccess = GetToggleAccess();
    KvUI_PostStringEvent(GetGCD(), GetText(), pkAccess && pkAccess->GetValue() == 1);
    KvUI_GFCManager::RequestSound(1016, this);
}

bool KvUI_CheckBoxCtrl::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == GFC_Control_Button_Message_OnExecute &&
        kMessage.param[1] == reinterpret_cast<intptr_t>(static_cast<GButtonCtrl*>(this)))
        ReportExecute();
    return GCheckBoxCtrl::HandleMessage(kMessage);
}

void KvUI_CheckBoxCtrl::OnShowChanged(bool bShown)
{
    GCheckBoxCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}
