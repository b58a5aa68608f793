#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

KVUI_IMPLEMENT_CLASS_2(KvUI_RadioButtonCtrl, GRadioButtonCtrl, KvUI_Base)

KvUI_RadioButtonCtrl::KvUI_RadioButtonCtrl(int32_t iMode, int32_t iFlags)
    : GRadioButtonCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardRadioButton_Style),
      KvUI_Base(GCD_KIND)
{
    Init(nullptr, nullptr, nullptr, nullptr, static_cast<uint32_t>(iMode) | 0x2u, static_cast<uint32_t>(iFlags));
    Selectable().SetOwner(this);
    SetMouseEnable(true);
    SetInputHandling(false);
}

KvUI_RadioButtonCtrl::KvUI_RadioButtonCtrl(const KvUI_RadioButtonCtrl& kOther)
    : GRadioButtonCtrl(kOther), KvUI_Base(kOther), m_iPreferredWidth(kOther.m_iPreferredWidth),
      m_iPreferredHeight(kOther.m_iPreferredHeight)
{
    SetOwner(nullptr);
    SetDragObject(nullptr);
    Selectable().SetOwner(this);
}

int32_t KvUI_RadioButtonCtrl::GetCheck()
{
    GInt32Access* pkAccess = GetToggleAccess();
    return pkAccess ? pkAccess->GetValue() : 0;
}

void KvUI_RadioButtonCtrl::SetCheck(int32_t iValue)
{
    if (GInt32Access* pkAccess = GetToggleAccess())
        pkAccess->SetValue(iValue);
    Invalidate();
}

void KvUI_RadioButtonCtrl::Execute()
{
    GRadioButtonCtrl::Execute();
}

void KvUI_RadioButtonCtrl::ReportExecute()
{
    KvUI_PostStringEvent(GetGCD(), GetText(), false);
    KvUI_GFCManager::RequestSound(1016, this);
    KvUI_SendButtonExec(GetGCD());
}

bool KvUI_RadioButtonCtrl::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == GFC_Control_Button_Message_OnExecute &&
        kMessage.param[1] == reinterpret_cast<intptr_t>(static_cast<GButtonCtrl*>(this)))
        ReportExecute();
    return GRadioButtonCtrl::HandleMessage(kMessage);
}

void KvUI_RadioButtonCtrl::OnShowChanged(bool bShown)
{
    GRadioButtonCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

bool KvUI_RadioButtonCtrl::CalcPreferredSize(GSize& kOut, int iSizeKind)
{
    if (m_iPreferredWidth == -1 && m_iPreferredHeight == -1)
        return GRadioButtonCtrl::CalcPreferredSize(kOut, iSizeKind);
    kOut = GSize{m_iPreferredWidth, m_iPreferredHeight};
    return true;
}
