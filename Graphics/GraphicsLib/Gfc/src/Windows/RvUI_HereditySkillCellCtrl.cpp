/*
 * Lays out a table cell as an icon beside a column of text over gauge, and supplies the table
 * access that creates such cells. The constructor builds the parts once and keeps references to
 * them; GetCellPart later hands them out by index, so a caller can fill them without knowing the
 * layout. Selection is held by the cell and passed on to the icon when it changes.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_HereditySkillCellCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

KVUI_IMPLEMENT_CLASS(RvUI_HereditySkillCellCtrl, KvUI_TableCellCtrl)
KVUI_IMPLEMENT_CLASS(RvUI_HereditySkillTableAccess, KvUI_TableAccess)

RvUI_HereditySkillCellCtrl::RvUI_HereditySkillCellCtrl()
{
    SetName("HeredityCell");
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    SetLayout(pkRow);
    rvui_detail::AddGap(pkRow, 11, 11);
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, true, -1);
    pkIcon->SetName("Icon");
    KvUI_IconLayerSet::SetStandardColors(pkIcon->GetLayerSet(), true);
    pkIcon->Selectable().SetSelectable(1); // it follows the cell's selection
    // The size comes from the icon itself, so the row's fixed slot matches whatever the control
    // reports.
    const GSize kIcon = *pkIcon->GetIconSize();
    rvui_detail::AddFixed(pkRow, pkIcon, kIcon.width, kIcon.height);
    icon.Adopt(pkIcon);
    GVBoxLayout* pkColumn = rvui_detail::AddColumn(pkRow);
    KvUI_LabelCtrl* pkText = new KvUI_LabelCtrl(u"", 0);
    pkText->SetName("Text");
    rvui_detail::SetLabelFont(pkText, GFC_Control_Theme_KvUI_Theme_Font_16pt);
    rvui_detail::AddFixed(pkColumn, pkText, -1, 20, 2);
    textLabel.Adopt(pkText);
    KvUI_PointBarCtrl* pkGauge = new KvUI_PointBarCtrl(KvUI_PointBarShape{120, 9, 1, 1});
    pkGauge->SetName("Gauge");
    pkGauge->SetOptionValue(2);
    rvui_detail::AddFixed(pkColumn, pkGauge, 120, 9);
    gauge.Adopt(pkGauge);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_HereditySkillCellCtrl::RvUI_HereditySkillCellCtrl(const RvUI_HereditySkillCellCtrl& kOther) = default;

RvUI_HereditySkillCellCtrl::~RvUI_HereditySkillCellCtrl() = default;

// The cases cover exactly the indices below PART_COUNT; a further part needs a case here and a
// higher count. A negative index gives null as well.
GCtrl* RvUI_HereditySkillCellCtrl::GetCellPart(int iIndex)
{
    switch (iIndex) {
    case 0:
        return icon;
    case 1:
        return textLabel;
    case 2:
        return gauge;
    default:
        return nullptr;
    }
}

bool RvUI_HereditySkillCellCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{WIDTH, HEIGHT};
    return true;
}

void RvUI_HereditySkillCellCtrl::OnSelectionChanged()
{
    // The new state is read from the cell, so selecting and deselecting take the same path.
    // Without an icon there is nothing to pass it on to.
    if (icon)
        icon->DoSelect(Selectable().IsSelected(), false, 1);
}

// The column is ignored: the same kind of cell is made for any column, and ReadyCell's result is
// what the table receives.
GCtrl* RvUI_HereditySkillTableAccess::CreateCellControl(KvUI_TableCtrl* pkTable, int32_t)
{
    RvUI_HereditySkillCellCtrl* pkCell = new RvUI_HereditySkillCellCtrl();
    return ReadyCell(pkTable, pkCell);
}
