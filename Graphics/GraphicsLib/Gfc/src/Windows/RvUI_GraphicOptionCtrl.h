#pragma once
// The option window's graphic page (page 1): draw, character and effect distance, bone detail and texture quality
// sliders and the shadow, sky, fog and glow choices. The page holds no option values; its controls carry the
// addresses through which the option task sets them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <cstdint>

class GCD;
class KvUI_ButtonCtrl;
class KvUI_ButtonGroupCtrl;
class KvUI_CheckBoxCtrl;
class KvUI_RadioButtonCtrl;
class KvUI_SliderCtrl;

class RvUI_GraphicOptionCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_GraphicOptionCtrl)

    RvUI_GraphicOptionCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_GraphicOptionCtrl(const RvUI_GraphicOptionCtrl& kOther);
    ~RvUI_GraphicOptionCtrl() override;

    // The control of an address of this page (kind and sub id), null when the page has none.
    GCtrl* FindControl(const GCD& kGCD) const;
    KvUI_ButtonGroupCtrl* GetButtonBar() const { return buttons; }

    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    bool GetSizeHint(GSize& kOut) { return CalcPreferredSize(kOut, 0); }

private:
    void ReleaseControls();

    KvUI_ButtonGroupCtrl* buttons = nullptr;
    KvUI_SliderCtrl* characterDistance = nullptr;
    KvUI_SliderCtrl* effectDistance = nullptr;
    KvUI_SliderCtrl* boneDetail = nullptr;
    KvUI_RadioButtonCtrl* shadow[2] = {};
    KvUI_SliderCtrl* drawDistance = nullptr;
    KvUI_RadioButtonCtrl* glow[2] = {};
    KvUI_SliderCtrl* textureQuality = nullptr;
    KvUI_RadioButtonCtrl* sky[2] = {};
    KvUI_RadioButtonCtrl* fog[2] = {};
};
