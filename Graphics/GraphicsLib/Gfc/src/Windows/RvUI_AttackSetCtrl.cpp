/*
 * Builds a settings page of yes/no radio pairs in its constructor and exposes each pair's state as
 * one shared integer. The layout holds the button row, while captions and radios are placed at
 * fixed coordinates in the gap above it. The getters hand out the shared integers; nothing here
 * applies them to the game.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AttackSetCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_AttackSetCtrl, KvUI_TabContentsCtrl)

using rvui_dialog::Place;

namespace {

KvUI_RadioButtonCtrl* AttackRadio(GCtrl* pkPage, const char16_t* pcCaption, const std::string& kName, int iX, int iY)
{
    KvUI_RadioButtonCtrl* pkRadio = new KvUI_RadioButtonCtrl(0, 0);
    pkRadio->SetText(pcCaption);
    return Place(pkPage, pkRadio, kName.c_str(), iX, iY, 65, 16);
}

} // namespace

RvUI_AttackSetCtrl::RvUI_AttackSetCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace rd = rvui_detail;
    SetName("AttackSet");
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    // Keeps the upper 372 pixels free for the hand-placed rows, the last of which ends at 105 + 17
    // * 4 + 16 = 189.
    rd::AddGap(pkLayout, 372, 372);
    KvUI_ButtonGroupCtrl* pkButtons = rd::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"閉じる", u"適用"}, false);
    // Index 1 follows the caption list above: "適用".
    if (KvUI_ButtonCtrl* pkApply = pkButtons->GetButton(1))
        pkApply->SetSoundType(1);
    buttons.Adopt(pkButtons);

    // The captions take the 12-point client font, so that the longest fits its 120 pixels.
    auto caption = [](const char16_t* pcText) {
        GLabelCtrl* pkLabel = rvui_detail::MakeCaption(pcText, 7);
        rvui_detail::SetLabelFont(pkLabel, GFC_Control_Theme_KvUI_Theme_Font_12pt);
        return pkLabel;
    };
    Place(this, caption(u"行動設定"), "Heading", 15, 11, 90, 16);
    Place(this, caption(u"PCと同じ目標を攻撃"), "SameTarget", 27, 37, 120, 16);
    sameTargetYes = AttackRadio(this, u"する", "SameTargetYes", 139, 37);
    sameTargetNo = AttackRadio(this, u"しない", "SameTargetNo", 206, 37);
    Place(this, caption(u"スキル選択内容設定"), "SkillHeading", 15, 80, 120, 16);
    static const char16_t* const ACTION_NAMES[ACTIONS] = {u"近接攻撃", u"遠距離攻撃", u"防御", u"回復", u"支援"};
    for (int r = 0; r < ACTIONS; ++r) {
        const int y = 105 + 17 * r;
        const std::string kRow = "Action" + std::to_string(r);
        Place(this, caption(ACTION_NAMES[r]), kRow.c_str(), 27, y, 120, 16);
        // Row r owns slots 2r ("する") and 2r + 1 ("しない"), so row 3 uses 6 and 7; the pairing loop
        // below relies on this order.
        actionRadios[2 * r] = AttackRadio(this, u"する", kRow + "Yes", 139, y);
        actionRadios[2 * r + 1] = AttackRadio(this, u"しない", kRow + "No", 206, y);
    }
    // Each pair shares the value object of its "する" radio: 0 (its "しない" pressed) to start with.
    auto pair = [](KvUI_RadioButtonCtrl* pkYes, KvUI_RadioButtonCtrl* pkNo, GRef<GInt32Access>& rpkValue) {
        // The two toggle states have to differ, because the shared value tells the radios apart by
        // them.
        pkYes->SetToggleState(1);
        pkNo->SetToggleState(0);
        GInt32Access* pkValue = pkYes->GetToggleAccess();
        // Set before the "しない" radio joins, so that radio finds its own state, 0, in the value it
        // is given.
        pkValue->SetValue(0);
        rpkValue = pkValue;
        // From here both radios work on one object, the same one the getters return for this pair.
        pkNo->SetInt32Access(pkValue);
    };
    pair(sameTargetYes, sameTargetNo, sameTargetValue);
    for (int r = 0; r < ACTIONS; ++r)
        pair(actionRadios[2 * r], actionRadios[2 * r + 1], actionValues[r]);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);
}

// The GRef members are copied as references, so the copy's getters return the same value objects
// and buttons as the original's.
RvUI_AttackSetCtrl::RvUI_AttackSetCtrl(const RvUI_AttackSetCtrl& kOther) = default;

RvUI_AttackSetCtrl::~RvUI_AttackSetCtrl() = default;

bool RvUI_AttackSetCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
