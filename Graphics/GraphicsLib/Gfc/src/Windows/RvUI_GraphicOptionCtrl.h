#pragma once
// The option window's graphic page (page 1): draw, character and effect distance, bone detail and texture quality
// sliders and the shadow, sky, fog and glow choices. The page holds no option values; its controls carry the
// addresses through which the option task sets them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include <gfc/GObject.h>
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
    GRef<KvUI_ButtonGroupCtrl> buttons;
    GRef<KvUI_SliderCtrl> characterDistance;
    GRef<KvUI_SliderCtrl> effectDistance;
    GRef<KvUI_SliderCtrl> boneDetail;
    GRef<KvUI_RadioButtonCtrl> shadow[2];
    GRef<KvUI_SliderCtrl> drawDistance;
    GRef<KvUI_RadioButtonCtrl> glow[2];
    GRef<KvUI_SliderCtrl> textureQuality;
    GRef<KvUI_RadioButtonCtrl> sky[2];
    GRef<KvUI_RadioButtonCtrl> fog[2];
};
