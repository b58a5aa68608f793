#pragma once
// The option window's screen page (page 0): the gamma slider and the screen-shake and weapon-trail choices. The page
// holds no option values; its controls carry the addresses through which the option task sets them.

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

class RvUI_ScreenOptionCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_ScreenOptionCtrl)

    RvUI_ScreenOptionCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_ScreenOptionCtrl(const RvUI_ScreenOptionCtrl& kOther);
    ~RvUI_ScreenOptionCtrl() override;

    // The control of an address of this page (kind and sub id), null when the page has none.
    GCtrl* FindControl(const GCD& kGCD) const;
    KvUI_ButtonGroupCtrl* GetButtonBar() const { return buttons; }

    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    bool GetSizeHint(GSize& kOut) { return CalcPreferredSize(kOut, 0); }

private:
    GRef<KvUI_ButtonGroupCtrl> buttons;
    GRef<KvUI_SliderCtrl> gamma;
    GRef<KvUI_RadioButtonCtrl> quake[2];
    GRef<KvUI_RadioButtonCtrl> blur[2];
};
