#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"

KVUI_IMPLEMENT_CLASS_2(KvUI_Ctrl, GCtrl, KvUI_Base)

KvUI_Ctrl::KvUI_Ctrl(int32_t iWidth, int32_t iHeight)
    : GCtrl(0x1100, GRect(), 0, 0, 0), m_iWidth(iWidth), m_iHeight(iHeight)
{
    Selectable().SetOwner(this);
}

KvUI_Ctrl::KvUI_Ctrl(const KvUI_Ctrl& kOther)
    : GCtrl(kOther), KvUI_Base(kOther), m_iWidth(kOther.m_iWidth), m_iHeight(kOther.m_iHeight)
{
    Selectable().SetOwner(this);
}

bool KvUI_Ctrl::HandleInput(GInputMessage& kInput)
{
    return DispatchInput(this, kInput);
}

void KvUI_Ctrl::OnShowChanged(bool bShown)
{
    GCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

bool KvUI_Ctrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = {m_iWidth, m_iHeight};
    return true;
}

void KvUI_SendMouseLeave(GCtrl* pkControl)
{
    if (!pkControl)
        return;
    GInputMessage kLeave;
    kLeave.id = GFC_Input_Mouse_Message_OnLeave;
    pkControl->HandleInput(kLeave);
}
