#pragma once
// The client's radio button on the kit's: the kit keeps the state in the toggle data object and the
// exclusivity; the client adds the click sound and the click report (a string event and KVUI_MID_BUTTON_EXEC
// to its window).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GButtonCtrl.h>

class KvUI_RadioButtonCtrl : public GRadioButtonCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_RadioButtonCtrl)
    KVUI_FORWARD_TO_KIT(GRadioButtonCtrl)
    static constexpr int32_t GCD_KIND = 16;

    KvUI_RadioButtonCtrl(int32_t iMode = 0, int32_t iFlags = 0);
    KvUI_RadioButtonCtrl(const KvUI_RadioButtonCtrl& kOther);

    // (-1, -1): the kit computes the size.
    void SetPreferredSize(int32_t iWidth, int32_t iHeight)
    {
        m_iPreferredWidth = iWidth;
        m_iPreferredHeight = iHeight;
    }
    int32_t GetCheck();
    void SetCheck(int32_t iValue);
    void ClearCheck() { SetCheck(0); }
    // The kit's activation; the click report runs on its OnExecute.
    void Execute() override;

    bool HandleMessage(const GMessage& kMessage) override;
    KVUI_MOUSE_INPUT(GRadioButtonCtrl)
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    void ReportExecute();

    int32_t m_iPreferredWidth = -1;
    int32_t m_iPreferredHeight = -1;
};
