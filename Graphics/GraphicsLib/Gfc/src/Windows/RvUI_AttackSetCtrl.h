#pragma once
// The partner's attack settings page ("攻撃設定"): a "する" / "しない" pair of radio buttons for attacking the
// character's target and for each of five kinds of action, with "閉じる" and "適用". Each pair shares one value
// (1 while "する" is pressed, 0 while "しない" is).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <gfc/GDataAccess.h>

#include <cstdint>

class KvUI_ButtonGroupCtrl;
class KvUI_RadioButtonCtrl;

class RvUI_AttackSetCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_AttackSetCtrl)
    static constexpr int ACTIONS = 5;

    RvUI_AttackSetCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_AttackSetCtrl(const RvUI_AttackSetCtrl& kOther);
    ~RvUI_AttackSetCtrl() override;

    GInt32Access* GetSameTargetValue() const { return sameTargetValue; }
    GInt32Access* GetActionValue(int i) const { return i >= 0 && i < ACTIONS ? actionValues[i].Get() : nullptr; }
    KvUI_ButtonGroupCtrl* GetButtons() const { return buttons; }
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    GRef<KvUI_ButtonGroupCtrl> buttons;
    GRef<GInt32Access> sameTargetValue;
    GRef<GInt32Access> actionValues[ACTIONS];
    GRef<KvUI_RadioButtonCtrl> sameTargetYes;
    GRef<KvUI_RadioButtonCtrl> sameTargetNo;
    GRef<KvUI_RadioButtonCtrl> actionRadios[2 * ACTIONS];
};
