/*
 * Builds a scrolling page of titled icon tables and keeps the objects it makes in one flat array
 * split into index ranges. SectionTitle decides which section numbers exist: the constructor skips
 * a number without a title, and its entries stay null. The accessors read the array back by index
 * and cast to the wanted type, so the ranges written by the constructor and the checks in
 * GetControl and GetTable have to change together.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_SkillListCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"

KVUI_IMPLEMENT_CLASS(RvUI_SkillListCtrl, KvUI_TabContentsCtrl)

const char16_t* RvUI_SkillListCtrl::SectionTitle(int32_t iSection)
{
    static const char16_t* const FIRST[20] = {u"アタック", u"スピン",     u"ラッシュ", u"ショット", u"ラピッド",
                                              u"ガード",   u"カウンター", u"ダッジ",   u"回復魔法", u"破壊魔法",
                                              u"支援魔法", u"呪詛魔法",   u"対話",     u"威圧",     u"挑発",
                                              u"召喚",     u"神秘学",     u"合体",     u"悪魔学",   u"武器知識"};
    // Sections 0 to 19 are dense and index the table directly; from 20 on only ten scattered
    // numbers have a title, so they go through the switch.
    if (iSection >= 0 && iSection < 20)
        return FIRST[iSection];
    switch (iSection) {
    case 34:
        return u"銃器知識";
    case 37:
        return u"祝福";
    case 40:
        return u"刀匠";
    case 46:
        return u"アームズメイカー";
    case 49:
        return u"融合";
    case 51:
        return u"魔崩拳";
    case 52:
        return u"忌門禁呪の法";
    case 53:
        return u"エンハンスメント";
    case 54:
        return u"魔弾の射手";
    case 55:
        return u"シャープシュート";
    default:
        return nullptr;
    }
}

RvUI_SkillListCtrl::RvUI_SkillListCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace rd = rvui_detail;
    SetName("Skills");
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    rd::AddBlackLine(pkLayout);
    KvUI_ScrollPanelCtrl* pkPanel = nullptr;
    GCtrl* pkContent = rd::AddSectionArea(pkLayout, pkPanel);
    controls[SCROLL_PANEL].Adopt(pkPanel);
    for (int32_t s = 0; s < SECTIONS; ++s) {
        const char16_t* pcTitle = SectionTitle(s);
        // A section without a title leaves its three entries null but does not shift the later
        // ones: section 34 is still found at 34, its row at 90 and its form at 147.
        if (!pcTitle)
            continue;
        GFormCtrl* pkForm = nullptr;
        GHBoxLayout* pkRow = nullptr;
        KvUI_Held<KvUI_TableCtrl> pkTable =
            rd::AddSection(pkContent, pcTitle, iOwnerHandle, iPage, s, TABLE_WIDTH, &pkForm, &pkRow);
        AddTable(pkTable);
        controls[s] = pkTable;
        // The row is a layout and not a control, which is why the array holds GObject references
        // and GetControl refuses this range.
        controls[FIRST_TABLE_ROW + s] = pkRow;
        controls[FIRST_FORM + s] = pkForm;
    }
    controls[BUTTON_GROUP].Adopt(rd::AddCancelUseButtons(pkLayout, iOwnerHandle, iPage));
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);
}

RvUI_SkillListCtrl::RvUI_SkillListCtrl(const RvUI_SkillListCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    // The copy refers to the same control objects as its source; no second set of tables is built.
    controls = kOther.controls;
}

RvUI_SkillListCtrl::~RvUI_SkillListCtrl()
{
}

GCtrl* RvUI_SkillListCtrl::GetControl(int iIndex) const
{
    // The static_cast below is unchecked, so the layout entries 56 to 111 must be turned away
    // here; 112 and up are controls again.
    if (iIndex < 0 || iIndex >= CONTROL_COUNT || (iIndex >= FIRST_TABLE_ROW && iIndex < BUTTON_GROUP))
        return nullptr;
    return static_cast<GCtrl*>(controls[iIndex].Get());
}

KvUI_TableCtrl* RvUI_SkillListCtrl::GetTable(int32_t iSection) const
{
    // The section range is tested first because GetControl also accepts larger numbers: 113 would
    // reach the form of section 0.
    return iSection >= 0 && iSection < SECTIONS ? KvUI_Cast<KvUI_TableCtrl>(GetControl(iSection)) : nullptr;
}

KvUI_ScrollPanelCtrl* RvUI_SkillListCtrl::GetScrollPanel() const
{
    return KvUI_Cast<KvUI_ScrollPanelCtrl>(GetControl(SCROLL_PANEL));
}

bool RvUI_SkillListCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
