#pragma once
// The option window's window page (page 4): the shortcut-bar type and count, loot and the window-layout reset button.
// The page holds no option values; its controls carry the addresses through which the option task sets them.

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

class RvUI_WindowOptionCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_WindowOptionCtrl)

    RvUI_WindowOptionCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_WindowOptionCtrl(const RvUI_WindowOptionCtrl& kOther);
    ~RvUI_WindowOptionCtrl() override;

    // The control of an address of this page (kind and sub id), null when the page has none.
    GCtrl* FindControl(const GCD& kGCD) const;
    KvUI_ButtonGroupCtrl* GetButtonBar() const { return buttons; }

    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    bool GetSizeHint(GSize& kOut) { return CalcPreferredSize(kOut, 0); }

private:
    GRef<KvUI_ButtonGroupCtrl> buttons;
    GRef<KvUI_ButtonCtrl> relocate;
    GRef<KvUI_RadioButtonCtrl> unused[2]; // no control is built for them
    GRef<KvUI_SliderCtrl> shortcutCount;
    GRef<KvUI_RadioButtonCtrl> shortcutType[4];
    GRef<KvUI_RadioButtonCtrl> loot[2];
};
