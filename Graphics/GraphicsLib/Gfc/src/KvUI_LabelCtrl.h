#pragma once
// The kit's label in the standard label style, addressable by a GCD of kind 10; UI event type 14.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GLabelCtrl.h>

class KvUI_LabelCtrl : public GLabelCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_LabelCtrl)
    KVUI_FORWARD_TO_KIT(GLabelCtrl)
    static constexpr int32_t GCD_KIND = 10;

    KvUI_LabelCtrl(const char16_t* pcText = u"", uint32_t uiOption = 0);
    KvUI_LabelCtrl(const KvUI_LabelCtrl& kOther);

    void SetTextColor(uint32_t uiArgb);
    bool HandleInput(GInputMessage& kInput) override;
    void OnShowChanged(bool bShown) override;
};
