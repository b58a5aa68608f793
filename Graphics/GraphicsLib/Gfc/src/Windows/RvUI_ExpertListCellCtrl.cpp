/*
 * Builds the expert table's row, a fixed 359 x 37 pixel cell, and the table access that makes such
 * rows. The cell's constructor creates every part once and passes it through ExpertPart, which
 * sizes, names and parents it. The parts that change later are also kept as members, and
 * GetCellPart hands these out by index so that a task can address them. The parts start without
 * content of their own: the constructor writes only the two fixed captions.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertListCellCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

KVUI_IMPLEMENT_CLASS(RvUI_ExpertListCellCtrl, KvUI_TableCellCtrl)
KVUI_IMPLEMENT_CLASS(RvUI_ExpertListTableAccess, KvUI_TableAccess)

namespace {

// The local holder takes over the reference made by new and drops it on return, so from AddChild
// on the cell keeps the control alive. The returned pointer is therefore borrowed, and a caller
// that wants to keep it stores it in a GRef member.
template <class T>
T* ExpertPart(GCtrl* pkCell, T* pkControl, const char* pcName, int iX, int iY, int iWidth, int iHeight)
{
    KvUI_Held<T> pkMade = pkControl; // the cell keeps the control from now on
    pkControl->SetPlacement(kGPlaceKeepZOrder, iX, iY, iWidth, iHeight);
    pkControl->SetName(pcName);
    pkCell->AddChild(pkControl);
    return pkControl;
}

GSize ExpertIconSize(const KvUI_IconCtrl* pkIcon)
{
    return *pkIcon->GetIconSize();
}

KvUI_LabelCtrl* ExpertLabel(uint16_t usFont)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"", 0);
    // Font 0 means that the label keeps the font it was constructed with.
    if (usFont)
        rvui_detail::SetLabelFont(pkLabel, usFont);
    return pkLabel;
}

} // namespace

RvUI_ExpertListCellCtrl::RvUI_ExpertListCellCtrl()
{
    SetName("ExpertCell");
    KvUI_Held<GBitmap> pkPicture = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_BACKGROUND);
    KvUI_ImageCtrl* pkBackground = new KvUI_ImageCtrl(pkPicture, 0);
    // When the palette lacks the picture, the control still gets a box, 4 x 12 pixels, instead of
    // reading a size from null.
    const GSize kPicture = pkPicture ? pkPicture->GetSize() : GSize{4, 12};
    // The background takes no pointer input. The second flag word is read and passed back because
    // both words are set together.
    pkBackground->SetCtrlFlags((pkBackground->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                               pkBackground->GetFlagWord2());
    background = ExpertPart(this, pkBackground, "Picture", 14, 2, kPicture.width, kPicture.height);

    KvUI_IconCtrl* pkMain = new KvUI_IconCtrl(8, true, -1);
    pkMain->GetLayerSet().SetLayerColor(1, 0xFFFFFFFFu);
    const GSize kMain = ExpertIconSize(pkMain);
    mainIcon = ExpertPart(this, pkMain, "MainIcon", 22, 2, kMain.width, kMain.height);
    textLabel = ExpertPart(this, ExpertLabel(0), "Text", 39, 2, 96, 12);
    // The captions' boxes (30 x 12, 24 x 12) take the smallest client font.
    GLabelCtrl* pkClass = rvui_detail::MakeCaption(u"CLASS", 0);
    rvui_detail::SetLabelFont(pkClass, GFC_Control_Theme_KvUI_Theme_Font_10pt);
    ExpertPart(this, pkClass, "ClassCaption", 154, 2, 30, 12);
    classNumber = ExpertPart(this, ExpertLabel(GFC_Control_Theme_KvUI_Theme_Font_16pt), "Class", 192, 0, 16, 16);
    // The gauge's shape and its placement must both say 152 x 9. It spans x 39 to 191, which
    // leaves 2 pixels before the second icon at 193.
    KvUI_PointBarCtrl* pkGauge = new KvUI_PointBarCtrl(KvUI_PointBarShape{152, 9, 1, 1});
    pkGauge->SetOptionValue(2);
    gauge = ExpertPart(this, pkGauge, "Gauge", 39, 20, 152, 9);
    KvUI_IconCtrl* pkSecond = new KvUI_IconCtrl(3, false, -1);
    const GSize kSecond = ExpertIconSize(pkSecond);
    secondIcon = ExpertPart(this, pkSecond, "SecondIcon", 193, 15, kSecond.width, kSecond.height);
    upperRightLabel = ExpertPart(this, ExpertLabel(0), "UpperRight", 218, 2, 96, 12);
    lowerRightLabel =
        ExpertPart(this, ExpertLabel(GFC_Control_Theme_KvUI_Theme_Font_16pt), "LowerRight", 218, 15, 64, 16);
    GLabelCtrl* pkRank = rvui_detail::MakeCaption(u"RANK", 0);
    rvui_detail::SetLabelFont(pkRank, GFC_Control_Theme_KvUI_Theme_Font_10pt);
    ExpertPart(this, pkRank, "RankCaption", 296, 18, 24, 12);
    rankNumber = ExpertPart(this, ExpertLabel(GFC_Control_Theme_KvUI_Theme_Font_16pt), "Rank", 328, 15, 8, 16);
    // Only the size counts here; the flags keep position and z-order, so the two zeros do not move
    // the cell.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_ExpertListCellCtrl::RvUI_ExpertListCellCtrl(const RvUI_ExpertListCellCtrl& kOther) = default;

RvUI_ExpertListCellCtrl::~RvUI_ExpertListCellCtrl() = default;

// The indices are the part numbers that addresses carry, so renumbering them would send events to
// the wrong control. They do not follow the order of construction: 2 is the second icon, though
// the text label (3) and class number (4) are built before it. The CLASS and RANK captions have no
// index and cannot be addressed this way.
GCtrl* RvUI_ExpertListCellCtrl::GetCellPart(int iIndex)
{
    switch (iIndex) {
    case 0:
        return background;
    case 1:
        return mainIcon;
    case 2:
        return secondIcon;
    case 3:
        return textLabel;
    case 4:
        return classNumber;
    case 5:
        return upperRightLabel;
    case 6:
        return rankNumber;
    case 7:
        return lowerRightLabel;
    case 8:
        return gauge;
    default:
        return nullptr;
    }
}

// The size kind is ignored: the answer is the same size the constructor sets.
bool RvUI_ExpertListCellCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{WIDTH, HEIGHT};
    return true;
}

// The column is not used, as every cell is built alike. Each call makes a new cell and passes it
// through ReadyCell together with its table.
GCtrl* RvUI_ExpertListTableAccess::CreateCellControl(KvUI_TableCtrl* pkTable, int32_t)
{
    RvUI_ExpertListCellCtrl* pkCell = new RvUI_ExpertListCellCtrl();
    return ReadyCell(pkTable, pkCell);
}
