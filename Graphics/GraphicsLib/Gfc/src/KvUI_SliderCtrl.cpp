#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"

KVUI_IMPLEMENT_CLASS_2(KvUI_SliderCtrl, GSliderCtrl, KvUI_Base)

KvUI_SliderCtrl::KvUI_SliderCtrl(bool bAddTicks, uint32_t uiSliderFlags, uint32_t uiWord2, uint32_t uiCtrlFlags)
    : GSliderCtrl(GRange{0, 99}, 99, 50, 1, 1, uiCtrlFlags, 0, GFC_Control_StandardSlider_Style)
{
    Setup(uiSliderFlags, uiWord2);
    if (GetRangeAccess())
        SetRange(GRange{0, 100}, GetPageSize());
    SetUpClient(bAddTicks);
}

KvUI_SliderCtrl::KvUI_SliderCtrl(const GRange& kRange, int32_t iValue, bool bAddTicks, uint32_t uiSliderFlags,
                                 uint32_t uiWord2, uint32_t uiCtrlFlags, uint16_t usStyleId)
    : GSliderCtrl(kRange, kRange.last, iValue, 1, 1, uiCtrlFlags, 0, usStyleId)
{
    Setup(uiSliderFlags, uiWord2);
    SetUpClient(bAddTicks);
}

KvUI_SliderCtrl::KvUI_SliderCtrl(const KvUI_SliderCtrl& kOther) : GSliderCtrl(kOther), KvUI_Base(kOther)
{
    AssignProperties(kOther);
    Selectable().SetOwner(this);
}

void KvUI_SliderCtrl::SetUpClient(bool bAddTicks)
{
    Selectable().SetOwner(this);
    GetGCD().m_iKind = GCD_KIND;
    AddMessageLink(GFC_Control_Range_Message_OnPosChange, static_cast<GCtrl*>(this), MID_PosChange,
                   kGLinkPassParameters);
    if (bAddTicks) {
        const GRange kRange = GetRange();
        AddTickItem(1, -2, 0, 1);
        AddTickItem(kRange.last - kRange.first, -1, 1, 0x81);
    }
}

bool KvUI_SliderCtrl::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_PosChange)
        KvUI_GFCManager::PostEventMessage(
            new KvUI_ValueEvent(EVENT_TYPE, GetGCD(), static_cast<int32_t>(kMessage.param[0])), false);
    return GSliderCtrl::HandleMessage(kMessage);
}

bool KvUI_SliderCtrl::HandleInput(GInputMessage& kInput)
{
    return DispatchInput(this, kInput) || GSliderCtrl::HandleInput(kInput);
}

void KvUI_SliderCtrl::OnShowChanged(bool bShown)
{
    GSliderCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}
