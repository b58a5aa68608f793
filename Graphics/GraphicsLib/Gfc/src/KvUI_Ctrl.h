#pragma once
// A plain container with the client part and a preferred size fixed at construction (dividers, spacers
// that take the mouse).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GCtrl.h>

class KvUI_Ctrl : public GCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_Ctrl)
    KVUI_FORWARD_TO_KIT(GCtrl)
    KvUI_Ctrl(int32_t iWidth = 0, int32_t iHeight = 0);
    KvUI_Ctrl(const KvUI_Ctrl& kOther);

    bool HandleInput(GInputMessage& kInput) override;
    // Hidden under the mouse, the control takes a mouse leave.
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

    int32_t m_iWidth;
    int32_t m_iHeight;
};

// Sends a hidden control a mouse leave, so that what hovers over it ends.
void KvUI_SendMouseLeave(GCtrl* pkControl);
