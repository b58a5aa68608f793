#pragma once
// The client's check box on the kit's: the kit toggles the state in the toggle data object; the client adds
// the click sound and the click report (a string event whose flag is the state after the click).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GButtonCtrl.h>

class KvUI_CheckBoxCtrl : public GCheckBoxCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_CheckBoxCtrl)
    KVUI_FORWARD_TO_KIT(GCheckBoxCtrl)
    static constexpr int32_t GCD_KIND = 17;

    KvUI_CheckBoxCtrl(int32_t iMode = 0, int32_t iFlags = 0);
    KvUI_CheckBoxCtrl(const KvUI_CheckBoxCtrl& kOther);

    // The kit's activation; the click report runs on its OnExecute.
    void Execute() override;

    bool HandleMessage(const GMessage& kMessage) override;
    KVUI_MOUSE_INPUT(GCheckBoxCtrl)
    void OnShowChanged(bool bShown) override;

private:
    void ReportExecute();
};
