/*
 * Builds a class block: a heading placed at fixed coordinates above a box of rank rows, each row
 * with its own skill table. The class constructor creates the ten rows through AddRankRow, and
 * ShowRanksUpTo later refills the box with the rows to be seen. Rows taken out of the box stay
 * referenced in rankRows, so they can be shown again without rebuilding. lastRank sets the
 * preferred height and has to match the rows in the box.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LearnExpertClassCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_LearnExpertRankCtrl, GCtrl)
KVUI_IMPLEMENT_CLASS(RvUI_LearnExpertClassCtrl, GCtrl)

using rvui_dialog::Place;

namespace {

// A number formatted "%2d" as a 16-point toolkit label.
GLabelCtrl* LearnNumberLabel(int32_t iValue)
{
    // Sixteen characters hold the longest 32-bit number, 11 characters with its sign, and the end
    // mark. A single digit is padded, so 7 becomes a space and 7.
    char acText[16];
    snprintf(acText, sizeof(acText), "%2d", static_cast<int>(iValue));
    // Widening character by character is enough, as the text has just digits, spaces and a minus
    // sign.
    const std::u16string kText(acText, acText + strlen(acText));
    GLabelCtrl* pkLabel = rvui_detail::MakeCaption(kText.c_str(), 0);
    rvui_detail::SetLabelFont(pkLabel, GFC_Control_Theme_KvUI_Theme_Font_16pt);
    return pkLabel;
}

} // namespace

RvUI_LearnExpertRankCtrl::RvUI_LearnExpertRankCtrl(int32_t iOwnerHandle, int32_t iClass, int32_t iRank)
    : GCtrl(0x1100, GRect(), 0, 0, 0)
{
    SetName(("Rank" + std::to_string(iRank)).c_str());
    GLabelCtrl* pkRank = rvui_detail::MakeCaption(u"RANK", 0);
    rvui_detail::SetLabelFont(pkRank, GFC_Control_Theme_KvUI_Theme_Font_10pt); // its 24 x 12 box
    Place(this, pkRank, "RankCaption", 34, 9, 24, 12);
    Place(this, LearnNumberLabel(iRank), "RankNumber", 65, 6, 16, 16);
    KvUI_BitmapFontCtrl* pkPoints = new KvUI_BitmapFontCtrl(3, 30, -1);
    points = Place(this, pkPoints, "Points", 89, 8, 30, 15);
    KvUI_Held<KvUI_TableAccess> pkAccess = new KvUI_TableAccess();
    KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(3, 4, 0, 0, pkAccess);
    GCD kGCD(iOwnerHandle, KvUI_TableCtrl::GCD_KIND, iRank);
    // The rank is in the address already; the class goes into the reserved field so that tables of
    // the same rank in different class blocks can be told apart.
    kGCD.m_iReserved2 = iClass;
    pkTable->SetGCD(kGCD);
    skillTable = Place(this, pkTable, "Skills", 128, 0, 148, 37);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_LearnExpertRankCtrl::RvUI_LearnExpertRankCtrl(const RvUI_LearnExpertRankCtrl& kOther) = default;

RvUI_LearnExpertRankCtrl::~RvUI_LearnExpertRankCtrl() = default;

bool RvUI_LearnExpertRankCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{WIDTH, HEIGHT};
    return true;
}

RvUI_LearnExpertClassCtrl::RvUI_LearnExpertClassCtrl(int32_t iOwnerHandle, int32_t iClass)
    : GCtrl(0x1100, GRect(), 0, 0, 0), ownerHandle(iOwnerHandle), classIndex(iClass)
{
    SetName(("Class" + std::to_string(iClass)).c_str());
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(8, true, -1);
    pkIcon->GetLayerSet().SetLayerColor(1, 0xFFFFFFFFu);
    const GSize kIcon = *pkIcon->GetIconSize();
    classIcon = Place(this, pkIcon, "ClassIcon", 12, 7, kIcon.width, kIcon.height);
    GLabelCtrl* pkClass = rvui_detail::MakeCaption(u"CLASS", 0);
    rvui_detail::SetLabelFont(pkClass, GFC_Control_Theme_KvUI_Theme_Font_10pt); // its 30 x 12 box
    Place(this, pkClass, "ClassCaption", 30, 7, 30, 12);
    Place(this, LearnNumberLabel(iClass), "ClassNumber", 66, 5, 16, 16);
    textLabel = Place(this, new KvUI_LabelCtrl(u"", 0), "Text", 131, 7, 96, 12);
    // Keeps the heading's 37 pixels free in the layout, because the heading parts above are placed
    // by coordinates; the rank rows start below it.
    rvui_detail::AddGap(pkLayout, 37, 37);
    GVBoxLayout* pkRanks = new GVBoxLayout(1, 0);
    pkLayout->AddLayout(pkRanks);
    rankBox.Adopt(pkRanks);
    // The box, owner handle and class index must be set by now: AddRankRow uses all three and
    // returns at once without a box. lastRank ends at 9.
    for (int32_t i = 0; i < RANKS; ++i) {
        AddRankRow(i);
        lastRank = i;
    }
}

RvUI_LearnExpertClassCtrl::RvUI_LearnExpertClassCtrl(const RvUI_LearnExpertClassCtrl& kOther) = default;

RvUI_LearnExpertClassCtrl::~RvUI_LearnExpertClassCtrl() = default;

void RvUI_LearnExpertClassCtrl::AddRankRow(int32_t iRank)
{
    if (iRank < 0 || iRank >= RANKS || !rankBox)
        return;
    KvUI_Held<RvUI_LearnExpertRankCtrl> pkRow = new RvUI_LearnExpertRankCtrl(ownerHandle, classIndex, iRank);
    // The old row leaves the box and the children before rankRows is overwritten below, since that
    // reference keeps pkOld valid until then.
    if (RvUI_LearnExpertRankCtrl* pkOld = rankRows[iRank]) {
        for (int i = 0; i < rankBox->GetItemCount(); ++i)
            if (rankBox->GetItem(i)->GetControl() == pkOld) {
                // Removing an item shifts the ones behind it, so the search stops here.
                rankBox->RemoveItem(i);
                break;
            }
        if (pkOld->GetParentCtrl() == this)
            RemoveChild(pkOld);
    }
    rankRows[iRank] = pkRow;
    // A replacement is added after the rows already there: a rebuilt rank 3 follows rank 9 in the
    // box until ShowRanksUpTo refills it in rank order.
    rankBox->AddControl(pkRow, 0, 0);
}

void RvUI_LearnExpertClassCtrl::ShowRanksUpTo(int32_t iLast)
{
    if (!rankBox)
        return;
    // The box lays out hidden rows too: it keeps only the shown ones, rank 9 at the top as built.
    while (rankBox->GetItemCount() > 0)
        rankBox->RemoveItem(0);
    // Rows go back in rising rank, the order the constructor used, so the stacking is unchanged.
    // With iLast at -1 none is shown.
    for (int32_t r = 0; r < RANKS; ++r) {
        if (!rankRows[r])
            continue;
        rankRows[r]->Show(r <= iLast);
        if (r <= iLast)
            rankBox->AddControl(rankRows[r], 0, 0);
    }
    lastRank = iLast;
}

bool RvUI_LearnExpertClassCtrl::CalcPreferredSize(GSize& kOut, int)
{
    // That is 37 for the heading and 37 for each of the lastRank + 1 rows: 407 for lastRank 9, 148
    // for 2, and 37, the heading alone, for -1. SetLastRank changes this height without hiding a
    // row.
    kOut = GSize{WIDTH, 37 * lastRank + 74};
    return true;
}
