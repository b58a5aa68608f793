#pragma once
// The option window's sound page (page 2): music and effect volume sliders and their off boxes. The page holds no
// option values; its controls carry the addresses through which the option task sets them.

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

class RvUI_SoundOptionCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_SoundOptionCtrl)

    RvUI_SoundOptionCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_SoundOptionCtrl(const RvUI_SoundOptionCtrl& kOther);
    ~RvUI_SoundOptionCtrl() override;

    // The control of an address of this page (kind and sub id), null when the page has none.
    GCtrl* FindControl(const GCD& kGCD) const;
    KvUI_ButtonGroupCtrl* GetButtonBar() const { return buttons; }

    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    bool GetSizeHint(GSize& kOut) { return CalcPreferredSize(kOut, 0); }

private:
    GRef<KvUI_ButtonGroupCtrl> buttons;
    GRef<KvUI_SliderCtrl> musicVolume;
    GRef<KvUI_SliderCtrl> effectVolume;
    GRef<KvUI_CheckBoxCtrl> musicOff;
    GRef<KvUI_CheckBoxCtrl> effectOff;
};
